#pragma once

#include <QString>

// Key Mail, the SMTP connection: port, security (0 STARTTLS when the server
// offers it, 1 STARTTLS required, 2 TLS from the start) and the login (empty:
// no authentication). Rows of the settings catalogue like the rest of the
// key; the password is never a setting.
struct TMailConnection {
  int Port = 25;
  int Security = 0;
  QString UserName;
};

TMailConnection &MailConnection();
