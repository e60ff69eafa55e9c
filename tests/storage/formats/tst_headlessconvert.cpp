/*
 * Runs the headless conversion entry point inside this process, as if started with --convert, and
 * checks its exit status, its stderr text and the files it writes. convert builds an argv, points
 * file descriptor 2 at a temporary file for the call, and returns the status with the captured
 * text. textIn reads a result back through the normal document reader, answering the passphrase
 * prompt from its argument. Slots share files in the temporary folder and depend on their order:
 * failures creates locked.etf, which the next slot reuses. Statuses seen are 0 for success, 1 for
 * read or write failures, 2 for bad or missing arguments and 3 for a wrong passphrase.
 */
#include "editor/TextModel.h"
#include "settings/Options.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/HeadlessConvert.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <unistd.h>

namespace {
// Runs a conversion in this process and captures what it prints on stderr.
struct TRun {
  int status = -1;
  QString errors;
};

TRun convert(const QStringList &args) {
  // storage owns the argument bytes and argv only points into them, so storage must outlive the
  // call; argv ends with a null pointer, as a C main receives it.
  QList<QByteArray> storage{QByteArray("scribora"), QByteArray("--convert")};
  for (const QString &a : args)
    storage << a.toLocal8Bit();
  QList<char *> argv;
  for (QByteArray &b : storage)
    argv << b.data();
  argv << nullptr;

  // Flushing before the swap keeps earlier buffered stderr output out of the capture.
  std::fflush(stderr);
  // The duplicate keeps the real stderr so that it can be put back after the call.
  const int saved = dup(2);
  FILE *capture = std::tmpfile();
  dup2(fileno(capture), 2);
  TRun run;
  run.status = RunHeadlessConvert(int(storage.size()), argv.data());
  // Flush again so that everything the conversion wrote reaches the temporary file before fd 2 is
  // pointed back.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  // Reads the capture from its start; a tmpfile file is removed when it is closed.
  std::rewind(capture);
  QByteArray text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, capture)) > 0)
    text.append(buffer, qsizetype(n));
  std::fclose(capture);
  // Decoded with fromLocal8Bit, the same encoding used for the arguments.
  run.errors = QString::fromLocal8Bit(text);
  return run;
}

void writeFile(const QString &name, const QByteArray &bytes) {
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(name));
}

QByteArray readFile(const QString &name) {
  QFile f(name);
  // A missing file reads as empty, which then fails the byte comparisons instead of aborting the
  // run.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a file as the program reads it (passphrase answered).
QString textIn(const QString &name, const QString &passphrase = QString()) {
  QTextDocument doc;
  TDocumentRecord record;
  TFileSettings settings;
  settings.askPassphrase = [passphrase] { return passphrase; };
  MessageRecorder messages;
  QTextCursor cursor(&doc);
  const bool ok = ReadDocument(cursor, record, name, FormatFromExtension(name), false, settings);
  // characterCount() includes the document's final paragraph separator, so the range stops one
  // short; a failed read gives a marker that no expected text matches.
  QString t = ok ? TextModel::Text(doc, 0, doc.characterCount() - 1) : QStringLiteral("<unreadable>");
  // Paragraph breaks may come back as \r; mapping them to \n lets every format compare against
  // Hello\nWorld.
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}
} // namespace

