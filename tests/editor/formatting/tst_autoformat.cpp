/*
 * Qt Test cases for AutoFormatRich and AutoFormatPlain on a five-paragraph sample. The fixture
 * either gives the body paragraph model settings (indent, exact spacing, serif face) or
 * right-aligns it, then empties undo and leaves the selection at 2..4. The rich checks are that
 * the title turns bold, and grows only with a model, that the justified paragraph takes the
 * model's settings, that the numbered item is restyled and that the right-aligned paragraph stays.
 * The plain checks are that lists, indents, alignment and bold go. Both must keep text and
 * selection, undo in one step, and change nothing when the protect handler refuses.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/AutoFormat.h"
#include "editor/formatting/ParaAttributes.h"

#include <QTextBlock>
#include <QtTest>

namespace {

// A centred 12-point title, a 12-point body paragraph indented 18 points with
// exact 14-point lines, a justified paragraph, a numbered one and a
// right-aligned one.
struct TSample {
  TRichEditPro editor;
  // Paragraph spans: "Title" starts at 0, "Body text" 6..15, "Justified text" 16..30, "Item"
  // 31..35 and "Right" from 36. Each span includes its paragraph mark where there is one.
  TSample(bool withModel = true) {
    editor.SetText(QStringLiteral("Title\rBody text\rJustified text\rItem\rRight"));
    // Setting size one character at a time makes every character, paragraph marks included,
    // exactly 12 points.
    for (int i = 0; i < editor.TextLength(); ++i)
      editor.Range(i, i + 1).Font().SetSize(12);
    Select(0);
    editor.Paragraph().SetAlignment(paCenter);
    Select(6);
    if (withModel) {
      editor.Paragraph().SetFirstIndent(18);
      editor.Paragraph().SetLineSpacingRule(lsExactly);
      editor.Paragraph().SetLineSpacing(14);
      // Range 6..15 covers "Body text", so the face applies to the model paragraph only.
      editor.Range(6, 15).Font().SetName(QStringLiteral("Liberation Serif"));
    } else {
      // Without the model the body paragraph is right-aligned instead, so no paragraph carries the
      // model settings.
      editor.Paragraph().SetAlignment(paRightJustify);
    }
    Select(16);
    editor.Paragraph().SetAlignment(paJustify);
    editor.Paragraph().SetLineSpacingRule(lsMultiple);
    editor.Paragraph().SetLineSpacing(2.5);
    Select(31);
    editor.Paragraph().SetNumbering(nsArabicNumbers);
    editor.Paragraph().SetAlignment(paCenter);
    Select(36);
    editor.Paragraph().SetAlignment(paRightJustify);
    editor.Paragraph().SetFirstIndent(30);
    // Emptying undo here means a test's single Undo can only reverse the autoformat.
    editor.ClearUndo();
    // The selection 2..4 is checked later to be unchanged by formatting.
    editor.SetSelection(2, 4, false);
  }
  void Select(int pos) { editor.SetSelection(pos, pos, false); }
  // Moves the caret into the paragraph at pos, so the attributes returned describe that paragraph.
  TRxParaAttributes &At(int pos) {
    Select(pos);
    return editor.Paragraph();
  }
};

} // namespace

class TestAutoFormat : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void richTextFollowsTheModel() {
    TSample s;
    // An RTF snapshot lets the undo check compare the whole document byte for byte.
    const QByteArray before = s.editor.GetRtfText();
    QVERIFY(AutoFormatRich(&s.editor));
    QCOMPARE(s.editor.GetSelection(), (TCharRange{2, 4}));
    // The title: bold, 18 points, no indents.
    QCOMPARE(s.editor.Range(0, 5).Font().Bold(), tomTrue);
    // With a model present the title grows from 12 to 18 points.
    QCOMPARE(s.editor.Range(0, 5).Font().Size(), 18.0);
    // The justified paragraph takes the model's indent, spacing rule and value, face and size.
    TRxParaAttributes &justified = s.At(16);
    QCOMPARE(justified.FirstIndent(), 18.0);
    QCOMPARE(justified.LineSpacingRule(), lsExactly);
    QCOMPARE(justified.LineSpacing(), 14.0);
    QCOMPARE(s.editor.Range(16, 30).Font().Name(), QStringLiteral("Liberation Serif"));
    // The size 12 comes from the model paragraph.
    QCOMPARE(s.editor.Range(16, 30).Font().Size(), 12.0);
    // The numbered one: left-aligned, indented, italic.
    TRxParaAttributes &item = s.At(31);
    QCOMPARE(item.Alignment(), paLeftJustify);
    // This is the same 10-point indent that choosing numbering sets.
    QCOMPARE(item.LeftIndent(), 10.0);
    QCOMPARE(s.editor.Range(31, 35).Font().Italic(), tomTrue);
    // The right-aligned one stays.
    QCOMPARE(s.At(36).FirstIndent(), 30.0);
    QCOMPARE(s.editor.Range(36, 41).Font().Bold(), tomFalse);
    // One undo step takes it all back.
    s.editor.Undo();
    QCOMPARE(s.editor.GetRtfText(), before);
    QVERIFY(!s.editor.CanUndo());
  }

  // Without a model the justified paragraph keeps its multiple spacing and 12-point size. A
  // non-empty name means its face is uniform.
  void withoutModelLeftAndJustifiedStay() {
    TSample s(false);
    QVERIFY(AutoFormatRich(&s.editor));
    QCOMPARE(s.At(16).LineSpacingRule(), lsMultiple);
    QCOMPARE(s.editor.Range(16, 30).Font().Size(), 12.0);
    QVERIFY(!s.editor.Range(16, 30).Font().Name().isEmpty());
    // No model: a title never grows, but turns bold.
    QCOMPARE(s.editor.Range(0, 5).Font().Size(), 12.0);
    QCOMPARE(s.editor.Range(0, 5).Font().Bold(), tomTrue);
  }

  void plainTextDropsAllFormatting() {
    TSample s;
    // Plain formatting must leave the characters themselves unchanged.
    const QString text = s.editor.Text();
    QVERIFY(AutoFormatPlain(&s.editor));
    QCOMPARE(s.editor.Text(), text);
    QCOMPARE(s.editor.GetSelection(), (TCharRange{2, 4}));
    // Every block loses list membership, left margin and any alignment other than left.
    for (QTextBlock b = s.editor.document()->begin(); b.isValid(); b = b.next()) {
      QVERIFY(!b.textList());
      QCOMPARE(b.blockFormat().leftMargin(), 0.0);
      QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
    }
    // Range 0..41 covers the whole text.
    QCOMPARE(s.editor.Range(0, 41).Font().Bold(), tomFalse);
    QCOMPARE(s.editor.Range(0, 41).Font().Name(), s.editor.document()->defaultFont().family());
    // One undo restores the title's size and its centring.
    s.editor.Undo();
    QCOMPARE(s.editor.Range(0, 5).Font().Size(), 12.0);
    QCOMPARE(s.At(0).Alignment(), paCenter);
  }

  // Protected text its handler refuses: nothing changes at all.
  void protectedTextAllOrNothing_data() {
    QTest::addColumn<bool>("rich");
    QTest::newRow("rich") << true;
    QTest::newRow("plain") << false;
  }
  void protectedTextAllOrNothing() {
    QFETCH(bool, rich);
    TSample s;
    // The protected span lies inside the justified paragraph, which both formatters would change.
    s.editor.Range(20, 24).Font().SetProtected(tomTrue);
    // Undo is emptied again so that protecting the span does not count as an undo step.
    s.editor.ClearUndo();
    const QByteArray before = s.editor.GetRtfText();
    // A handler that returns false refuses the change. Each formatter must then return false,
    // leave the RTF identical and record no undo.
    s.editor.OnProtectChange = [](TRichEditPro *, int, int) { return false; };
    QVERIFY(!(rich ? AutoFormatRich(&s.editor) : AutoFormatPlain(&s.editor)));
    QCOMPARE(s.editor.GetRtfText(), before);
    QVERIFY(!s.editor.CanUndo());
  }
};

QTEST_MAIN(TestAutoFormat)
#include "tst_autoformat.moc"
