/*
 * Runs a Python SMTP script as a child process in a temporary folder and reads its port from a
 * "PORT n" line on standard output. For TLS modes it first has openssl make a CA and a server
 * certificate there. Accepted messages are read back from the files n.eml and n.json the script
 * writes in that folder, numbered from 1. The destructor closes the script's input and waits,
 * killing it after ten seconds. ParseMail pipes raw bytes through a second script and reads its
 * JSON output.
 */
#include "tests/support/SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

namespace {
QString script(const char *name) {
  return QString::fromLocal8Bit(qgetenv("SCRIBORA_TEST_DATA")) + QStringLiteral("/../export/mail/") +
         QString::fromLatin1(name);
}

// True only when the program ends within 60 seconds with exit code 0; its output is discarded.
bool run(const QString &program, const QStringList &args, const QString &dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.start(program, args);
  return p.waitForFinished(60000) && p.exitCode() == 0;
}
} // namespace

SmtpTestServer::SmtpTestServer(const QString &mode) {
  const QString dir = m_dir.path();
  QStringList args = {script("smtp_server.py"), dir, mode};
  // Only these two modes need certificates; their paths go after the folder and mode arguments.
  if (mode == QStringLiteral("starttls-auth") || mode == QStringLiteral("smtps")) {
    if (!makeCertificates()) {
      m_error = QStringLiteral("openssl could not make the certificates");
      return;
    }
    args << m_dir.filePath(QStringLiteral("server.pem")) << m_dir.filePath(QStringLiteral("server.key"));
  }
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.start(QStringLiteral("/usr/bin/python3"), args);
  QElapsedTimer timer;
  timer.start();
  // Lines other than the PORT line are dropped. When the script exits or 60 seconds pass, m_port
  // stays 0, so Started() is false and Error() holds the script's error output.
  while (timer.elapsed() < 60000 && m_process.state() != QProcess::NotRunning) {
    m_process.waitForReadyRead(500);
    const QByteArray line = m_process.readLine().trimmed();
    if (line.startsWith("PORT ")) {
      // "PORT 2525" gives mid(5) = "2525", so m_port = 2525.
      m_port = line.mid(5).toInt();
      return;
    }
  }
  m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
}

SmtpTestServer::~SmtpTestServer() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
  }
}

bool SmtpTestServer::makeCertificates() {
  const QString dir = m_dir.path();
  QFile ext(m_dir.filePath(QStringLiteral("ext.cnf")));
  if (!ext.open(QIODevice::WriteOnly))
    return false;
  ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
  ext.close();
  const QString openssl = QStringLiteral("openssl");
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  // Three openssl runs chained with &&, stopping at the first failure. They make a self-signed CA,
  // then an unencrypted key and request for localhost, and then have the CA sign that request with
  // ext.cnf. The relative file names resolve in dir through the working directory.
  return run(openssl,
             QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                 QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test CA"},
             dir) &&
         run(openssl,
             QStringList{QStringLiteral("req")} + ec +
                 QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost"},
             dir) &&
         run(openssl,
             {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
              "-out", "server.pem", "-days", "2", "-extfile", "ext.cnf"},
             dir);
}

int SmtpTestServer::MessageCount() const {
  // Counts the .eml files present right now, without waiting.
  return int(QDir(m_dir.path()).entryList({QStringLiteral("*.eml")}).size());
}

QByteArray SmtpTestServer::Message(int n) const {
  QFile file(m_dir.filePath(QStringLiteral("%1.json").arg(n)));
  QElapsedTimer timer;
  timer.start();
  // Polls every 50 ms for up to 10 seconds for n.json before reading n.eml. After a timeout it
  // still reads, and gets empty bytes if the message is absent.
  while (!file.exists() && timer.elapsed() < 10000)
    QThread::msleep(50);
  QFile eml(m_dir.filePath(QStringLiteral("%1.eml").arg(n)));
  return eml.open(QIODevice::ReadOnly) ? eml.readAll() : QByteArray();
}

QJsonObject SmtpTestServer::Envelope(int n) const {
  // Called only for its wait on n.json; the bytes are ignored.
  Message(n);
  QFile file(m_dir.filePath(QStringLiteral("%1.json").arg(n)));
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QJsonObject ParseMail(const QByteArray &raw) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {script("parse_mail.py")});
  p.write(raw);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  // If the script fails or prints no valid JSON, the result is an empty object.
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
