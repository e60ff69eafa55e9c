/*
 * Tests TRichPrinter against a real CUPS queue through Qt's print support. initTestCase must
 * succeed first: it builds the scheduler's folders and configuration, starts it, waits for its
 * port, creates the queue with lpadmin and points the print plug-in at it through CUPS_SERVER.
 * printsToQueue prints a one-line document, polls the file the backend writes until a complete PDF
 * appears, and checks its text with pdftotext when that tool exists. cleanupTestCase stops the
 * scheduler. Any missing tool or a scheduler that cannot run skips the test rather than failing
 * it.
 */
#include "printing/engine/RichPrinter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// Printing to a real CUPS queue: the test runs its own scheduler on a free
// local port, with every folder in a temporary directory, and a raw queue that
// writes each job to a file. The scheduler runs nothing for a raw queue on a
// "file:" device, so the queue's device is a small backend of the test's own
// that copies the job to the file its address names.
class TestCupsPrint : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Runs in the foreground (-f) so the process object owns it and cleanup can terminate it.
  QProcess m_cupsd;
  // Zero until FreePort succeeds. It is used in the Listen line and in Server().
  quint16 m_port = 0;
  // The job file the backend writes. It is also embedded in the queue's device address.
  QString m_output;

  QString Path(const QString &name) const { return m_dir.filePath(name); }

  // Fails on an open error or a short write.
  bool WriteFile(const QString &name, const QByteArray &text) {
    QFile f(Path(name));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
  }

  // A TCP connection to 127.0.0.1:port, or -1.
  static int Connect(quint16 port, bool bindOnly) {
    // With bindOnly the socket is bound rather than connected, and port 0 lets the system pick the
    // port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
      return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int done = bindOnly ? ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address)
                              : ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    // The socket is closed on failure, so no descriptor leaks.
    if (done != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  // A port the system hands out as free.
  static quint16 FreePort() {
    // Binds to port 0, then reads back with getsockname the port the system chose. Closing
    // releases that port for the scheduler.
    const int fd = Connect(0, true);
    if (fd < 0)
      return 0;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const bool known = ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0;
    ::close(fd);
    // Zero means no port was found, which initTestCase checks.
    return known ? ntohs(address.sin_port) : 0;
  }

  // A successful connect means the scheduler is accepting on m_port.
  bool Listening() const {
    const int fd = Connect(m_port, false);
    if (fd >= 0)
      ::close(fd);
    return fd >= 0;
  }

  // The "host:port" form used by lpadmin -h and by CUPS_SERVER.
  QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private slots:
  void initTestCase();
  void cleanupTestCase();
  void printsToQueue();
};

