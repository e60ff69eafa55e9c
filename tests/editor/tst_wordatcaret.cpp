/*
 * Checks how TRichEditPro finds the word around a collapsed caret, and which characters
 * WordBreak::IsDelimiter treats as word boundaries. Each word row sets the text, puts the caret at
 * one position with equal selection ends, and compares GetWordAtCaret. The delimiter rows call
 * IsDelimiter on single characters without any editor.
 */
#include "editor/control/RichEditPro.h"
#include "editor/control/WordBreak.h"

#include <QtTest>

class TestWordAtCaret : public QObject {
  Q_OBJECT
private slots:
  void emptyDocumentHasNoWord() {
    TRichEditPro editor;
    QCOMPARE(editor.GetWordAtCaret(), QString());
    // With no text, the range is the empty {0, 0} rather than covering the lone paragraph end.
    QCOMPARE(editor.GetWordRangeAtCaret(), (TCharRange{0, 0}));
  }

  void word_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("word");
    QTest::newRow("start of text") << "hello world" << 0 << "hello";
    QTest::newRow("inside word") << "hello world" << 2 << "hello";
    // At 5 the caret sits between 'o' and the space, so the word on its left is taken.
    QTest::newRow("right after word") << "hello world" << 5 << "hello";
    // At 6 the left neighbour is the space and the right one is 'w', so the word on the right is
    // taken.
    QTest::newRow("start of second word") << "hello world" << 6 << "world";
    // At the end of the text only a left neighbour exists.
    QTest::newRow("end of text") << "hello world" << 11 << "world";
    // Caret 3 falls between 'd' and 'o' of "don't", and the apostrophe does not split the word.
    QTest::newRow("apostrophe is part of word") << "I don't know" << 3 << "don't";
    QTest::newRow("right single quote too")
        << QString::fromUtf8("don’t go") << 1 << QString::fromUtf8("don’t");
    QTest::newRow("hyphen stops") << "well-known" << 1 << "well";
    QTest::newRow("after hyphen") << "well-known" << 6 << "known";
    // Position 6 lies between 'y' and 'e' inside the quotes, so only "yes" is returned.
    QTest::newRow("double quote stops") << "say \"yes\" now" << 6 << "yes";
    // Position 5 is inside "two", after the dash at 3.
    QTest::newRow("em dash stops") << QString::fromUtf8("one—two") << 5 << "two";
    QTest::newRow("guillemets stop") << QString::fromUtf8("«слово»") << 2 << QString::fromUtf8("слово");
    QTest::newRow("cyrillic letters") << QString::fromUtf8("привет мир") << 8 << QString::fromUtf8("мир");
    QTest::newRow("greek letters") << QString::fromUtf8("καλη μέρα") << 1 << QString::fromUtf8("καλη");
    QTest::newRow("digits are word characters") << "route 66 east" << 7 << "66";
    QTest::newRow("paragraph end stops") << "one\rtwo" << 1 << "one";
    // Position 4 is between 't' and 'w', just after the paragraph end at 3.
    QTest::newRow("after paragraph end") << "one\rtwo" << 4 << "two";
    // Position 3 lies between 'b' and 'c'; the no-break space at 1 ends the word, so 'a' is left
    // out.
    QTest::newRow("no-break space stops") << QString::fromUtf8("a\u00A0bc") << 3 << "bc";
  }
  void word() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, word);
    TRichEditPro editor;
    editor.SetText(text);
    editor.SetSelection(caret, caret, false);
    QCOMPARE(editor.GetWordAtCaret(), word);
  }

  void delimiterTable_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("delimiter");
    // Codes 9 to 13 and the listed ASCII punctuation split words.
    for (int c : {9, 10, 11, 12, 13, 32, 33, 38, 40, 47, 58, 64, 91, 96, 123, 126})
      QTest::addRow("%d", c) << c << true;
    // Typographic quotes, dashes, symbols and the no-break space 0xA0 split words as well.
    for (int c : {0x201A, 0x201E, 0x2026, 0x2030, 0x2039, 0x2018, 0x201C, 0x201D, 0x2013, 0x2014, 0x2122,
                  0x203A, 0xA0,   0xA6,   0xA7,   0xA9,   0xAB,   0xAE,   0xB1,   0x2116, 0xBB})
      QTest::addRow("U+%04X", c) << c << true;
    // These codes are word characters, including control codes 1 and 31, so only some control
    // codes act like 9 to 13.
    for (int c : {39, 0x2019, int('a'), int('Z'), int('0'), 0x44F, 0x3B1, 0x5D0, 0x4E2D, 1, 31})
      QTest::addRow("word U+%04X", c) << c << false;
  }
  void delimiterTable() {
    QFETCH(int, code);
    QFETCH(bool, delimiter);
    QCOMPARE(WordBreak::IsDelimiter(QChar(code)), delimiter);
  }
};

QTEST_MAIN(TestWordAtCaret)
#include "tst_wordatcaret.moc"
