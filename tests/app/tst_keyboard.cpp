/*
 * Tests TypesAltGrCharacter, which judges from a key event's modifiers and text whether Ctrl+Alt
 * or AltGr types a character instead of running a shortcut. It also checks that the main window
 * acts on that choice. Other tests check which page of the options dialog several commands open,
 * including the toolbar popup's Customize item, whose page depends on the bar it was prepared for.
 * PageOpenedBy reads the page from inside the modal dialog's own event loop and then closes the
 * dialog.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuToolbarPopup.h"
#include "app/documents/DocumentForm.h"
#include "app/window/AltGrKeys.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/dialog/OptionsDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

// Keys typed with AltGr, and the menu commands that open the options dialog on a fixed page.
class TestKeyboard : public QObject {
  Q_OBJECT

  // Runs a command and reports the page the options dialog opened on (-1: none opened).
  static int PageOpenedBy(QAction *command) {
    // The zero-delay timer is queued before trigger. When the command runs the dialog modally, the
    // timer fires inside the dialog's loop, records the page and rejects the dialog so trigger can
    // return. page stays -1 if no TfrmOptions is the active modal widget.
    int page = -1;
    QTimer::singleShot(0, [&page] {
      if (auto *dialog = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget())) {
        page = dialog->CurrentPage();
        dialog->reject();
      }
    });
    command->trigger();
    return page;
  }

private slots:
  // Only printable text with AltGr or Ctrl+Alt counts as typing. A control code such as \x17, an
  // empty text, Ctrl alone or no modifier does not.
  void altGrCharacter_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("types");
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("AltGr letter") << int(Qt::GroupSwitchModifier) << QStringLiteral("ł") << true;
    QTest::newRow("Ctrl+Alt with a layout character") << ctrlAlt << QStringLiteral("€") << true;
    QTest::newRow("Ctrl+Alt+W, control code") << ctrlAlt << QStringLiteral("\x17") << false;
    QTest::newRow("Ctrl+Alt+F3, no text") << ctrlAlt << QString() << false;
    QTest::newRow("Ctrl alone") << int(Qt::ControlModifier) << QStringLiteral("c") << false;
    QTest::newRow("plain letter") << 0 << QStringLiteral("v") << false;
  }
  void altGrCharacter() {
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, types);
    // Every row uses Key_W in a ShortcutOverride event, the event that decides whether a shortcut
    // fires, so only the modifiers and the text vary.
    const QKeyEvent event(QEvent::ShortcutOverride, Qt::Key_W, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(TypesAltGrCharacter(event), types);
  }

  // Ctrl+Alt+W toggles word wrap, but the same keys typing a layout's AltGr
  // character put the character into the text and leave the wrap alone.
  void altGrTypesInsteadOfRunningCommand() {
    // Wrap starts at 1, so that a toggle shows as 0.
    Options().Wrap = 1;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    editor->setFocus();
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_W, QStringLiteral("ẅ"), ctrlAlt);
    QCOMPARE(editor->Text(), QStringLiteral("ẅ"));
    QCOMPARE(Options().Wrap, 1);

    // The same keys with the control code \x17 as text run the command: wrap goes to 0 and the
    // text stays as it was.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_W, QStringLiteral("\x17"), ctrlAlt);
    QCOMPARE(Options().Wrap, 0);
    QCOMPARE(editor->Text(), QStringLiteral("ẅ"));
  }

  void commandsOpenFixedPages_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("page");
    // Each row pairs a command name from the command table with the options page it must open.
    QTest::newRow("View > Toolbars > Customize") << "tbiCustomize2" << int(pgToolbars);
    QTest::newRow("Themes") << "EditThemes" << int(pgThemes);
    QTest::newRow("Spelling options") << "ToolsSpellOptions" << int(pgSpelling);
    QTest::newRow("Clipboard options") << "ToolsClipOptions" << int(pgClipboardManager);
    QTest::newRow("Security") << "FileSecurity" << int(pgSecurity);
  }
  void commandsOpenFixedPages() {
    QFETCH(QString, command);
    QFETCH(int, page);
    TMainForm form;
    form.show();
    QCOMPARE(PageOpenedBy(form.Commands().Command(command)), page);
  }

  // Customize on the toolbar popup: the status bar's page when opened on the status bar.
  void customizeFromPopup() {
    TMainForm form;
    form.show();
    const TCommandSurface &s = form.Surface();
    QAction *customize = form.Commands().Command(QStringLiteral("tbiCustomize"));
    // Prepared for the status panels, Customize opens the status bar page; prepared for the format
    // bar, the toolbars page; prepared for the form itself, it is disabled.
    PrepareToolbarPopup(form.Commands(), s.toolbarPopup, s.statusPanels);
    QVERIFY(customize->isEnabled());
    QCOMPARE(PageOpenedBy(customize), int(pgStatusBar));
    PrepareToolbarPopup(form.Commands(), s.toolbarPopup, s.formatBar);
    QCOMPARE(PageOpenedBy(customize), int(pgToolbars));
    PrepareToolbarPopup(form.Commands(), s.toolbarPopup, &form);
    QVERIFY(!customize->isEnabled());
  }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
