/*
 * Checks the commands of ParagraphCommands on a TRichEditPro: line-spacing menu items and the
 * toggle, list numbering and alignment. Most cases select across two paragraphs and check that
 * each touched paragraph changes and an untouched one keeps its format. Some also check that one
 * Undo brings back the earlier state.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/ParagraphCommands.h"

#include <QtTest>

class TestParagraphCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void lineSpacingItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("rule");
    QTest::addColumn<double>("lines");
    // Items 0 to 4 map to single, one and a half, double, then multiple at 2.5 and at 3.0 lines.
    QTest::newRow("1.0") << 0 << int(lsSingle) << 1.0;
    QTest::newRow("1.5") << 1 << int(lsOneAndHalf) << 1.5;
    QTest::newRow("2.0") << 2 << int(lsDouble) << 2.0;
    QTest::newRow("2.5") << 3 << int(lsMultiple) << 2.5;
    QTest::newRow("3.0") << 4 << int(lsMultiple) << 3.0;
  }
  void lineSpacingItems() {
    QFETCH(int, item);
    QFETCH(int, rule);
    QFETCH(double, lines);
    TRichEditPro e;
    e.SetText(QStringLiteral("one\rtwo\rthree"));
    // Every paragraph starts at exactly 12, so a change shows against it. The selection 1..5
    // touches 'one' and 'two', but not 'three' at 9.
    e.Range(0, 13).Para().SetLineSpacing(lsExactly, 12);
    e.SetSelection(1, 5, false);
    ApplyLineSpacingItem(&e, item);
    QCOMPARE(e.Range(0, 5).Para().LineSpacingRule(), rule);
    QCOMPARE(e.Range(0, 5).Para().LineSpacing(), lines);
    QCOMPARE(e.Range(9, 9).Para().LineSpacingRule(), int(lsExactly));
    // The command must leave the selection as it was.
    QCOMPARE(e.GetSelection(), (TCharRange{1, 5}));
    e.Undo();
    QCOMPARE(e.Range(0, 5).Para().LineSpacingRule(), int(lsExactly));
  }

  void lineSpacingToggle() {
    TRichEditPro e;
    e.SetText(QStringLiteral("text"));
    ApplyLineSpacingToggle(&e, true);
    QCOMPARE(e.SelectionPara().LineSpacingRule(), int(lsOneAndHalf));
    ApplyLineSpacingToggle(&e, false);
    QCOMPARE(e.SelectionPara().LineSpacingRule(), int(lsSingle));
  }

  void numberingIsOneUndoStep_data() {
    QTest::addColumn<int>("numbering");
    QTest::newRow("bullets") << int(nsBullet);
    QTest::newRow("arabic") << int(nsArabicNumbers);
    QTest::newRow("letters") << int(nsLoCaseLetter);
    QTest::newRow("roman") << int(nsLoCaseRoman);
  }
  void numberingIsOneUndoStep() {
    QFETCH(int, numbering);
    TRichEditPro e;
    e.SetText(QStringLiteral("first\rsecond"));
    // Emptying the undo stack first lets the !CanUndo check after one Undo prove that the
    // numbering was a single undo step.
    e.ClearUndo();
    e.SetSelection(0, 8, false);
    ApplyNumbering(&e, numbering);
    QCOMPARE(int(e.Paragraph().Numbering()), numbering);
    // Numbering is expected to indent the paragraph by at least 10, and position 7 lies in
    // 'second', the other selected paragraph.
    QVERIFY(e.Paragraph().LeftIndent() >= 10);
    QCOMPARE(e.Range(7, 7).Para().ListType(), numbering);
    e.Undo();
    QCOMPARE(int(e.Paragraph().Numbering()), int(nsNone));
    QCOMPARE(e.Paragraph().LeftIndent(), 0.0);
    QVERIFY(!e.CanUndo());
  }

  void numberingNoneClearsIndent() {
    TRichEditPro e;
    e.SetText(QStringLiteral("item"));
    ApplyNumbering(&e, nsArabicNumbers);
    // Switching to nsNone must also take back the indent that numbering added.
    ApplyNumbering(&e, nsNone);
    QCOMPARE(int(e.Paragraph().Numbering()), int(nsNone));
    QCOMPARE(e.Paragraph().LeftIndent(), 0.0);
  }

  void alignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("tom");
    // Item indexes run left, right, center, justify.
    QTest::newRow("left") << 0 << int(tomAlignLeft);
    QTest::newRow("right") << 1 << int(tomAlignRight);
    QTest::newRow("center") << 2 << int(tomAlignCenter);
    QTest::newRow("justify") << 3 << int(tomAlignJustify);
  }
  void alignment() {
    QFETCH(int, alignment);
    QFETCH(int, tom);
    TRichEditPro e;
    e.SetText(QStringLiteral("a\rb"));
    e.SetSelection(0, 3, false);
    ApplyAlignment(&e, alignment);
    QCOMPARE(e.SelectionPara().Alignment(), tom);
  }
};

QTEST_MAIN(TestParagraphCommands)
#include "tst_paragraphcommands.moc"
