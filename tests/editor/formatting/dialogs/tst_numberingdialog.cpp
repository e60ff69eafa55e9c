/*
 * Checks the numbering dialog: which controls are enabled for each numbering style, and that OK
 * writes the chosen numbering as one undo step. It also checks that a number format with no list
 * entry survives OK, and that the start value is bounded. The dialog is built on an editor and a
 * measure unit, and before OK a style change reaches only its preview.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/dialogs/NumberingDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextList>
#include <QtTest>

class TestNumberingDialog : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void controlsFollowTheStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("formatAndStart");
    QTest::addColumn<bool>("tab");
    QTest::newRow("(None)") << 0 << false << false;
    // Style 0, none, disables format, start and tab; bullets enable only the tab; styles 2 to 6
    // enable all three.
    QTest::newRow("Bullets") << 1 << false << true;
    for (int style = 2; style <= 6; ++style)
      QTest::newRow(qPrintable(QString::number(style))) << style << true << true;
  }
  void controlsFollowTheStyle() {
    QFETCH(int, style);
    QFETCH(bool, formatAndStart);
    QFETCH(bool, tab);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    TfrmNumbering dialog(&editor, muInches);
    dialog.cbStyle->setCurrentIndex(style);
    QCOMPARE(dialog.cbFormat->isEnabled(), formatAndStart);
    QCOMPARE(dialog.lblFormat->isEnabled(), formatAndStart);
    QCOMPARE(dialog.edStart->isEnabled(), formatAndStart);
    QCOMPARE(dialog.lblStart->isEnabled(), formatAndStart);
    QCOMPARE(dialog.edTab->isEnabled(), tab);
    QCOMPARE(dialog.lblTab->isEnabled(), tab);
    // The preview's five named paragraphs carry the choice; the empty one does not.
    const QTextBlock empty = dialog.Preview->document()->begin();
    QVERIFY(!empty.textList());
    for (QTextBlock b = empty.next(); b.isValid(); b = b.next())
      QCOMPARE(b.textList() != nullptr, style != 0);
    // The editor itself gets no list from picking a style in the dialog.
    QVERIFY(!editor.document()->begin().textList());
  }

  void okWritesOneUndoStep() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one\rtwo"));
    // Selection 0..5 runs from "one" into "two", so both paragraphs get numbered, as the list on
    // lastBlock confirms.
    editor.SetSelection(0, 5, false);
    editor.ClearUndo();
    TfrmNumbering dialog(&editor, muInches);
    QCOMPARE(dialog.cbStyle->currentIndex(), 0);
    QCOMPARE(dialog.edStart->value(), 1);
    dialog.cbStyle->setCurrentIndex(nsUpCaseRoman);
    dialog.cbFormat->setCurrentIndex(nsPeriod);
    dialog.edStart->setValue(4);
    dialog.edTab->setValue(0.5);
    dialog.accept();
    TRxParaAttributes &p = editor.Paragraph();
    QCOMPARE(p.Numbering(), nsUpCaseRoman);
    QCOMPARE(p.NumberingStyle(), nsPeriod);
    QCOMPARE(p.NumberingStart(), 4);
    // A tab of 0.5 inch is stored as 36 points.
    QCOMPARE(p.NumberingTab(), 36);
    QVERIFY(editor.document()->lastBlock().textList());
    editor.Undo();
    QCOMPARE(editor.Paragraph().Numbering(), nsNone);
    QVERIFY(!editor.CanUndo());
  }

  // Numbers without a number format keep it through OK.
  void formatWithoutEntryKept() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one"));
    editor.Paragraph().SetNumbering(nsArabicNumbers);
    editor.Paragraph().SetNumberingStyle(nsNoNumber);
    TfrmNumbering dialog(&editor, muCentimeters);
    // nsNoNumber has no entry in the format list, so the list shows no selection, index -1, and OK
    // writes the stored value back unchanged.
    QCOMPARE(dialog.cbFormat->currentIndex(), -1);
    QCOMPARE(dialog.edTab->suffix(), QStringLiteral(" cm"));
    dialog.accept();
    QCOMPARE(editor.Paragraph().NumberingStyle(), nsNoNumber);
  }

  void startBounded() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one"));
    TfrmNumbering dialog(&editor, muInches);
    dialog.edStart->setValue(99999);
    // The start box clamps to the range 0 to 32767.
    QCOMPARE(dialog.edStart->value(), 32767);
    dialog.edStart->setValue(-5);
    QCOMPARE(dialog.edStart->value(), 0);
  }
};

QTEST_MAIN(TestNumberingDialog)
#include "tst_numberingdialog.moc"
