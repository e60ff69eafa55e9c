/*
 * Qt Test cases for the editor's two attribute views. The object-model font and paragraph
 * (SelectionFont, Range().Font(), SelectionPara) report tom values, with tomUndefined where a span
 * is mixed. The attribute objects (SelAttributes, WordAttributes, DefAttributes, Paragraph) read
 * and write one field at a time. Most tests build a small document, select a span, write through
 * one view and read back through the same or the other view. The cases cover colour codes that map
 * to automatic, indent conversion between the paragraph views, numbering side effects, the list
 * start surviving an RTF round trip, tabs and line spacing rules.
 */
#include "editor/control/RichEditPro.h"

#include <QTextCursor>
#include <QtTest>

namespace {

// "plain BOLD plain" with the middle word bold, 14 pt, red, in Liberation Serif.
void MixedDocument(TRichEditPro &editor) {
  // In the text, positions 6 to 10 hold "BOLD".
  editor.SetText(QStringLiteral("plain BOLD plain"));
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  f.setFontPointSize(14);
  f.setFontFamilies({QStringLiteral("Liberation Serif")});
  // Red reads back as 0x0000FF, because colour values keep red in the low byte.
  f.setForeground(QColor(255, 0, 0));
  // Merging rather than setting keeps every other character property of the span.
  editor.CursorFor(6, 10).mergeCharFormat(f);
}

} // namespace

