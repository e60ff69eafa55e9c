/*
 * Drives the Convert menu, the Shift+F3 change-case key and the Ctrl+Shift+T line-sorting dialog
 * through a shown main window, and checks the editor text each leaves behind. Menu items are found
 * and chosen by their captions along a path from the menu bar. The modal dialog is answered by a
 * ModalScript that is set up before the key that opens it.
 */
#include "app/documents/DocumentForm.h"
#include "commands/sort/LineSortDialog.h"
#include "editor/control/RichEditPro.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownMainWindow.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

// The Convert menu, the Change Case key and Line Sorting as a user reaches
// them in the main window.
class TestConvertFlows : public QObject {
  Q_OBJECT
private slots:
  void convertMenuFollowsTheSelection() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("hello world"));
    editor->SetSelection(0, 0, false);
    // The item is only looked up, not chosen, so its enabled state can be read while the selection
    // is empty.
    QAction *upper = MenuItem(w.form.menuBar(), {"Convert", "To Uppercase"});
    QVERIFY(upper);
    QVERIFY(!upper->isEnabled());
    editor->SetSelection(0, 5, false);
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Convert", "To Uppercase"}));
    QCOMPARE(editor->Text(), QStringLiteral("HELLO world"));
    // ROT-13 acts on the selection left by the uppercase step, which still covers the first five
    // characters: HELLO becomes URYYB.
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"Convert", "ROT-13"}));
    QCOMPARE(editor->Text(), QStringLiteral("URYYB world"));
  }

  void changeCaseKeyCyclesTheWordAtTheCaret() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    editor->SetText(QStringLiteral("say Hello now"));
    // Offset 6 lies inside Hello, with nothing selected. The key works on the word around the
    // caret, turning Hello into HELLO and then hello, and leaves the caret at 6.
    editor->SetSelection(6, 6, false);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editor->Text(), QStringLiteral("say HELLO now"));
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editor->Text(), QStringLiteral("say hello now"));
    QCOMPARE(editor->GetSelection(), (TCharRange{6, 6}));
  }

  void lineSortingOfTheWholeDocument() {
    TShownMainWindow w;
    TRichEditPro *editor = w.form.ActiveDocument()->Editor();
    // The lines are separated by carriage returns. Sorting drops the empty line between apple and
    // fig, so three lines are left, and the caret goes to the start.
    editor->SetText(QStringLiteral("pear\rapple\r\rfig"));
    editor->SetSelection(4, 4, false);
    editor->setFocus();
    ModalScript script;
    // The script is queued before the key press because the dialog opens as a modal window while
    // that key is being handled.
    script.then([](QWidget *dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Line Sorting"));
      auto *form = qobject_cast<TfrmLineSorting *>(dialog);
      QVERIFY(form);
      QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(editor->Text(), QStringLiteral("apple\rfig\rpear"));
    QCOMPARE(editor->GetSelection(), (TCharRange{0, 0}));
  }
};

QTEST_MAIN(TestConvertFlows)
#include "tst_convertflows.moc"
