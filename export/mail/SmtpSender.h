#pragma once

#include "export/mail/MailRecipients.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// How the connection is secured: STARTTLS when the server offers it (with a
// user name it is required all the same), STARTTLS required, or TLS from the
// first byte (SMTPS).
enum class TMailSecurity { StartTlsWhenOffered = 0, StartTlsRequired = 1, Smtps = 2 };

// Everything one message needs. The password is wiped when the job is.
struct TMailJob {
  QString host;
  int port = 25;
  TMailSecurity security = TMailSecurity::StartTlsWhenOffered;
  QString userName; // empty: no AUTH
  QByteArray password;
  TMailbox from;
  QList<TMailbox> to, cc, bcc;
  QString subject;
  QString body;
  QString attachmentPath; // empty: no attachment
  QString attachmentName; // the name the file goes out under
  ~TMailJob();
};

// What the job checks before it connects: sender, recipients, host and port.
// Returns the message to show, empty when the job may be sent.
QString CheckMailJob(const TMailJob &job);

// What the sender reports while it works; called on the sending thread.
struct TMailProgress {
  std::function<void(int percent)> progress;
  std::function<void(const QString &status)> status; // a new step of the send
  std::function<void(const QString &line)> action;   // a line for the action list
};

struct TMailResult {
  bool ok = false;
  bool cancelled = false;
  QString error;       // the text shown to the user when not ok
  QStringList refused; // "address: server reply" for each refused recipient
};

// Sends one message with libcurl: checks it, builds the SMTP URL with curl's
// URL API, the parts with its MIME API, and runs the conversation. Blocking;
// `cancel` stops it at the next turn of the transfer.
TMailResult SendMail(const TMailJob &job, const TMailProgress &report,
                     const std::atomic_bool *cancel = nullptr);
