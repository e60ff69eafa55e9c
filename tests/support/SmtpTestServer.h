#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real SMTP server for a test: python3-aiosmtpd on 127.0.0.1 and a free
// port, run from tests/export/mail/smtp_server.py, keeping what it accepts in
// a temporary folder. Modes: "plain", "starttls-auth", "smtps", "reject-data"
// (the TLS ones with a certificate signed by a CA made here, whose file
// CaFile() names). The one account is "user" / "secret pass"; recipients
// starting with "refuse" are answered 550.
class SmtpTestServer {
public:
  explicit SmtpTestServer(const QString &mode);
  ~SmtpTestServer();
  bool Started() const { return m_port > 0; }
  QString Error() const { return m_error; }
  int Port() const { return m_port; }
  QString CaFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
  // The raw bytes and the envelope of the n-th message accepted (from 1);
  // waits a little for it to arrive.
  QByteArray Message(int n = 1) const;
  QJsonObject Envelope(int n = 1) const;
  int MessageCount() const;

private:
  bool makeCertificates();
  QTemporaryDir m_dir;
  QProcess m_process;
  int m_port = 0;
  QString m_error;
};

// The parts of a received message, decoded by Python's email package:
// one line per header of interest and the decoded payload of each part.
struct TParsedMail {
  QJsonObject json; // {"headers": {...}, "parts": [{"type", "filename", "payload"(base64)}]}
};
QJsonObject ParseMail(const QByteArray &raw);
