/*
 * Checks the first-line indent step of the indent commands: RoundHalfEven alone, the increase and
 * decrease helpers on raw numbers, then IncreaseIndent and DecreaseIndent on a TRichEditPro. Each
 * data slot fills rows that its twin slot reads with QFETCH, so column names and types must match
 * in both.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/IndentStep.h"

#include <QtTest>

class TestIndentStep : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("1.4") << 1.4 << 1.0;
    QTest::newRow("1.6") << 1.6 << 2.0;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
  }

  void steps_data() {
    QTest::addColumn<bool>("increase");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("tab");
    QTest::addColumn<double>("result");
    // Increase rows expect (first + tab) / tab rounded half to even, times tab: (10 + 36) / 36 ≈
    // 1.28 rounds to 1, giving 36.
    QTest::newRow("half inch right") << true << 36.0 << 0.0 << 36.0 << 72.0;
    QTest::newRow("right snaps up") << true << 10.0 << 0.0 << 36.0 << 36.0;
    // (18 + 36) / 36 = 1.5 rounds to the even 2
    QTest::newRow("right half to even") << true << 18.0 << 0.0 << 36.0 << 72.0;
    // Decrease rows fit the same rounding of (first - tab) / tab, held at no less than 0 and no
    // less than -left: (21.6 - 36) / 36 = -0.4 rounds to 0, and at the margin -36 is lifted to 0.
    QTest::newRow("left from 0.3 inch") << false << 21.6 << 0.0 << 36.0 << 0.0;
    QTest::newRow("left one tab") << false << 72.0 << 0.0 << 36.0 << 36.0;
    QTest::newRow("left at margin") << false << 0.0 << 0.0 << 36.0 << 0.0;
    QTest::newRow("hanging, first at margin") << false << 0.0 << 36.0 << 36.0 << 0.0;
    // first line indented, others back at the margin: the others may not pass it
    QTest::newRow("others at margin") << false << 36.0 << -36.0 << 36.0 << 36.0;
    // Here -left is 50, and the rounded 36 would put the other lines at 36 - 50 = -14, so 50 is
    // expected.
    QTest::newRow("others partly left") << false << 72.0 << -50.0 << 36.0 << 50.0;
    QTest::newRow("no tab width") << true << 10.0 << 0.0 << 0.0 << 10.0;
  }
  void steps() {
    QFETCH(bool, increase);
    QFETCH(double, first);
    QFETCH(double, left);
    QFETCH(double, tab);
    QFETCH(double, result);
    const double got = increase ? IncreasedFirstIndent(first, tab) : DecreasedFirstIndent(first, left, tab);
    QCOMPARE(got, result);
  }

  void editorStepsEverySelectedParagraph() {
    TRichEditPro e;
    e.SetDefaultTabStop(36);
    e.SetText(QStringLiteral("one\rtwo\rthree"));
    e.SetSelection(0, 5, false);
    e.Paragraph().SetFirstIndent(36);
    // The selection 0..5 touches 'one' and 'two', and both go from 36 to 72 while 'three' stays at
    // 0. Each check adds the range paragraph's left indent to its first-line indent.
    IncreaseIndent(&e);
    QCOMPARE(e.Range(0, 0).Para().LeftIndent() + e.Range(0, 0).Para().FirstLineIndent(), 72.0);
    QCOMPARE(e.Range(4, 4).Para().LeftIndent() + e.Range(4, 4).Para().FirstLineIndent(), 72.0);
    QCOMPARE(e.Range(8, 8).Para().LeftIndent() + e.Range(8, 8).Para().FirstLineIndent(), 0.0);
    // From 72, three decreases with the caret in 'one' give 36, then 0, and then it stays at 0.
    e.SetSelection(1, 1, false);
    DecreaseIndent(&e);
    DecreaseIndent(&e);
    DecreaseIndent(&e);
    QCOMPARE(e.Paragraph().FirstIndent(), 0.0);
  }

  void hangingParagraphKeepsLinesAtMargin() {
    TRichEditPro e;
    e.SetDefaultTabStop(36);
    e.SetText(QStringLiteral("hanging"));
    e.Paragraph().SetFirstIndent(0);
    e.Paragraph().SetLeftIndent(36);
    // First 0 with left 36 is a hanging indent, and a decrease keeps both values.
    DecreaseIndent(&e);
    QCOMPARE(e.Paragraph().FirstIndent(), 0.0);
    QCOMPARE(e.Paragraph().LeftIndent(), 36.0);
  }
};

QTEST_MAIN(TestIndentStep)
#include "tst_indentstep.moc"
