/*
 * Checks the paragraph dialog, which writes each change to the selected paragraphs as soon as it
 * is made. Accepting keeps the changes as one undo step, while every other way of closing restores
 * each paragraph's format and the selection. Other tests cover how indents show in inches and
 * centimetres, that only the changed value is written over several paragraphs, the line spacing
 * box following its rule, and the bounds of the number boxes.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/dialogs/ParagraphDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QtTest>

namespace {

// Returns each block's format in document order, so two snapshots compare paragraph by paragraph.
QList<QTextBlockFormat> Formats(TRichEditPro &editor) {
  QList<QTextBlockFormat> formats;
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
    formats.append(b.blockFormat());
  return formats;
}

// Two paragraphs of their own formatting, both selected.
struct TTwoParagraphs {
  TRichEditPro editor;
  QList<QTextBlockFormat> before;
  TTwoParagraphs() {
    editor.SetText(QStringLiteral("first paragraph\rsecond paragraph"));
    editor.SetSelection(0, 0, false);
    editor.Paragraph().SetFirstIndent(36);
    editor.Paragraph().SetLeftIndent(-36);
    editor.Paragraph().SetAlignment(paRightJustify);
    // "first paragraph" ends at 15, so position 20 lies in the second paragraph, which gets
    // indents and spacing unlike the first.
    editor.SetSelection(20, 20, false);
    editor.Paragraph().SetFirstIndent(72);
    editor.Paragraph().SetRightIndent(18);
    editor.Paragraph().SetLineSpacingRule(lsDouble);
    // ClearUndo makes the fixture's own formatting impossible to undo, so CanUndo later reflects
    // only the dialog's writes.
    editor.ClearUndo();
    // 2..20 spans both paragraphs, and before is taken with this selection.
    editor.SetSelection(2, 20, false);
    before = Formats(editor);
  }
};

} // namespace

class TestParagraphDialog : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void inchesShowWhereLinesStart() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    editor.Paragraph().SetFirstIndent(36);
    editor.Paragraph().SetLeftIndent(-36);
    TParaFormatDlg dialog(&editor, muInches);
    // The left box shows where the first line starts: first indent 36 plus left indent -36 gives
    // 0. The first-line box shows 36 pt as 0.5 inch.
    QCOMPARE(dialog.edLeft->value(), 0.0);
    QCOMPARE(dialog.edFirst->value(), 0.5);
    QCOMPARE(dialog.edLeft->suffix(), QStringLiteral("''"));
    dialog.edLeft->setValue(1);
    // Setting the left box to 1 inch, 72 pt, moves the first indent to 108, so that 108 + (-36) =
    // 72, and leaves the left indent at -36. This is written before accept.
    QCOMPARE(editor.Paragraph().FirstIndent(), 108.0);
    QCOMPARE(editor.Paragraph().LeftIndent(), -36.0);
    dialog.accept();
    QCOMPARE(editor.Paragraph().FirstIndent(), 108.0);
    QCOMPARE(editor.Paragraph().LeftIndent(), -36.0);
  }

  void centimetresInWholePoints() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    TParaFormatDlg dialog(&editor, muCentimeters);
    QCOMPARE(dialog.edRight->suffix(), QStringLiteral(" cm"));
    dialog.edRight->setValue(1); // 28.35 points
    // 1 cm is 28.35 points and is written rounded to whole points, 28.
    QCOMPARE(editor.Paragraph().RightIndent(), 28.0);
  }

  // A new alignment goes to both paragraphs; each keeps its own indents and spacing.
  void onlyTheChangedValueIsWritten() {
    TTwoParagraphs t;
    TParaFormatDlg dialog(&t.editor, muInches);
    dialog.cbAlignment->setCurrentIndex(1);
    // Centring is written at once, while each paragraph's indents and spacing must still match its
    // own snapshot.
    const QList<QTextBlockFormat> now = Formats(t.editor);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(now[i].alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
      QCOMPARE(now[i].leftMargin(), t.before[i].leftMargin());
      QCOMPARE(now[i].textIndent(), t.before[i].textIndent());
      QCOMPARE(now[i].rightMargin(), t.before[i].rightMargin());
      QCOMPARE(now[i].lineHeight(), t.before[i].lineHeight());
    }
    dialog.accept();
  }

  void everyOtherCloseRestoresEachParagraph_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
    QTest::newRow("Tabs...") << 3;
  }
  void everyOtherCloseRestoresEachParagraph() {
    QFETCH(int, way);
    TTwoParagraphs t;
    TParaFormatDlg dialog(&t.editor, muInches);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.cbAlignment->setCurrentIndex(3);
    dialog.edLeft->setValue(2);
    dialog.edBefore->setValue(12);
    dialog.cbLineSpacing->setCurrentIndex(lsExactly);
    dialog.edAt->setValue(20);
    QVERIFY(Formats(t.editor) != t.before);
    // Cancel, Escape, the close box and the Tabs... button all close without OK; only Tabs... sets
    // TabsChosen.
    switch (way) {
    case 0: dialog.reject(); break;
    case 1: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    case 2: dialog.close(); break;
    case 3: dialog.btnTabs->click(); break;
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.TabsChosen(), way == 3);
    // Each way puts back both paragraphs' formats, leaves no undo step and restores selection
    // 2..20.
    QCOMPARE(Formats(t.editor), t.before);
    QVERIFY(!t.editor.CanUndo());
    QCOMPARE(t.editor.GetSelection(), (TCharRange{2, 20}));
  }

  void okIsOneUndoStep() {
    TTwoParagraphs t;
    TParaFormatDlg dialog(&t.editor, muInches);
    dialog.cbAlignment->setCurrentIndex(1);
    dialog.edRight->setValue(0.5);
    dialog.edAfter->setValue(6);
    dialog.cbLineSpacing->setCurrentIndex(lsMultiple);
    dialog.edAt->setValue(2.5);
    dialog.accept();
    QCOMPARE(t.editor.Paragraph().LineSpacingRule(), lsMultiple);
    QCOMPARE(t.editor.Paragraph().LineSpacing(), 2.5);
    // 0.5 inch is written as 36 points.
    QCOMPARE(t.editor.Paragraph().RightIndent(), 36.0);
    QCOMPARE(t.editor.GetSelection(), (TCharRange{2, 20}));
    QVERIFY(t.editor.CanUndo());
    t.editor.Undo();
    QCOMPARE(Formats(t.editor), t.before);
    QVERIFY(!t.editor.CanUndo());
  }

  void atBoxFollowsTheRule_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("decimals");
    QTest::newRow("Single") << int(lsSingle) << false << " pt" << 0;
    QTest::newRow("Double") << int(lsDouble) << false << " pt" << 0;
    QTest::newRow("At least") << int(lsAtLeast) << true << " pt" << 0;
    QTest::newRow("Exactly") << int(lsExactly) << true << " pt" << 0;
    QTest::newRow("Multiple") << int(lsMultiple) << true << "" << 1;
  }
  void atBoxFollowsTheRule() {
    QFETCH(int, rule);
    QFETCH(bool, enabled);
    QFETCH(QString, suffix);
    QFETCH(int, decimals);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    TParaFormatDlg dialog(&editor, muInches);
    // Picking another rule first makes the index change, since QComboBox signals only a change.
    dialog.cbLineSpacing->setCurrentIndex(rule == 0 ? 1 : 0);
    dialog.cbLineSpacing->setCurrentIndex(rule);
    // Only At least, Exactly and Multiple enable the At box. Multiple takes one decimal and no
    // suffix, while the others take whole points.
    QCOMPARE(dialog.edAt->isEnabled(), enabled);
    QCOMPARE(dialog.lblAt->isEnabled(), enabled);
    if (enabled) {
      QCOMPARE(dialog.edAt->suffix(), suffix);
      QCOMPARE(dialog.edAt->decimals(), decimals);
    }
    // The chosen rule is written to the editor at once.
    QCOMPARE(int(editor.Paragraph().LineSpacingRule()), rule);
    dialog.reject();
  }

  // Typing beyond the limits: the boxes refuse it, nothing past them is written.
  void boxesKeepTheirBounds() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    TParaFormatDlg dialog(&editor, muInches);
    dialog.show();
    dialog.edLeft->selectAll();
    QTest::keyClicks(dialog.edLeft, QStringLiteral("1e999"));
    // interpretText commits the typed text, and 1e999 must leave the box at no more than 22
    // inches.
    dialog.edLeft->interpretText();
    QVERIFY(dialog.edLeft->value() <= 22.0);
    dialog.edBefore->setValue(5000);
    QCOMPARE(dialog.edBefore->value(), 100);
    dialog.accept();
    // 22 inches is 1584 points, so the written start of the first line stays within the box's
    // bound.
    QVERIFY(editor.Paragraph().FirstIndent() + editor.Paragraph().LeftIndent() <= 1584.0);
  }
};

QTEST_MAIN(TestParagraphDialog)
#include "tst_paragraphdialog.moc"
