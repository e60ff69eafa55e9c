/*
 * Checks CaretCodes::Expand, which replaces caret codes in a string with the characters they stand
 * for and inserts the clipboard text for ^c. It gets that text from a callback, so the tests can
 * supply any text and count how often it is asked for.
 */
#include "search/CaretCodes.h"

#include <QTest>

class TestCaretCodes : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void expand_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraph") << "a^pb"
                               << "" << QStringLiteral("a\rb");
    QTest::newRow("line break") << "^l"
                                << "" << QString(QChar(11));
    QTest::newRow("page break") << "^m"
                                << "" << QString(QChar(12));
    QTest::newRow("tab") << "^t"
                         << "" << QStringLiteral("\t");
    QTest::newRow("no-break space") << "^s"
                                    << "" << QString(QChar(0xA0));
    QTest::newRow("optional hyphen") << "^-"
                                     << "" << QString(QChar(0xAD));
    QTest::newRow("long dash") << "^+"
                               << "" << QString(QChar(0x2014));
    QTest::newRow("short dash") << "^="
                                << "" << QString(QChar(0x2013));
    // A doubled caret is consumed first and becomes one literal caret, so the "t" after it stays
    // plain text.
    QTest::newRow("escaped caret before code") << "^^t"
                                               << ""
                                               << "^t";
    QTest::newRow("escaped caret then p") << "^^p"
                                          << ""
                                          << "^p";
    QTest::newRow("lone caret") << "^"
                                << ""
                                << "^";
    // The first pair becomes one caret, and the trailing lone caret is kept as it is.
    QTest::newRow("three carets") << "^^^"
                                  << ""
                                  << "^^";
    QTest::newRow("unknown code") << "^x"
                                  << ""
                                  << "^x";
    QTest::newRow("clipboard") << "[^c]"
                               << "clip"
                               << "[clip]";
    QTest::newRow("empty clipboard") << "^c"
                                     << ""
                                     << "";
    QTest::newRow("clipboard not expanded again") << "^c"
                                                  << "^p^^"
                                                  << "^p^^";
    // NUL characters pass through unchanged, whether they come from the clipboard or the text.
    QTest::newRow("nul in clipboard kept") << "^c" << QString(QChar(0)) + "x" << QString(QChar(0)) + "x";
    QTest::newRow("nul in text kept") << QString(QChar(0)) + "^^"
                                      << "" << QString(QChar(0)) + "^";
  }
  void expand() {
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QCOMPARE(CaretCodes::Expand(text, [&] { return clipboard; }), expected);
  }

  void clipboardAskedOnlyWhenUsed() {
    int asked = 0;
    const auto clip = [&] {
      ++asked;
      return QStringLiteral("x");
    };
    CaretCodes::Expand(QStringLiteral("^p^t"), clip);
    // Text without ^c never calls the callback. Two ^c codes call it only once, and both get the
    // same text.
    QCOMPARE(asked, 0);
    QCOMPARE(CaretCodes::Expand(QStringLiteral("^c^c"), clip), QStringLiteral("xx"));
    QCOMPARE(asked, 1);
  }

  void bigClipboard() {
    const QString big(10 * 1024 * 1024, QLatin1Char('z'));
    // Ten million characters of clipboard text come through in full.
    QCOMPARE(CaretCodes::Expand(QStringLiteral("^c"), [&] { return big; }).size(), big.size());
  }
};

QTEST_GUILESS_MAIN(TestCaretCodes)
#include "tst_caretcodes.moc"
