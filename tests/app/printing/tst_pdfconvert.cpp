/*
 * Runs the program's conversion mode as a child process and checks the resulting PDFs with
 * pdftotext and pdfinfo. Every run uses a config folder inside one temporary folder, so
 * initTestCase can store a page footer there for all conversions to use. The tests cover an RTF
 * with a page break, a round trip through an encrypted format with a passphrase file, and a
 * failing conversion that must leave the existing output untouched.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// `scribora --convert IN OUT.pdf` run as the user runs it: a child process
// with its own settings folder.
class TestPdfConvert : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void rtfToPdf();
  void encryptedToPrivatePdf();
  void failureKeepsOldFile();

private:
  int convert(const QStringList &args, QString *errors = nullptr);
  QString text(const QString &pdf);
  int pages(const QString &pdf);
  QTemporaryDir m_dir;
};

// The binary is named by an environment variable, and the config and runtime folders both point
// into the temporary folder. Returns -1 when the child does not finish within 120 seconds,
// otherwise its exit code; standard error is handed back when asked for.
int TestPdfConvert::convert(const QStringList &args, QString *errors) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("SCRIBORA_CONFIG_DIR"), m_dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("SCRIBORA_BINARY"), QStringList{QStringLiteral("--convert")} + args);
  if (!p.waitForFinished(120000))
    return -1;
  if (errors)
    *errors = QString::fromLocal8Bit(p.readAllStandardError());
  return p.exitCode();
}

QString TestPdfConvert::text(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished();
  // simplified() folds line breaks and repeated spaces, so phrases split across lines still match.
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

int TestPdfConvert::pages(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished();
  // Reads the number on the "Pages:" line, or -1 when pdfinfo printed no such line.
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void TestPdfConvert::initTestCase() {
  // QProcess::execute returns a negative value when the program cannot be started, so the tests
  // are skipped when the tools are absent.
  if (QProcess::execute(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) < 0)
    QSKIP("poppler-utils is not installed");
  // The stored page setup: a footer with the page fields.
  QSettings s(m_dir.filePath(QStringLiteral("config/Orvantis/Scribora.conf")), QSettings::IniFormat);
  // Written where convert points the child's config folder; rtfToPdf shows the fields expanding to
  // "Page 2 of 2 in.rtf".
  s.setValue(QStringLiteral("Print/Footer"), QStringLiteral("Page {$PAGE} of {$PAGES} {$TITLE}"));
  s.sync();
}

void TestPdfConvert::rtfToPdf() {
  const QString in = m_dir.filePath(QStringLiteral("in.rtf"));
  QFile f(in);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // "\page" starts the second page, so the PDF must have two pages, and the footer on the last one
  // reads "Page 2 of 2 in.rtf".
  f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 First page\\par\\page Second page\\par}");
  f.close();
  const QString out = m_dir.filePath(QStringLiteral("out.pdf"));
  QString errors;
  QCOMPARE(convert({in, out}, &errors), 0);
  QVERIFY2(errors.isEmpty(), qPrintable(errors));
  QCOMPARE(pages(out), 2);
  const QString t = text(out);
  QVERIFY2(t.contains(QStringLiteral("First page")), qPrintable(t));
  QVERIFY2(t.contains(QStringLiteral("Page 2 of 2 in.rtf")), qPrintable(t));
}

void TestPdfConvert::encryptedToPrivatePdf() {
  const QString in = m_dir.filePath(QStringLiteral("plain.txt"));
  QFile f(in);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("Secret words\r\n");
  f.close();
  const QString pass = m_dir.filePath(QStringLiteral("pass"));
  QFile p(pass);
  QVERIFY(p.open(QIODevice::WriteOnly));
  p.write("sesame\n");
  p.close();
  const QString etf = m_dir.filePath(QStringLiteral("secret.etf"));
  // Plain text is first converted to the encrypted format with the passphrase read from a file,
  // then converted to PDF using the same file.
  QCOMPARE(convert({in, etf, QStringLiteral("--etf-mode"), QStringLiteral("3"),
                    QStringLiteral("--passphrase-file"), pass}),
           0);
  const QString out = m_dir.filePath(QStringLiteral("secret.pdf"));
  QCOMPARE(convert({etf, out, QStringLiteral("--passphrase-file"), pass}), 0);
  QVERIFY(text(out).contains(QStringLiteral("Secret words")));
  struct stat st;
  QCOMPARE(::stat(QFile::encodeName(out).constData(), &st), 0);
  // The PDF made from the encrypted source must be readable and writable by its owner only.
  QCOMPARE(int(st.st_mode & 0777), 0600);
}

void TestPdfConvert::failureKeepsOldFile() {
  const QString in = m_dir.filePath(QStringLiteral("missing.rtf"));
  const QString out = m_dir.filePath(QStringLiteral("keep.pdf"));
  QFile f(out);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("old");
  f.close();
  // A missing input gives exit code 1, and the file keeps its "old" content.
  QCOMPARE(convert({in, out}), 1);
  QFile check(out);
  QVERIFY(check.open(QIODevice::ReadOnly));
  QCOMPARE(check.readAll(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestPdfConvert)
#include "tst_pdfconvert.moc"