class TestHeadlessConvert : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    // As under `scribora --convert`: a conversion that made a widget would end the process.
    QVERIFY(!qobject_cast<QApplication *>(QCoreApplication::instance()));
    writeFile(path("source.rtf"), "{\\rtf1\\ansi Hello\\par World}");
    // Only the first line of a passphrase file is used: the passphrase expected everywhere is
    // "s3cret phrase".
    writeFile(path("pass"), "s3cret phrase\nsecond line ignored\n");
    writeFile(path("wrong"), "not it\n");
  }

  void everyPairOfFormats_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("fromOptions");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("toOptions");
    // Seven variants, four of them ETF modes, give 49 ordered pairs, including each format
    // converted to itself; PASS is a placeholder the test replaces with the real passphrase file
    // path.
    const QList<QPair<QString, QStringList>> formats{
        {"rtf", {}},
        {"txt", {}},
        {"doc", {}},
        {"etf", {"--etf-mode", "0"}},
        {"etf", {"--etf-mode", "1"}},
        {"etf", {"--etf-mode=2", "--passphrase-file", "PASS"}},
        {"etf", {"--etf-mode", "3", "--passphrase-file", "PASS"}},
    };
    for (const auto &from : formats)
      for (const auto &to : formats)
        QTest::addRow("%s%s to %s%s", qPrintable(from.first), qPrintable(from.second.value(1)),
                      qPrintable(to.first), qPrintable(to.second.value(1).left(1)))
            << from.first << from.second << to.first << to.second;
  }
  void everyPairOfFormats() {
    QFETCH(QString, from);
    QFETCH(QStringList, fromOptions);
    QFETCH(QString, to);
    QFETCH(QStringList, toOptions);
    fromOptions.replaceInStrings("PASS", path("pass"));
    toOptions.replaceInStrings("PASS", path("pass"));
    const QString input = path("in." + from);
    const QString output = path("out." + to);
    QFile::remove(input);
    QFile::remove(output);
    // First makes the input in the source format from source.rtf, then converts it; only the
    // second run's stderr must be empty.
    TRun made = convert(QStringList{path("source.rtf"), input} + fromOptions);
    QCOMPARE(made.status, 0);
    // Reading an encrypted input needs its passphrase even when the output is plain.
    QStringList readOptions = toOptions;
    if (fromOptions.contains(path("pass")) && !readOptions.contains(path("pass")))
      readOptions << "--passphrase-file" << path("pass");
    TRun run = convert(QStringList{input, output} + readOptions);
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(textIn(output, QStringLiteral("s3cret phrase")), QStringLiteral("Hello\nWorld"));
  }

  // The conversion reads no settings: ANSI text is in the program's default
  // code page whatever this process's settings say, and text without a mark
  // is never offered for an encoding choice.
  void settingsOfTheProcessDoNotMatter() {
    const TOptions old = Options();
    Options().AnsiCodePage = QStringLiteral("windows-1251");
    Options().TextEncoding = EncodingPrompt;
    writeFile(path("latin.txt"), "caf\xE9");
    const TRun run = convert({path("latin.txt"), path("latin-out.txt"), "--encoding", "5"});
    // Options are restored before the first comparison, because a failing QCOMPARE returns from
    // the slot and would leave them changed for later tests.
    Options() = old;
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.status, 0);
    // Encoding 5 writes UTF-8 with its byte order mark, and the single input byte E9 comes out as
    // a two-byte UTF-8 sequence.
    QCOMPARE(readFile(path("latin-out.txt")), QByteArray("\xEF\xBB\xBF"
                                                         "caf\xC3\xA9"));
  }

  void fromOverridesTheExtension() {
    writeFile(path("plain.rtf"), "{\\rtf1 not parsed}");
    QCOMPARE(convert({path("plain.rtf"), path("plain.txt"), "--from", "txt"}).status, 0);
    // With --from txt the RTF source is read as plain text, so its braces and control word are
    // copied unchanged.
    QCOMPARE(readFile(path("plain.txt")), QByteArray("{\\rtf1 not parsed}"));
  }

  void textEncodingOfTheOutput_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("ANSI") << "1" << QByteArray("Hello\r\n");
    // The explicit length 4 keeps the zero byte of the UTF-16 "H" in the expected start.
    QTest::newRow("UTF-16") << "3" << QByteArray("\xFF\xFEH\0", 4);
    QTest::newRow("UTF-16 BE") << "4" << QByteArray("\xFE\xFF\0H", 4);
    QTest::newRow("UTF-8") << "5" << QByteArray("\xEF\xBB\xBFHello");
  }
  void textEncodingOfTheOutput() {
    QFETCH(QString, encoding);
    QFETCH(QByteArray, start);
    QCOMPARE(convert({path("source.rtf"), path("enc.txt"), "--encoding", encoding}).status, 0);
    QVERIFY(readFile(path("enc.txt")).startsWith(start));
  }

  void failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // SRC and OUT/ are placeholders that the test replaces with source.rtf and the temporary
    // folder; the error column need only be contained in stderr.
    QTest::newRow("no files") << QStringList{} << 2 << "Give one input and one output file";
    QTest::newRow("one file") << QStringList{"SRC"} << 2 << "Give one input and one output file";
    QTest::newRow("passphrase on the command line")
        << QStringList{"SRC", "OUT/x.etf", "--passphrase", "abc"} << 2 << "never taken from the command line";
    QTest::newRow("passphrase= on the command line")
        << QStringList{"SRC", "OUT/x.etf", "--passphrase=abc"} << 2 << "never taken from the command line";
    QTest::newRow("mode 4") << QStringList{"SRC", "OUT/x.etf", "--etf-mode", "4"} << 2 << "--etf-mode";
    QTest::newRow("encoding 6") << QStringList{"SRC", "OUT/x.txt", "--encoding", "6"} << 2 << "--encoding";
    QTest::newRow("unknown from") << QStringList{"SRC", "OUT/x.txt", "--from", "pdf"} << 2 << "--from";
    QTest::newRow("unknown option") << QStringList{"SRC", "OUT/x.txt", "--fast"} << 2
                                    << "Unknown option --fast";
    QTest::newRow("encrypting without passphrase")
        << QStringList{"SRC", "OUT/x.etf", "--etf-mode", "3"} << 2 << "need --passphrase-file";
    QTest::newRow("unreadable passphrase file")
        << QStringList{"SRC", "OUT/x.etf", "--passphrase-file", "OUT/none"} << 2
        << "Cannot read the passphrase file";
    QTest::newRow("missing input") << QStringList{"OUT/none.rtf", "OUT/x.txt"} << 1 << "Document not found!";
    QTest::newRow("folder input") << QStringList{"OUT/folder.rtf", "OUT/x.txt"} << 1
                                  << "folder.rtf\nCannot open the document!";
    QTest::newRow("device input") << QStringList{"/dev/null", "OUT/x.txt"} << 1
                                  << "/dev/null\nCannot open the document!";
    QTest::newRow("word 2007 output")
        << QStringList{"SRC", "OUT/x.docx"} << 1 << "unable to save documents in Word 2007";
    QTest::newRow("unwritable output")
        << QStringList{"SRC", "OUT/no/such/x.rtf"} << 1 << "Cannot save the document!";
    QTest::newRow("mode byte 9") << QStringList{"OUT/bad.etf", "OUT/x.rtf"} << 1
                                 << "Unsupported file format!";
    QTest::newRow("wrong passphrase")
        << QStringList{"OUT/locked.etf", "OUT/x.rtf", "--passphrase-file", "OUT/wrong"} << 3
        << "Invalid passphrase! Access denied!";
    QTest::newRow("encrypted without passphrase")
        << QStringList{"OUT/locked.etf", "OUT/x.rtf"} << 2 << "is encrypted";
  }
  void failures() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    // Each row recreates its inputs: a file with mode byte 9, a folder named folder.rtf and
    // locked.etf, encrypted in mode 2.
    writeFile(path("bad.etf"), "\x09xyz");
    QDir(m_dir.path()).mkpath("folder.rtf");
    QCOMPARE(convert({path("source.rtf"), path("locked.etf"), "--etf-mode", "2", "--passphrase-file",
                      path("pass")})
                 .status,
             0);
    args.replaceInStrings("SRC", path("source.rtf"));
    args.replaceInStrings("OUT/", m_dir.path() + "/");
    // Removing x.rtf first lets the last check show that a failed run wrote no x.rtf.
    QFile::remove(path("x.rtf"));
    const TRun run = convert(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.errors.contains(error), qPrintable(run.errors));
    QVERIFY(!QFile::exists(path("x.rtf")));
  }

  void passphraseNeverAppearsInTheOutput() {
    // locked.etf comes from failures, which runs earlier; the wrong passphrase file holds "not
    // it", which no error text may echo.
    const TRun run = convert({path("locked.etf"), path("x.rtf"), "--passphrase-file", path("wrong")});
    QVERIFY(!run.errors.contains("not it"));
  }

  void usageNamesEveryOption() {
    for (const char *option :
         {"--from", "--etf-mode", "--encoding", "--passphrase-file", "--passphrase-stdin"})
      QVERIFY(HeadlessConvertUsage().contains(QLatin1String(option)));
  }

  // Last: it replaces this process's standard input.
  void passphraseFromStandardInput() {
    // freopen returns null on failure, which fails the test before the conversion runs; standard
    // input is never restored.
    QVERIFY(std::freopen(qPrintable(path("pass")), "r", stdin));
    const TRun run =
        convert({path("source.rtf"), path("stdin.etf"), "--etf-mode", "3", "--passphrase-stdin"});
    QCOMPARE(run.status, 0);
    QCOMPARE(textIn(path("stdin.etf"), QStringLiteral("s3cret phrase")), QStringLiteral("Hello\nWorld"));
  }
};

int main(int argc, char **argv) {
  // A QGuiApplication, not the QApplication that QTEST_MAIN creates in a widgets build, so
  // initTestCase finds no QApplication instance.
  QGuiApplication app(argc, argv);
  TestHeadlessConvert test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_headlessconvert.moc"
