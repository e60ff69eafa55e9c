/*
 * Tests LinkTargetUrl, which turns a link's text into the URL to open, or into an empty QUrl when
 * nothing should open. The rows accept http, https, mailto, names starting with www, absolute
 * paths and file URLs. They refuse relative paths, text starting with a dash, control characters
 * or blanks inside, drive-letter paths, plain words, empty text and very long text. target checks
 * that each accepted result is valid and absolute and reads back as the expected string.
 */
#include "editor/tools/LinkTarget.h"

#include <QtTest>

// What a clicked link hands to the desktop's opener, and what it never hands on.
class TestLinkTarget : public QObject {
  Q_OBJECT
private slots:
  void target_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url"); // empty: nothing opens
    QTest::newRow("http") << "http://example.org/a?b=c"
                          << "http://example.org/a?b=c";
    // Blanks before and after the text are dropped before it is judged.
    QTest::newRow("https with blanks around") << "  https://example.org/ "
                                              << "https://example.org/";
    QTest::newRow("mailto") << "mailto:someone@example.org"
                            << "mailto:someone@example.org";
    QTest::newRow("www gets http") << "www.example.org/page"
                                   << "http://www.example.org/page";
    // The scheme is added and the host comes out in lower case.
    QTest::newRow("WWW in capitals") << "WWW.example.org"
                                     << "http://www.example.org";
    // An absolute path becomes a file URL, and the blank in the file name reads back unchanged
    // through toString.
    QTest::newRow("absolute path") << "/home/user/notes file.txt"
                                   << "file:///home/user/notes file.txt";
    QTest::newRow("file url") << "file:///tmp/a.rtf"
                              << "file:///tmp/a.rtf";
    QTest::newRow("relative path") << "notes/file.txt"
                                   << "";
    QTest::newRow("dot relative") << "./run.sh"
                                  << "";
    // Text starting with a dash is refused; the next rows show this holds with a value after '='
    // and for a single dash.
    QTest::newRow("option") << "--help"
                            << "";
    QTest::newRow("option with value") << "--new-window=http://example.org"
                                       << "";
    QTest::newRow("single dash") << "-x"
                                 << "";
    // A line break, carriage return or tab anywhere inside gives no target, even after a
    // well-formed URL.
    QTest::newRow("newline inside") << "http://example.org/\n--inject"
                                    << "";
    QTest::newRow("carriage return inside") << "http://example.org/\rx"
                                            << "";
    QTest::newRow("tab inside") << "http://exa\tmple.org"
                                << "";
    QTest::newRow("drive letter") << "C:\\Windows\\notepad.exe"
                                  << "";
    QTest::newRow("plain word") << "hello"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("invalid www") << "www.exa mple.org"
                                 << "";
    // A URL of more than a million characters is refused.
    QTest::newRow("one megabyte") << QStringLiteral("http://example.org/") +
                                         QString(1 << 20, QLatin1Char('a'))
                                  << "";
  }
  void target() {
    QFETCH(QString, text);
    QFETCH(QString, url);
    const QUrl result = LinkTargetUrl(text);
    if (url.isEmpty()) {
      // On failure the message shows what was returned in place of an empty URL.
      QVERIFY2(result.isEmpty(), qPrintable(result.toString()));
    } else {
      QVERIFY(result.isValid());
      QVERIFY(!result.isRelative());
      QCOMPARE(result.toString(), url);
    }
  }
};

QTEST_MAIN(TestLinkTarget)
#include "tst_linktarget.moc"
