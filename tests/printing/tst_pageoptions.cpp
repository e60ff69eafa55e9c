/*
 * Opens the page-options dialog on a TPageModel, works its widgets as a user would, and checks
 * what it writes back. editsTheModel uses a shown dialog and reads the result through Apply on a
 * copy of the model. cancelChangesNothing runs the modal ExecutePageOptions and closes it with
 * Escape from a timer.
 */
#include "printing/ui/PageOptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TestPageOptions : public QObject {
  Q_OBJECT
private slots:
  void editsTheModel();
  void cancelChangesNothing();
};

void TestPageOptions::editsTheModel() {
  TPageModel model;
  model.Header = QStringLiteral("a|b");
  model.Footer = QStringLiteral("x|y|z|extra");
  TfrmPageOptions dialog(model);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTreeWidget *rows = dialog.Locations();
  QCOMPARE(rows->topLevelItemCount(), 6);
  QCOMPARE(rows->topLevelItem(0)->text(0), QStringLiteral("Left header"));
  QCOMPARE(rows->topLevelItem(5)->text(0), QStringLiteral("Right footer"));
  // Header "a|b" has only two parts, so the right header row is empty, and the fourth footer part
  // "extra" gets no row at all.
  QCOMPARE(rows->topLevelItem(2)->text(1), QString());
  QCOMPARE(rows->topLevelItem(5)->text(1), QStringLiteral("z"));
  QCOMPARE(dialog.FormatCombo()->currentText(), QStringLiteral("a"));

  // Choose "Center header" and type its format; "|" is refused.
  rows->setFocus();
  QTest::keyClick(rows, Qt::Key_Down);
  // Down moves from the first row to Center header, and the format box follows the current row.
  QCOMPARE(dialog.FormatCombo()->currentText(), QStringLiteral("b"));
  QLineEdit *edit = dialog.FormatCombo()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("Page {$PAGE}|"));
  QCOMPARE(rows->topLevelItem(1)->text(1), QStringLiteral("Page {$PAGE}"));

  for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
    if (box->text() == QStringLiteral("Suppress hea&der on first page") ||
        box->text() == QStringLiteral("&Left"))
      box->setChecked(true);
  }
  dialog.findChild<QSpinBox *>()->setValue(5);
  TPageModel result = model;
  dialog.Apply(result);
  // The three header rows are joined with "|" even when the last one is empty, and the footer is
  // rebuilt without "extra".
  QCOMPARE(result.Header, QStringLiteral("a|Page {$PAGE}|"));
  QCOMPARE(result.HeaderFormat, QStringLiteral("<|^|>"));
  QCOMPARE(result.Footer, QStringLiteral("x|y|z"));
  QVERIFY(!result.FirstPageHeader);
  QVERIFY(result.FirstPageFooter);
  // The spin box value 5 is stored as offset 4.
  QCOMPARE(result.PageNumberOffset, 4);
  QCOMPARE(result.PageBorders, int(pbLeft));
}

void TestPageOptions::cancelChangesNothing() {
  TPageModel model;
  model.Header = QStringLiteral("keep");
  // The zero-delay timer fires inside the modal loop that ExecutePageOptions starts, so the lambda
  // finds the dialog as the active modal widget.
  QTimer::singleShot(0, [] {
    QWidget *w = QApplication::activeModalWidget();
    if (auto *d = qobject_cast<TfrmPageOptions *>(w)) {
      d->FormatCombo()->setEditText(QStringLiteral("changed"));
      QTest::keyClick(d, Qt::Key_Escape);
    }
  });
  // Escape cancels the dialog: the call returns false, and the typed "changed" never reaches the
  // model.
  QVERIFY(!ExecutePageOptions(model, nullptr));
  QCOMPARE(model.Header, QStringLiteral("keep"));
}

QTEST_MAIN(TestPageOptions)
#include "tst_pageoptions.moc"