class TestAttributes : public QObject {
  Q_OBJECT
private slots:
  // Span 3..8 crosses from plain into bold, so every field is undefined and the name is empty. The
  // bold span reads its own 14 points and red. The plain span reads the 12-point default and
  // automatic colour, since no foreground was set on it.
  void selectionFontOnMixedAndUniformSpans_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("bold");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("nameMixed");
    QTest::addColumn<int>("color");
    QTest::newRow("mixed") << 3 << 8 << tomUndefined << double(tomUndefined) << true << tomUndefined;
    QTest::newRow("bold only") << 6 << 10 << tomTrue << 14.0 << false << 0x0000FF;
    QTest::newRow("plain only") << 0 << 5 << tomFalse << 12.0 << false << tomAutoColor;
  }
  void selectionFontOnMixedAndUniformSpans() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, bold);
    QFETCH(double, size);
    QFETCH(bool, nameMixed);
    QFETCH(int, color);
    TRichEditPro editor;
    // Setting a known default size makes the plain row's expected 12 points hold on any system.
    QFont font = editor.document()->defaultFont();
    font.setPointSize(12);
    editor.document()->setDefaultFont(font);
    MixedDocument(editor);
    editor.SetSelection(start, end, false);
    const TTextFont sel = editor.SelectionFont();
    QCOMPARE(sel.Bold(), bold);
    QCOMPARE(sel.Size(), size);
    QCOMPARE(sel.Name().isEmpty(), nameMixed);
    QCOMPARE(sel.ForeColor(), color);
  }

  // A code that stands for no colour gives automatic colour, in the attribute
  // views and in the object model alike, instead of painting in black.
  void codesWithoutAColourGiveAutomaticColour_data() {
    // A direct colour and a recognised system colour stay colours. clDefault, an unrecognised
    // system code and a code for no colour all become automatic.
    QTest::addColumn<TColor>("code");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("direct colour") << TColor(0x00FF00) << false;
    QTest::newRow("button face") << TColor(0x8000000F) << false;
    QTest::newRow("clDefault") << clDefault << true;
    QTest::newRow("unknown system colour") << TColor(0x80000063) << true;
    QTest::newRow("no-colour code") << TColor(0x1FFFFFFF) << true;
  }
  // Automatic reads back as clWindowText or clWindow through the attributes, and as tomAutoColor
  // through the font.
  void codesWithoutAColourGiveAutomaticColour() {
    QFETCH(TColor, code);
    QFETCH(bool, automatic);
    TRichEditPro editor;
    MixedDocument(editor);
    editor.SetSelection(6, 10, false); // red on no highlight
    TRxTextAttributes &sel = editor.SelAttributes();
    sel.SetColor(code);
    QCOMPARE(sel.Color() == clWindowText, automatic);
    sel.SetBackColor(code);
    QCOMPARE(sel.BackColor() == clWindow, automatic);
    TTextFont font = editor.Range(6, 10).Font();
    // Writing blue first means an automatic result can only come from how the tested code is
    // taken, not from the red already there.
    font.SetForeColor(0x0000FF);
    font.SetForeColor(int(code));
    QCOMPARE(font.ForeColor() == tomAutoColor, automatic);
    font.SetBackColor(0x0000FF);
    font.SetBackColor(int(code));
    QCOMPARE(font.BackColor() == tomAutoColor, automatic);
  }

  // Writing italic to a mixed span leaves bold still mixed, and toggling a mixed bold turns it on
  // for the span only.
  void writingAFontValueChangesOnlyThatValue() {
    TRichEditPro editor;
    MixedDocument(editor);
    editor.SetSelection(3, 8, false);
    editor.SelectionFont().SetItalic(tomTrue);
    QCOMPARE(editor.SelectionFont().Italic(), tomTrue);
    QCOMPARE(editor.SelectionFont().Bold(), tomUndefined);
    editor.SelectionFont().SetBold(tomToggle); // mixed toggles to on
    // The whole text stays undefined because the plain parts outside 3..8 keep their weight.
    QCOMPARE(editor.Range(0, 16).Font().Bold(), tomUndefined);
    QCOMPARE(editor.Range(3, 8).Font().Bold(), tomTrue);
  }

  // SetStyle replaces the whole style set, so bold goes while underline comes in as single; size
  // and name stay.
  void selectionAttributesWriteOneField() {
    TRichEditPro editor;
    MixedDocument(editor);
    editor.SetSelection(6, 10, false);
    TRxTextAttributes &sel = editor.SelAttributes();
    QCOMPARE(sel.Style(), TFontStyles(fsBold));
    QCOMPARE(sel.Size(), 14);
    QCOMPARE(sel.Color(), TColor(0x0000FF));
    sel.SetStyle(fsItalic | fsUnderline);
    QCOMPARE(sel.Style(), TFontStyles(fsItalic | fsUnderline));
    QCOMPARE(sel.UnderlineType(), int(ultSingle));
    QCOMPARE(sel.Size(), 14);
    QCOMPARE(sel.Name(), QStringLiteral("Liberation Serif"));
    sel.SetUnderlineType(ultDotted);
    QCOMPARE(sel.UnderlineType(), int(ultDotted));
    sel.SetColor(clWindowText);
    QCOMPARE(sel.Color(), clWindowText);
    sel.SetSubscriptStyle(ssSuperscript);
    QCOMPARE(sel.SubscriptStyle(), ssSuperscript);
    // A 40-character name is cut to 31 characters.
    sel.SetName(QString(40, QLatin1Char('F')));
    QCOMPARE(sel.Name(), QString(31, QLatin1Char('F')));
    // Height is the size in screen pixels, so at 96 dpi 14 points gives round(14 × 96 / 72) =
    // round(18.67) = 19.
    QCOMPARE(sel.Height(), qRound(14.0 * editor.ScreenLogPixels() / 72.0));
  }

  // Caret 5 lies inside "two" (4..7), so only that word turns bold.
  void wordAttributesChangeTheWordAtTheCaret() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one two three"));
    editor.SetSelection(5, 5, false);
    editor.WordAttributes().SetStyle(fsBold);
    QCOMPARE(editor.Range(4, 7).Font().Bold(), tomTrue);
    QCOMPARE(editor.Range(0, 3).Font().Bold(), tomFalse);
    QCOMPARE(editor.Range(8, 13).Font().Bold(), tomFalse);
  }

  void paragraphIndents() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("para"));
    TRxParaAttributes &p = editor.Paragraph();
    p.SetFirstIndent(36);
    p.SetLeftIndent(18);
    QCOMPARE(p.FirstIndent(), 36.0);
    QCOMPARE(p.LeftIndent(), 18.0);
    p.SetRightIndent(10.26); // kept to the nearest twip
    // 10.26 points is 205.2 twips, which rounds to 205, and 205 / 20 gives 10.25.
    QCOMPARE(p.RightIndent(), 10.25);
    // The object model counts the first line from the left indent.
    QCOMPARE(editor.SelectionPara().LeftIndent(), 54.0);
    QCOMPARE(editor.SelectionPara().FirstLineIndent(), -18.0);
  }

  // The selection 0..3 covers both paragraphs. Choosing numbering sets start 1 and a left indent
  // of 10 points, and removing it puts the indent back to 0.
  void numberingSideEffects() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("a\rb"));
    editor.SetSelection(0, 3, false);
    TRxParaAttributes &p = editor.Paragraph();
    p.SetNumbering(nsArabicNumbers);
    QCOMPARE(p.Numbering(), nsArabicNumbers);
    QCOMPARE(p.NumberingStart(), 1);
    QCOMPARE(p.LeftIndent(), 10.0);
    QCOMPARE(editor.SelectionPara().ListType(), int(nsArabicNumbers));
    p.SetNumberingStyle(nsPeriod);
    QCOMPARE(p.NumberingStyle(), nsPeriod);
    p.SetNumberingStart(5);
    QCOMPARE(p.NumberingStart(), 5);
    p.SetNumbering(nsNone);
    QCOMPARE(p.Numbering(), nsNone);
    QCOMPARE(p.LeftIndent(), 0.0);
  }

  // The first number of a list is one fact: what the paragraph attributes
  // set is saved, and what a file says is what they read.
  void numberingStartSavedAndRead() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("a\rb"));
    editor.SetSelection(0, 3, false);
    editor.Paragraph().SetNumbering(nsArabicNumbers);
    editor.Paragraph().SetNumberingStart(5);
    TRichEditPro reopened;
    // The list settings must survive a write to RTF and a read back into a fresh editor.
    reopened.SetRtfText(editor.GetRtfText());
    reopened.SetSelection(0, 0, false);
    QCOMPARE(reopened.Paragraph().Numbering(), nsArabicNumbers);
    QCOMPARE(reopened.Paragraph().NumberingStart(), 5);
    // Choosing a numbering for the list starts it at 1 again.
    reopened.SetSelection(0, 3, false);
    reopened.Paragraph().SetNumbering(nsLoCaseRoman);
    QCOMPARE(reopened.Paragraph().NumberingStart(), 1);
    const QByteArray rtf = reopened.GetRtfText();
    // Neither the old paragraph-numbering keyword nor the list-table keyword may still carry the
    // start of 5.
    QVERIFY(!rtf.contains("\\pnstart5") && !rtf.contains("\\levelstartat5"));
  }

  // Only the first paragraph is centred. A span over both reads undefined, while a span in the
  // first reads centred in both views.
  void mixedParagraphsAreUndefined() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("a\rb"));
    editor.SetSelection(0, 0, false);
    editor.Paragraph().SetAlignment(paCenter);
    editor.SetSelection(0, 3, false);
    QCOMPARE(editor.SelectionPara().Alignment(), tomUndefined);
    editor.SetSelection(0, 1, false);
    QCOMPARE(editor.SelectionPara().Alignment(), int(tomAlignCenter));
    QCOMPARE(editor.Paragraph().Alignment(), paCenter);
  }

  // Writing stop 2 with one stop present grows the count to 3. Cutting the count to 1 keeps stop 0
  // and its leader.
  void tabs() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("x"));
    TRxParaAttributes &p = editor.Paragraph();
    QCOMPARE(p.TabCount(), 0);
    p.SetTabStop(0, 72, taRight, tlDots);
    p.SetTab(2, 144.5);
    QCOMPARE(p.TabCount(), 3); // writing tab 2 makes room for it
    QCOMPARE(p.Tab(0), 72.0);
    QCOMPARE(p.TabAlignment(0), int(taRight));
    QCOMPARE(p.TabLeader(0), int(tlDots));
    QCOMPARE(p.Tab(2), 144.5);
    p.SetTabCount(1);
    QCOMPARE(p.TabCount(), 1);
    QCOMPARE(p.TabLeader(0), int(tlDots));
  }

  // At least and exactly store points, and multiple stores a factor; each reads back unchanged.
  void lineSpacingRules_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("readBack");
    QTest::newRow("at least") << int(lsAtLeast) << 14.0 << 14.0;
    QTest::newRow("exactly") << int(lsExactly) << 20.5 << 20.5;
    QTest::newRow("multiple") << int(lsMultiple) << 3.0 << 3.0;
  }
  void lineSpacingRules() {
    QFETCH(int, rule);
    QFETCH(double, value);
    QFETCH(double, readBack);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("x"));
    TRxParaAttributes &p = editor.Paragraph();
    p.SetLineSpacingRule(TLineSpacingRule(rule));
    p.SetLineSpacing(value);
    QCOMPARE(int(p.LineSpacingRule()), rule);
    QCOMPARE(p.LineSpacing(), readBack);
    // Setting a rule on its own, here double, reads back as that rule.
    p.SetLineSpacingRule(lsDouble);
    QCOMPARE(p.LineSpacingRule(), lsDouble);
  }

  // The default attributes write through to the document's default font. Colour starts as
  // clWindowText.
  void defaultAttributes() {
    TRichEditPro editor;
    editor.DefAttributes().SetName(QStringLiteral("Liberation Mono"));
    editor.DefAttributes().SetSize(11);
    QCOMPARE(editor.document()->defaultFont().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(editor.DefAttributes().Size(), 11);
    QCOMPARE(editor.DefAttributes().Color(), clWindowText);
  }
};

QTEST_MAIN(TestAttributes)
#include "tst_attributes.moc"
