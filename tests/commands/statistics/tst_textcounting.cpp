/*
 * Checks how words and characters are counted. CountText on a plain string sets the rules.
 * TDocumentCounter, fetched per document through Of, must give the same sums as CountText run over
 * that document's text. It is checked on fresh documents, after each kind of edit, and over part
 * of a range. HasObjects must report pictures.
 */
#include "commands/statistics/DocumentCounter.h"
#include "commands/statistics/TextCounting.h"
#include "editor/TextModel.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

class TestTextCounting : public QObject {
  Q_OBJECT
private slots:
  void countText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("withSpaces");
    // Characters leaves white space out and CharactersAndSpaces counts it; the rows below mark
    // which characters join a word and which split one.
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
    QTest::newRow("hello world") << "Hello, world!" << 2 << 12 << 13;
    QTest::newRow("apostrophe keeps a word") << "don't stop" << 2 << 9 << 10;
    QTest::newRow("right single quote too") << QString::fromUtf8("don’t") << 1 << 5 << 5;
    QTest::newRow("hyphen splits") << "e-mail" << 2 << 6 << 6;
    QTest::newRow("slash splits") << "and/or" << 2 << 6 << 6;
    QTest::newRow("period inside a word splits") << "www.example" << 2 << 11 << 11;
    // Each dash counts as a character, but dashes alone make no word: a, -, - and b give 4, and 6
    // with the two spaces.
    QTest::newRow("punctuation alone is no word") << "a -- b" << 2 << 4 << 6;
    QTest::newRow("paragraph end is white space") << "one\rtwo" << 2 << 6 << 7;
    // Tab and the \x0b line break count as white space, so there are 3 letters and 5 characters
    // with them.
    QTest::newRow("tab and line break") << "a\tb\x0b"
                                           "c"
                                        << 3 << 3 << 5;
    QTest::newRow("no-break space") << QString::fromUtf8("a\u00A0b") << 2 << 2 << 3;
    QTest::newRow("other unicode spaces") << QString::fromUtf8("a\u2003b\u3000c") << 3 << 3 << 5;
    // The cell mark ends a cell: the cells' words stay apart.
    QTest::newRow("cell mark") << QString::fromUtf8("left\x07right\x07") << 2 << 9 << 11;
    // The object replacement character counts as one character that is not a space and belongs to
    // no word; between letters it splits "ab" from "cd".
    QTest::newRow("picture is a character, no word") << QString::fromUtf8("\uFFFC") << 0 << 1 << 1;
    QTest::newRow("picture between words") << QString::fromUtf8("ab\uFFFCcd") << 2 << 5 << 5;
    // As wc -m: a character outside the basic plane is one character.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\U0001F600 x") << 2 << 2 << 3;
    QTest::newRow("cyrillic") << QString::fromUtf8("привет, мир") << 2 << 10 << 11;
    QTest::newRow("em dash splits") << QString::fromUtf8("one—two") << 2 << 7 << 7;
    // All four characters are white space: 0 characters, 4 with spaces.
    QTest::newRow("only white space") << " \t\r " << 0 << 0 << 4;
  }
  void countText() {
    QFETCH(QString, text);
    QFETCH(int, words);
    QFETCH(int, characters);
    QFETCH(int, withSpaces);
    const TTextCounts counts = CountText(text);
    QCOMPARE(counts.words, words);
    QCOMPARE(counts.Characters(), characters);
    QCOMPARE(counts.CharactersAndSpaces(), withSpaces);
  }

  // Two one-word paragraphs: the paragraph end between them is a space, the
  // document's final mark is not counted.
  void documentTotalLeavesOutFinalMark() {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("one\ntwo"));
    // QTextDocument holds "one", a paragraph separator and "two", then its final mark: 6 letters,
    // 7 with the separator counted as a space, and the final mark not counted at all.
    const TTextCounts counts = TDocumentCounter::Of(doc).Total();
    QCOMPARE(counts.words, 2);
    QCOMPARE(counts.Characters(), 6);
    QCOMPARE(counts.CharactersAndSpaces(), 7);
  }

  void emptyDocument() {
    QTextDocument doc;
    // An empty document gives the default TTextCounts, which means zero for every field.
    QCOMPARE(TDocumentCounter::Of(doc).Total(), TTextCounts{});
  }

  // Paragraphs keep their counts between changes; after any edit the sums
  // must still be those of the whole text counted afresh.
  void editsKeepTotalExact_data() {
    QTest::addColumn<int>("edit");
    QTest::newRow("type inside a word") << 0;
    QTest::newRow("split a paragraph") << 1;
    QTest::newRow("join two paragraphs") << 2;
    QTest::newRow("delete across paragraphs") << 3;
    QTest::newRow("undo") << 4;
    QTest::newRow("replace everything") << 5;
    QTest::newRow("insert a table") << 6;
    QTest::newRow("insert a picture") << 7;
  }
  void editsKeepTotalExact() {
    QFETCH(int, edit);
    QTextDocument doc;
    // alpha beta (2), gamma-delta epsilon (3, since the hyphen splits), zeta eta theta (3) and
    // iota (1) make the 9 words checked below.
    doc.setPlainText(QStringLiteral("alpha beta\ngamma-delta epsilon\nzeta eta theta\niota"));
    // The counter is taken before the edit, so the checks below test that it follows later
    // changes.
    TDocumentCounter &counter = TDocumentCounter::Of(doc);
    QCOMPARE(counter.Total().words, 9);
    QTextCursor c(&doc);
    switch (edit) {
    case 0:
      // Position 2 is inside "alpha"; the inserted space splits that paragraph's words.
      c.setPosition(2);
      c.insertText(QStringLiteral("x y"));
      break;
    case 1:
      // "alpha beta" takes positions 0 to 9 and its paragraph end is at 10, so 14 falls inside
      // "gamma".
      c.setPosition(14);
      c.insertBlock();
      break;
    case 2:
      c.setPosition(11);
      // Deleting the character before 11 removes the first paragraph end, so "beta" and "gamma"
      // run together.
      c.deletePreviousChar();
      break;
    case 3:
      c.setPosition(3);
      // The range 3 to 30 removes everything from "ha beta" through "epsilon", but stops short of
      // the second paragraph end at 30.
      c.setPosition(30, QTextCursor::KeepAnchor);
      c.removeSelectedText();
      break;
    case 4:
      c.setPosition(6);
      c.insertText(QStringLiteral("new words here "));
      // "new words here " adds 3 words, giving 12; after the undo, the final check has to find the
      // original sums again.
      QCOMPARE(counter.Total().words, 12);
      doc.undo();
      break;
    case 5: doc.setPlainText(QStringLiteral("just\nthree words")); break;
    case 6: {
      c.setPosition(11);
      QTextTable *table = c.insertTable(2, 2);
      table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell one"));
      table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("four"));
      break;
    }
    case 7: {
      // Position 8 is inside "beta", so the picture splits it.
      c.setPosition(8);
      QImage image(4, 4, QImage::Format_ARGB32);
      image.fill(Qt::red);
      doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
      c.insertImage(QStringLiteral("pic"));
      break;
    }
    }
    const QString text = TextModel::Text(doc, 0, TextModel::Length(doc) - 1);
    QCOMPARE(counter.Total(), CountText(text));
    const int to = qMin(20, TextModel::Length(doc) - 1); // the final mark is never counted
    // A range from 5 to 20 crosses paragraph ends in most edits, so this checks partial sums as
    // well as the total.
    QCOMPARE(counter.Count(5, 20), CountText(TextModel::Text(doc, 5, to)));
  }

  void tableOnly() {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTable *table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("left"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right"));
    const TTextCounts counts = TDocumentCounter::Of(doc).Total();
    QCOMPARE(counts.words, 2);
    // The two cells hold 4 + 5 letters; their cell marks take no part in the character count.
    QCOMPARE(counts.Characters(), 9);
    QCOMPARE(counts, CountText(TextModel::Text(doc, 0, TextModel::Length(doc) - 1)));
  }

  void picturesOnlyAreObjects() {
    QTextDocument doc;
    QVERIFY(!HasObjects(doc));
    QTextCursor c(&doc);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), image);
    c.insertImage(QStringLiteral("pic"));
    c.insertImage(QStringLiteral("pic"));
    QVERIFY(HasObjects(doc));
    const TTextCounts counts = TDocumentCounter::Of(doc).Total();
    // Each picture counts as one character and no word.
    QCOMPARE(counts.words, 0);
    QCOMPARE(counts.Characters(), 2);
  }
};

QTEST_MAIN(TestTextCounting)
#include "tst_textcounting.moc"