void TestCupsPrint::initTestCase() {
  // With a path list given, findExecutable searches only /usr/sbin and not PATH.
  const QString cupsd =
      QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
  const QString lpadmin =
      QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
  if (cupsd.isEmpty() || lpadmin.isEmpty())
    QSKIP("cupsd or lpadmin is not installed");
  QVERIFY(m_dir.isValid());
  // The scheduler hands jobs to a filter user; the folders must be reachable.
  ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
  for (const char *folder : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out", "bin/backend"})
    QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(folder)));
  ::chmod(QFile::encodeName(Path(QStringLiteral("out"))).constData(), 0777);
  m_port = FreePort();
  QVERIFY(m_port != 0);
  m_output = Path(QStringLiteral("out/job.prn"));
  // Called with no arguments, the script prints the device description line the scheduler reads
  // when it lists backends. Otherwise it strips "tofile:" from DEVICE_URI and copies the job file
  // (the sixth argument) or standard input to that path.
  QVERIFY(WriteFile(QStringLiteral("bin/backend/tofile"),
                    "#!/bin/sh\n"
                    "[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"File\"'; exit 0; }\n"
                    "out=\"${DEVICE_URI#tofile:}\"\n"
                    "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n"));
  QVERIFY(QFile::setPermissions(Path(QStringLiteral("bin/backend/tofile")),
                                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  // ServerBin points at bin, so the scheduler's helper programs come from this link while
  // bin/backend holds only tofile.
  QVERIFY(QFile::link(QStringLiteral("/usr/lib/cups/daemon"), Path(QStringLiteral("bin/daemon"))));

  const QByteArray conf =
      QStringLiteral("Listen 127.0.0.1:%1\n"
                     "LogLevel warn\n"
                     "Browsing No\n"
                     "WebInterface No\n"
                     "DefaultAuthType None\n"
                     "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                     "</Policy>\n")
          .arg(m_port)
          .toUtf8();
  // Every root, spool, cache, state and log path points into the temporary directory. Argument %6
  // is reused for all three logs.
  const QByteArray files =
      QStringLiteral("ServerRoot %1\n"
                     "RequestRoot %2\n"
                     "TempDir %3\n"
                     "CacheDir %4\n"
                     "StateDir %5\n"
                     "AccessLog %6/access_log\n"
                     "ErrorLog %6/error_log\n"
                     "PageLog %6/page_log\n"
                     "Printcap %5/printcap\n"
                     "ServerBin %7\n")
          .arg(Path(QStringLiteral("conf")), Path(QStringLiteral("spool")), Path(QStringLiteral("spool/tmp")),
               Path(QStringLiteral("cache")), Path(QStringLiteral("state")), Path(QStringLiteral("log")),
               Path(QStringLiteral("bin")))
          .toUtf8();
  QVERIFY(WriteFile(QStringLiteral("conf/cupsd.conf"), conf));
  QVERIFY(WriteFile(QStringLiteral("conf/cups-files.conf"), files));

  // Merged channels let the failure message below show both outputs with one readAll.
  m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
  m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), Path(QStringLiteral("conf/cupsd.conf")),
                        QStringLiteral("-s"), Path(QStringLiteral("conf/cups-files.conf"))});
  if (!m_cupsd.waitForStarted(5000))
    QSKIP("cupsd cannot be started");
  bool up = false;
  // Polls for up to 100 × 100 ms, about ten seconds. It stops early, with the error log, if the
  // process has already exited.
  for (int i = 0; i < 100 && !up; ++i) {
    if (m_cupsd.state() != QProcess::Running) {
      QFile log(Path(QStringLiteral("log/error_log")));
      log.open(QIODevice::ReadOnly);
      qWarning("cupsd stopped: %s %s", m_cupsd.readAll().constData(), log.readAll().constData());
      QSKIP("cupsd cannot run here (it usually needs root)");
    }
    up = Listening();
    if (!up)
      QTest::qWait(100);
  }
  if (!up)
    QSKIP("cupsd does not answer on its port");

  QProcess admin;
  admin.setProcessChannelMode(QProcess::MergedChannels);
  // -E after -p enables the queue and lets it accept jobs. Without a model the queue is raw, so
  // the job reaches tofile unchanged.
  admin.start(lpadmin, {QStringLiteral("-h"), Server(), QStringLiteral("-p"), QStringLiteral("scribora-test"),
                        QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("tofile:") + m_output});
  QVERIFY(admin.waitForFinished(30000));
  QVERIFY2(admin.exitCode() == 0, admin.readAll().constData());

  // Read by the print plug-in when it first asks for printers.
  qputenv("CUPS_SERVER", Server().toLatin1());
}

void TestCupsPrint::cleanupTestCase() {
  // When initTestCase skipped before starting the scheduler, nothing is running and nothing is
  // done. Otherwise the scheduler gets five seconds to exit before it is killed.
  if (m_cupsd.state() == QProcess::Running) {
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(5000))
      m_cupsd.kill();
  }
}

void TestCupsPrint::printsToQueue() {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QStringLiteral("scribora-test"));
  // On failure, the message lists the printer names Qt did find.
  QVERIFY2(!info.isNull(), qPrintable(QPrinterInfo::availablePrinterNames().join(u',')));

  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("Queued words"));
  TRichPrinter printer;
  printer.SetTitle(QStringLiteral("letter.rtf"));
  QPrinter target(info, QPrinter::HighResolution);
  // The native format sends the job to the queue instead of writing a PDF file locally.
  target.setOutputFormat(QPrinter::NativeFormat);
  QCOMPARE(printer.Print(doc, TPrintRequest(), target), TPrintResult::Printed);

  // The queue writes the job once the scheduler has run it.
  QByteArray job;
  // Reopens the file on each try, for up to 300 × 100 ms, about 30 seconds. It waits for "%%EOF"
  // because a read can catch the backend mid-write.
  for (int i = 0; i < 300; ++i) {
    QFile f(m_output);
    if (f.open(QIODevice::ReadOnly)) {
      job = f.readAll();
      if (job.contains("%%EOF"))
        break;
    }
    QTest::qWait(100);
  }
  // On failure, the message shows the first 64 bytes of whatever arrived.
  QVERIFY2(job.startsWith("%PDF"), job.left(64).constData());

  QFile pdf(Path(QStringLiteral("job.pdf")));
  QVERIFY(pdf.open(QIODevice::WriteOnly));
  pdf.write(job);
  pdf.close();
  QProcess text;
  // pdftotext writes the extracted text to standard output when given "-".
  text.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
  if (!text.waitForStarted(5000))
    return; // poppler is not installed: the job's arrival is what counts here
  QVERIFY(text.waitForFinished(30000));
  QVERIFY(text.readAllStandardOutput().contains("Queued words"));
}

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
