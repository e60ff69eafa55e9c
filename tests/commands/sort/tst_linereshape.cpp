/*
 * Checks LineReshape's plain string functions. LinesToParagraph joins CR-separated lines into one,
 * keeping blank lines and lines that start with a dash as breaks. ParagraphToLines adds CRs so
 * that no line runs past a given length. ParseLineLength reads the length the user types. No
 * widget is involved, so the test runs without a GUI.
 */
#include "commands/sort/LineReshape.h"

#include <QtTest>

using namespace LineReshape;

class TestLineReshape : public QObject {
  Q_OBJECT
private slots:
  void linesToParagraph_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // Joined lines are separated by one space. The blank line and the line starting "- " keep
    // their breaks.
    QTest::newRow("blank line and dash line") << "one\rtwo\r\rthree\r- four"
                                              << "one two\r\rthree\r- four";
    // A space already at the end of a line is not doubled.
    QTest::newRow("space before the end") << "one \rtwo"
                                          << "one two";
    // The marker strings typed in the input come out as a blank line and as a dash line.
    QTest::newRow("marker already in the text") << "a[EMPTY_LINE]b[DASH_LINE]c"
                                                << "a\r\rb\r-c";
    // \x0b is a line break inside a paragraph, and it is neither joined nor removed.
    QTest::newRow("line break stays") << "a\x0b"
                                         "b\rc"
                                      << "a\x0b"
                                         "b c";
    QTest::newRow("empty") << ""
                           << "";
  }
  void linesToParagraph() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(LinesToParagraph(text), result);
  }

  void paragraphToLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("result");
    // The break goes after the last space that fits: "aaa " is 4 of 5, and the next word would
    // overflow.
    QTest::newRow("break after spaces") << "aaa bbb ccc" << qint64(5) << "aaa \rbbb \rccc";
    // With no space to break at, the text is cut at exactly the length.
    QTest::newRow("hard cut") << "abcdefg" << qint64(3) << "abc\rdef\rg";
    // A CR resets the count, so "abcd" is counted from zero.
    QTest::newRow("paragraph end restarts") << "a\rabcd" << qint64(3) << "a\rabc\rd";
    // \x0b does not reset the count: "ab\x0b" fills 3 characters, so a CR follows it.
    QTest::newRow("line break does not restart") << "ab\x0b"
                                                    "cd"
                                                 << qint64(3) << "ab\x0b\rcd";
    // Lengths below 2 leave the text as it is.
    QTest::newRow("zero inserts nothing") << "aaa bbb" << qint64(0) << "aaa bbb";
    QTest::newRow("negative inserts nothing") << "aaa bbb" << qint64(-4) << "aaa bbb";
    QTest::newRow("one inserts nothing") << "aaa bbb" << qint64(1) << "aaa bbb";
    QTest::newRow("two") << "abcde" << qint64(2) << "ab\rcd\re";
    QTest::newRow("surrogate pair not cut")
        << QString::fromUtf8("a\U0001F600b") << qint64(2) << QString::fromUtf8("a\r\U0001F600\rb");
    // A line of exactly 3 characters keeps only its own CR, with no blank line added.
    QTest::newRow("line of exactly the maximum") << "abc\rdefg" << qint64(3) << "abc\rdef\rg";
    QTest::newRow("line one short of the maximum") << "ab\rabcd" << qint64(3) << "ab\rabc\rd";
    // No CR is added at the very end.
    QTest::newRow("text ending at the maximum") << "abcd" << qint64(2) << "ab\rcd";
    QTest::newRow("longer than the text") << "short" << qint64(73) << "short";
  }
  void paragraphToLines() {
    QFETCH(QString, text);
    QFETCH(qint64, length);
    QFETCH(QString, result);
    QCOMPARE(ParagraphToLines(text, length), result);
  }

  void onlyParagraphEndsAreAdded() {
    QString text;
    // Short words with spaces are mixed with long runs that have none, and every 50th piece adds a
    // CR.
    for (int i = 0; i < 2000; ++i)
      text +=
          (i % 7 == 0 ? QStringLiteral("word ") : QStringLiteral("longerword")) + (i % 50 == 0 ? "\r" : "");
    for (qint64 length : {2, 3, 10, 73, 500}) {
      QString result = ParagraphToLines(text, length);
      QVERIFY(result.size() >= text.size());
      // With every CR deleted from both sides, the texts match, so only CRs were added and nothing
      // was lost.
      result.remove(QChar(13));
      QString plain = text;
      QCOMPARE(result, plain.remove(QChar(13)));
    }
  }

  void lineLength_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    QTest::newRow("default") << "73" << true << qint64(73);
    QTest::newRow("blanks around") << " 12 " << true << qint64(12);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    // Exponent notation is rejected, even though it names a whole number.
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("too large") << "99999999999" << false << qint64(0);
    // A negative value parses, and ParagraphToLines then treats it as inserting nothing.
    QTest::newRow("negative") << "-5" << true << qint64(-5);
  }
  void lineLength() {
    QFETCH(QString, answer);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<qint64> parsed = ParseLineLength(answer);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
      QCOMPARE(*parsed, value);
  }
};

QTEST_GUILESS_MAIN(TestLineReshape)
#include "tst_linereshape.moc"
