#include "app/CommandTable.h"
#include "app/DocumentForm.h"
#include "app/MainForm.h"
#include "editor/RichEditPro.h"
#include "settings/Options.h"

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

  // The item of a menu of the menu bar, brought up to date as when the menu opens.
  static QAction *Item(QMenu *menu, const char *name) {
    Q_EMIT menu->aboutToShow();
    for (QAction *action : menu->actions())
      if (action->objectName() == QLatin1String(name))
        return action;
    return nullptr;
  }
  static void Choose(QMenu *menu, const char *name) {
    QAction *item = Item(menu, name);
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
      if (!QTest::qWaitForWindowActive(&form))
        qFatal("main window not active");
      editor = form.ActiveDocument->Editor();
      editor->setFocus();
      edit = form.Surface().editMenu;
    }
  };

private slots:
  void init() {
    Options() = TOptions();
    QGuiApplication::clipboard()->clear();
  }

  // The menu and the key cut the same way: protected text stays where it is.
  void cutLeavesProtectedText_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+X") << false;
    QTest::newRow("Edit > Cut") << true;
  }
  void cutLeavesProtectedText() {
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
    QCOMPARE(f.editor->Text(), QStringLiteral("kept text"));
  }

  // What a menu Cut did is named on the Undo item, and undone by it.
  void menuCutIsUndoneAsCut() {
    TShownForm f;
    QTest::keyClicks(f.editor, QStringLiteral("one two"));
    f.editor->SetSelection(3, 7, false);
    Choose(f.edit, "EditCutCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" two"));
    QCOMPARE(Item(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Cut"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one two"));
    QCOMPARE(Item(f.edit, "EditRedoCmd")->text(), QStringLiteral("&Redo Cut"));
  }

  // Undo from the menu reaches no further back than the undo limit.
  void menuUndoKeepsToUndoLimit() {
    TShownForm f;
    f.editor->SetUndoLimit(1);
    f.editor->InsertTextAtCaret(QStringLiteral("one"));
    f.editor->InsertTextAtCaret(QStringLiteral(" two"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
    QVERIFY(!Item(f.edit, "EditUndoCmd")->isEnabled());
    f.form.Commands().Command(QStringLiteral("EditUndoCmd"))->trigger();
    QCOMPARE(f.editor->Text(), QStringLiteral("one"));
  }

  // A step of no known kind (here a formatting change) is offered as plain "Undo".
  void undoItemOfUnknownStepHasPlainCaption() {
    TShownForm f;
    QTest::keyClicks(f.editor, QStringLiteral("word"));
    QTest::keyClick(f.editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.editor, Qt::Key_B, Qt::ControlModifier);
    QAction *undo = Item(f.edit, "EditUndoCmd");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    Choose(f.edit, "EditUndoCmd");
    QCOMPARE(Item(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Typing"));
    QCOMPARE(Item(f.edit, "EditRedoCmd")->text(), QStringLiteral("&Redo"));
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
    QCOMPARE(Item(f.edit, "EditUndoCmd")->text(), QStringLiteral("&Undo Paste"));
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
