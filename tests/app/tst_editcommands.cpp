#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/MenuPath.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// The Edit menu's commands, reached the way a user reaches them: the items of
// the real menus and the keys typed into the document.
class TestEditCommands : public QObject {
  Q_OBJECT

  static void Choose(QMenu *menu, const char *name) {
    QAction *item = MenuItemNamed(menu, name);
    QVERIFY2(item, name);
    QVERIFY2(item->isEnabled(), name);
    item->trigger();
  }

  struct TShownForm {
    TMainForm form;
    TRichEditPro *editor = nullptr;
    QMenu *edit = nullptr;
    TShownForm() {
      form.show();
      // Without a window manager an X display may not activate the window;
      // keys are sent straight to the editor either way.
      if (!QTest::qWaitForWindowActive(&form) && !QTest::qWaitForWindowExposed(&form))
        qFatal("main window not shown");
      editor = form.ActiveDocument()->Editor();
      editor->setFocus();
      edit = form.Surface().editMenu;
    }
  };

private slots:
  void init() {
    Options() = TOptions();
    QGuiApplication::clipboard()->clear();
  }

  // The menu and the key cut the same way. The document window refuses only
  // typing into protected text: a cut takes it along, as a paste replaces it.
  void cutTakesProtectedText_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+X") << false;
    QTest::newRow("Edit > Cut") << true;
  }
  void cutTakesProtectedText() {
    QFETCH(bool, fromMenu);
    TShownForm f;
    QTest::keyClicks(f.editor, QStringLiteral("kept text"));
    f.editor->SetSelection(0, 4, false);
    f.editor->SelAttributes().SetProtected(true);
    f.editor->SetSelection(0, 9, false);
    if (fromMenu)
      Choose(f.edit, "EditCutCmd");
    else
      QTest::keyClick(f.editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.editor->Text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept text"));
  }

  // Every key the platform binds to a deletion (Ctrl+D and Ctrl+K as well as
  // Delete and Backspace on X11) asks before it removes protected text, and
  // what it removes is undone as a deletion.
  void deletionKeys_data() {
    QTest::addColumn<int>("standardKey");
    QTest::addColumn<int>("caret");
    QTest::newRow("Delete") << int(QKeySequence::Delete) << 0;
    QTest::newRow("Backspace") << int(QKeySequence::Backspace) << 4;
    QTest::newRow("DeleteEndOfWord") << int(QKeySequence::DeleteEndOfWord) << 0;
    QTest::newRow("DeleteStartOfWord") << int(QKeySequence::DeleteStartOfWord) << 4;
    QTest::newRow("DeleteEndOfLine") << int(QKeySequence::DeleteEndOfLine) << 0;
    QTest::newRow("DeleteCompleteLine") << int(QKeySequence::DeleteCompleteLine) << 2;
  }
  void deletionKeys() {
    QFETCH(int, standardKey);
    QFETCH(int, caret);
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey));
    if (bindings.isEmpty())
      QSKIP("no key for this on the platform");
    TShownForm f;
    for (const QKeySequence &keys : bindings) {
      const QKeyCombination key = keys[0];
      // A key that runs a command of the window never reaches the text.
      bool command = false;
      for (QAction *action : f.form.Commands().Commands())
        command |= action->isEnabled() && action->shortcut() == QKeySequence(key);
      if (command)
        continue;
      for (const bool locked : {true, false}) {
        f.editor->Clear();
        f.editor->SetText(QStringLiteral("lock"));
        f.editor->SetSelection(0, 4, false);
        f.editor->SelAttributes().SetProtected(locked);
        f.editor->SetSelection(caret, caret, false);
        f.editor->ClearUndo();
        QTest::keyClick(f.editor, key.key(), key.keyboardModifiers());
        QVERIFY2((f.editor->Text() == QStringLiteral("lock")) == locked, qPrintable(keys.toString()));
      }
      QCOMPARE(MenuItemNamed(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Delete"));
    }
  }

  // What a menu Cut did is named on the Undo item, and undone by it.
  void menuCutIsUndoneAsCut() {
    TShownForm f;
    QTest::keyClicks(f.editor, QStringLiteral("one two"));
    f.editor->SetSelection(3, 7, false);
    Choose(f.edit, "EditCutCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" two"));
    QCOMPARE(MenuItemNamed(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Cut"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one two"));
    QCOMPARE(MenuItemNamed(f.edit, "EditRedoCmd")->text(), QStringLiteral("&Redo Cut"));
  }

  // Undo from the menu reaches no further back than the undo limit.
  void menuUndoKeepsToUndoLimit() {
    TShownForm f;
    f.editor->SetUndoLimit(1);
    f.editor->InsertTextAtCaret(QStringLiteral("one"));
    f.editor->InsertTextAtCaret(QStringLiteral(" two"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
    QVERIFY(!MenuItemNamed(f.edit, "EditUndoCmd")->isEnabled());
    f.form.Commands().Command(QStringLiteral("EditUndoCmd"))->trigger();
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
  }

  // A step of no known kind (here a formatting change) is offered as plain "Undo".
  void undoItemOfUnknownStepHasPlainCaption() {
    TShownForm f;
    QTest::keyClicks(f.editor, QStringLiteral("word"));
    QTest::keyClick(f.editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.editor, Qt::Key_B, Qt::ControlModifier);
    QAction *undo = MenuItemNamed(f.edit, "EditUndoCmd");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(MenuItemNamed(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Typing"));
    QCOMPARE(MenuItemNamed(f.edit, "EditRedoCmd")->text(), QStringLiteral("&Redo"));
  }

  // Rich text on the clipboard goes in as its plain text, in the format at the caret.
  void pasteUnformatted_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+Alt+V") << false;
    QTest::newRow("Edit > Paste Unformatted") << true;
  }
  void pasteUnformatted() {
    QFETCH(bool, fromMenu);
    TShownForm f;
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b> <i>italic</i>"));
    data->setText(QStringLiteral("bold italic"));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClicks(f.editor, QStringLiteral("x "));
    if (fromMenu)
      Choose(f.edit, "EditPasteUnformattedCmd");
    else
      // With Ctrl held the key types a control code, as a keyboard sends it.
      QTest::sendKeyEvent(QTest::Click, f.editor, Qt::Key_V, QStringLiteral("\x16"),
                          Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.editor->Text(), QStringLiteral("x bold italic"));
    f.editor->SetSelection(2, 13, false);
    QCOMPARE(f.editor->SelAttributes().Style(), 0);
    QCOMPARE(MenuItemNamed(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Paste"));
  }

  // The editor's context menu is the document popup, whose items are the commands above.
  void contextMenuIsDocumentPopup() {
    TShownForm f;
    QPointer<QWidget> shown;
    // Closes whatever popup appears, even one that runs its own loop.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&shown] {
      if (QWidget *popup = QApplication::activePopupWidget()) {
        shown = popup;
        popup->close();
      }
    });
    closer.start(20);
    QWidget *viewport = f.editor->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(viewport, &event);
    QTRY_VERIFY(shown);
    QCOMPARE(shown.data(), static_cast<QWidget *>(f.form.Surface().documentPopup));
  }
};

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
