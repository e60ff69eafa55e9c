/*
 * Qt Test cases that drive the tabs dialog through its own widgets against a live editor, then
 * check what it writes into the paragraph's tab stops and default stop. Each test builds a
 * fixture: an editor with tabbed text, an empty undo stack, and the dialog opened in inches. It
 * types positions, clicks alignment and leader buttons, presses Set, and then accepts or rejects
 * the dialog. The checks cover list order and text, the packed value each list item keeps,
 * skipping of unusable entries, the stop limit, and that one undo reverses an accept.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/dialogs/TabsDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Shared setup for most dialog tests; the dialog keeps a pointer to the editor, so the editor
// member must outlive it.
struct TTabsFixture {
  TRichEditPro editor;
  std::unique_ptr<TfrmTabs> dialog;
  TTabsFixture() {
    editor.SetText(QStringLiteral("a\tb\tc"));
    // With the undo stack emptied here, the later CanUndo checks can only see what the dialog
    // itself did.
    editor.ClearUndo();
    // Positions are typed in inches, and one inch stores as 72 points, as the checks below show.
    dialog = std::make_unique<TfrmTabs>(&editor, muInches);
    dialog->show();
  }
  // Buttons are looked up by their id in each button group, so alignment and leader values double
  // as button ids.
  void Enter(const QString &text, int alignment, int leader) {
    dialog->edPosition->setText(text);
    dialog->grpAlignment->button(alignment)->click();
    dialog->grpLeader->button(leader)->click();
    QTest::mouseClick(dialog->btnSet, Qt::LeftButton);
  }
  // Returns the list texts in display order, which is the order the dialog keeps them in.
  QStringList Shown() const {
    QStringList texts;
    for (int i = 0; i < dialog->lstTabs->count(); ++i)
      texts << dialog->lstTabs->item(i)->text();
    return texts;
  }
};

} // namespace

class TestTabsDialog : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // Entries typed out of order are listed and stored by position: 1 inch gives 72 points, and 2.5
  // inches gives 2.5 × 72 = 180 points.
  void stopsSortedByPositionListByText() {
    TTabsFixture f;
    f.Enter(QStringLiteral("2.5"), taRight, tlDots);
    f.Enter(QStringLiteral("1"), taLeft, tlNone);
    QCOMPARE(f.Shown(), (QStringList{QStringLiteral("1"), QStringLiteral("2.5")}));
    f.dialog->accept();
    TRxParaAttributes &p = f.editor.Paragraph();
    QCOMPARE(p.TabCount(), 2);
    QCOMPARE(p.Tab(0), 72.0);
    QCOMPARE(p.TabAlignment(0), int(taLeft));
    QCOMPARE(p.Tab(1), 180.0);
    QCOMPARE(p.TabAlignment(1), int(taRight));
    QCOMPARE(p.TabLeader(1), int(tlDots));
    // Accepting is one undo step: a single Undo removes both stops and leaves nothing more to
    // undo.
    f.editor.Undo();
    QCOMPARE(f.editor.Paragraph().TabCount(), 0);
    QVERIFY(!f.editor.CanUndo());
  }

  // Typing a position whose text is already listed replaces that entry's alignment and leader
  // instead of adding a row.
  void sameTextUpdatesItsEntry() {
    TTabsFixture f;
    f.Enter(QStringLiteral("1.5"), taLeft, tlNone);
    f.Enter(QStringLiteral("1.5"), taDecimal, tlUnderline);
    QCOMPARE(f.dialog->lstTabs->count(), 1);
    // The user role packs alignment plus leader × 65535; both ids are 3 here, as the checked
    // buttons below confirm.
    QCOMPARE(f.dialog->lstTabs->item(0)->data(Qt::UserRole).toInt(), 3 + 3 * 65535);
    f.dialog->lstTabs->setCurrentRow(0);
    // Moving alignment away from 3 first means only the item click can bring it back.
    f.dialog->grpAlignment->button(0)->click();
    // The click handler reloads both radio groups from the item's packed value.
    Q_EMIT f.dialog->lstTabs->itemClicked(f.dialog->lstTabs->item(0));
    QCOMPARE(f.dialog->grpAlignment->checkedId(), 3);
    QCOMPARE(f.dialog->grpLeader->checkedId(), 3);
  }

  // Stops already in the paragraph are listed in inches with two decimals: 90 / 72 = 1.25. The
  // default stop of 36 points shows as 0.5, and a value of 1 goes back as 72 points.
  void existingStopsShownWithTwoDecimals() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("x"));
    editor.Paragraph().SetTabStop(0, 90, taCenter, tlDashes);
    editor.SetDefaultTabStop(36);
    TfrmTabs dialog(&editor, muInches);
    QCOMPARE(dialog.lstTabs->item(0)->text(), QStringLiteral("1.25"));
    // The same packing applied to the center alignment and dashes leader given at setup.
    QCOMPARE(dialog.lstTabs->item(0)->data(Qt::UserRole).toInt(), 1 + 2 * 65535);
    QCOMPARE(dialog.edDefault->value(), 0.5);
    QCOMPARE(dialog.edDefault->suffix(), QStringLiteral("''"));
    dialog.edDefault->setValue(1);
    dialog.accept();
    QCOMPARE(editor.DefaultTabStop(), 72.0);
  }

  // Entries that are no position are left out of the count and of the stops.
  void entriesThatAreNoPositionSkipped_data() {
    QTest::addColumn<QString>("text");
    for (const char *bad : {"abc", "nan", "inf", "1e999", "-1", "100"})
      QTest::newRow(bad) << QString::fromLatin1(bad);
  }
  // Each row enters one unusable text after a good stop; only the 1-inch stop reaches the
  // paragraph.
  void entriesThatAreNoPositionSkipped() {
    QFETCH(QString, text);
    TTabsFixture f;
    f.Enter(QStringLiteral("1"), taLeft, tlNone);
    f.Enter(text, taLeft, tlNone);
    f.dialog->accept();
    QCOMPARE(f.editor.Paragraph().TabCount(), 1);
    QCOMPARE(f.editor.Paragraph().Tab(0), 72.0);
  }

  // Set and Clear start disabled while no position is typed. Clear removes the current row and
  // empties the position field, and Clear All empties the list.
  void setAndClearNeedAPosition() {
    TTabsFixture f;
    QVERIFY(!f.dialog->btnSet->isEnabled());
    QVERIFY(!f.dialog->btnClear->isEnabled());
    f.Enter(QStringLiteral("1"), taLeft, tlNone);
    f.Enter(QStringLiteral("2"), taLeft, tlNone);
    f.dialog->lstTabs->setCurrentRow(0);
    QTest::mouseClick(f.dialog->btnClear, Qt::LeftButton);
    QCOMPARE(f.Shown(), QStringList{QStringLiteral("2")});
    QVERIFY(f.dialog->edPosition->text().isEmpty());
    QTest::mouseClick(f.dialog->btnClearAll, Qt::LeftButton);
    QVERIFY(f.Shown().isEmpty());
  }

  // Forty distinct positions, 0.25 to 10.00 inches, are entered; both the list and the stored
  // stops stop at kMaxTabStops.
  void noThirtyThirdEntry() {
    TTabsFixture f;
    for (int i = 1; i <= 40; ++i)
      f.Enter(QString::number(i * 0.25, 'f', 2), taLeft, tlNone);
    QCOMPARE(f.dialog->lstTabs->count(), kMaxTabStops);
    f.dialog->accept();
    QCOMPARE(f.editor.Paragraph().TabCount(), kMaxTabStops);
  }

  // Rejecting writes nothing and leaves the undo stack empty.
  void cancelChangesNothing() {
    TTabsFixture f;
    f.Enter(QStringLiteral("1"), taLeft, tlNone);
    f.dialog->reject();
    QCOMPARE(f.editor.Paragraph().TabCount(), 0);
    QVERIFY(!f.editor.CanUndo());
  }
};

QTEST_MAIN(TestTabsDialog)
#include "tst_tabsdialog.moc"
