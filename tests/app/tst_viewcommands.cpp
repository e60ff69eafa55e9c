/*
 * Tests the View menu items, keyboard shortcuts, status panels and the Options dialog on a real
 * TMainForm, then checks the options, editor state, widget visibility and screenshots that result.
 * Show displays the form, waits until it is active and focuses the editor, so key clicks reach it.
 * Tabs finds the document tab widget by type. init deletes the settings file and resets Options
 * before each test, and fullScreen saves its tab setting before it builds the form. Modal dialogs
 * are answered by ModalScript steps, which are queued before the action that opens the dialog.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/window/StatusPanels.h"
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialog.h"
#include "settings/dialog/pages/TabsPage.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

// What the View menu and the window's own keys show and hide, worked through
// the real menus, keys, panels and the Options dialog.
class TestViewCommands : public QObject {
  Q_OBJECT

  static QTabWidget *Tabs(TMainForm &form) { return form.findChild<QTabWidget *>(); }
  // Waiting for activation matters because every key-driven test sends its keys to the focused
  // editor.
  static void Show(TMainForm &form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ActiveDocument()->Editor()->setFocus();
  }

private slots:
  // Each test starts from default options, with no stored settings file.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // The menu item and the key show or hide the marks in every document at once.
  void nonprintingSymbols_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("View > Nonprinting Symbols") << true;
    QTest::newRow("Ctrl+Shift+8") << false;
  }
  void nonprintingSymbols() {
    QFETCH(bool, fromMenu);
    TMainForm form;
    // A second document makes the all-documents checks cover more than one editor; lineNumbers
    // expects exactly two.
    form.Documents().NewUntitled();
    Show(form);
    QMenu *view = form.Surface().viewMenu;
    // The first toggle must show the symbols and the second hide them, which relies on the reset
    // options starting with them hidden.
    for (const bool shown : {true, false}) {
      if (fromMenu) {
        QAction *item = MenuItemNamed(view, "EditNonprintingSymbols");
        QVERIFY(item->isEnabled());
        item->trigger();
      } else {
        // The shortcut goes to the editor with both modifiers, as a user would type it.
        QTest::keyClick(form.ActiveDocument()->Editor(), Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
      }
      QCOMPARE(Options().ShowSpecialSymbols, shown);
      for (TDocumentForm *doc : form.Documents().Documents())
        QCOMPARE(doc->Editor()->ShowNonprintingSymbols(), shown);
      // The menu check mark must follow the option after each toggle.
      QCOMPARE(MenuItemNamed(view, "EditNonprintingSymbols")->isChecked(), shown);
    }
  }

  // Line Numbers shows or hides the numbered strip of every document at once.
  void lineNumbers_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("View > Line Numbers") << true;
    QTest::newRow("Ctrl+Shift+N") << false;
  }
  void lineNumbers() {
    QFETCH(bool, fromMenu);
    TMainForm form;
    form.Documents().NewUntitled();
    Show(form);
    QMenu *view = form.Surface().viewMenu;
    for (const bool shown : {true, false}) {
      if (fromMenu)
        MenuItemNamed(view, "EditLineNumbers")->trigger();
      else
        QTest::keyClick(form.ActiveDocument()->Editor(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Options().ShowLineNumbers, shown);
      // Toggling must not add or close documents.
      QCOMPARE(form.Documents().Documents().size(), 2);
      for (TDocumentForm *doc : form.Documents().Documents()) {
        QCOMPARE(doc->Editor()->ShowLineNumbers(), shown);
        // The gutter widget is hidden or shown together with the editor's own flag.
        QCOMPARE(!doc->Gutter()->isHidden(), shown);
      }
      QCOMPARE(MenuItemNamed(view, "EditLineNumbers")->isChecked(), shown);
    }
  }

  // Insert switches to overwriting and back; panel 7 follows, and a double click
  // on it works as the key.
  void insertKeySwitchesTypingMode() {
    TMainForm form;
    Show(form);
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    TStatusPanels *panels = form.Surface().statusPanels;
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // Home puts the caret at 0, so overwrite mode turns "abc" into "Xbc"; after switching back, Y
    // is inserted at 1, giving "XYbc".
    QTest::keyClick(editor, Qt::Key_Home);
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Insert"));
    QTest::keyClick(editor, Qt::Key_Insert);
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Overwrite"));
    QTest::keyClicks(editor, QStringLiteral("X"));
    QCOMPARE(editor->Text(), QStringLiteral("Xbc"));
    QTest::keyClick(editor, Qt::Key_Insert);
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Insert"));
    QTest::keyClicks(editor, QStringLiteral("Y"));
    QCOMPARE(editor->Text(), QStringLiteral("XYbc"));
    // The double click toggles again, from insert to overwrite, as the Insert key would; both the
    // panel text and the editor's overwriteMode are checked.
    QTest::mouseDClick(panels->PanelWidget(TStatusPanels::TypingMode), Qt::LeftButton);
    QCOMPARE(panels->PanelText(TStatusPanels::TypingMode), QStringLiteral("Overwrite"));
    QVERIFY(editor->overwriteMode());
  }

  // F11 leaves only the text: no menu bar, bars, status bar or tabs; F11 again
  // brings back what was there, the tab strip's single-tab mode included.
  void fullScreen_data() {
    QTest::addColumn<int>("documents");
    QTest::addColumn<bool>("hideSingleTab");
    QTest::addColumn<bool>("tabsAfter");
    QTest::newRow("two documents") << 2 << false << true;
    QTest::newRow("one document, tab hidden when single") << 1 << true << false;
  }
  void fullScreen() {
    QFETCH(int, documents);
    QFETCH(bool, hideSingleTab);
    QFETCH(bool, tabsAfter);
    // TabBar 1 is the single-tab auto-hide mode, as the later tabBarAutoHide comparison shows. It
    // is saved before the form is constructed.
    Options().TabBar = hideSingleTab ? 1 : 0;
    QVERIFY(SaveOptions());
    TMainForm form;
    for (int i = 1; i < documents; ++i)
      form.Documents().NewUntitled();
    Show(form);
    QTabBar *tabs = Tabs(form)->tabBar();
    const TCommandSurface &s = form.Surface();
    // Precondition: with two documents the tab strip shows, while with one document and auto-hide
    // it does not.
    QCOMPARE(tabs->isVisible(), tabsAfter);
    QTest::keyClick(form.ActiveDocument()->Editor(), Qt::Key_F11);
    QVERIFY(form.Commands().Command(QStringLiteral("EditFullScreen"))->isChecked());
    QVERIFY(s.menuBar->isHidden());
    QVERIFY(tabs->isHidden());
    QVERIFY(s.statusPanels->isHidden());
    QVERIFY(s.standardBar->isHidden());
    // In full screen only the dedicated fullScreenBar and the editor remain visible.
    QVERIFY(s.fullScreenBar->isVisible());
    QVERIFY(form.ActiveDocument()->Editor()->isVisible());
    QTest::keyClick(form.ActiveDocument()->Editor(), Qt::Key_F11);
    QVERIFY(s.menuBar->isVisible());
    QVERIFY(s.statusPanels->isVisible());
    QVERIFY(s.standardBar->isVisible());
    QCOMPARE(tabs->isVisible(), tabsAfter);
    // After leaving full screen, auto-hide is as before; in the one-document row the tabs stay
    // hidden.
    QCOMPARE(Tabs(form)->tabBarAutoHide(), hideSingleTab);
  }

  // Esc in a document leaves full screen first; otherwise it does what the
  // setting says.
  void escapeKey_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("escAction");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<bool>("minimizedAfter");
    // By the row names, escAction 0 does nothing, 1 exits and 2 minimises. The full-screen row
    // keeps the window open even though it is set to exit.
    QTest::newRow("full screen, set to exit") << true << 1 << true << false;
    QTest::newRow("nothing") << false << 0 << true << false;
    QTest::newRow("exit") << false << 1 << false << false;
    QTest::newRow("minimise") << false << 2 << true << true;
  }
  void escapeKey() {
    QFETCH(bool, fullScreen);
    QFETCH(int, escAction);
    QFETCH(bool, visibleAfter);
    QFETCH(bool, minimizedAfter);
    TMainForm form;
    Show(form);
    // Only the in-memory option is set, after the form is shown, so the key handling must read it
    // when Esc is pressed.
    Options().EscAction = escAction;
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    if (fullScreen)
      QTest::keyClick(editor, Qt::Key_F11);
    QTest::keyClick(editor, Qt::Key_Escape);
    // isVisibleTo checks the menu bar relative to the form, which still holds after the form has
    // been hidden or minimised.
    QVERIFY(form.Surface().menuBar->isVisibleTo(&form));
    QVERIFY(!form.Commands().Command(QStringLiteral("EditFullScreen"))->isChecked());
    // QTRY polls, because hiding or minimising may take effect only after further events.
    QTRY_COMPARE(form.isVisible(), visibleAfter);
    QTRY_COMPARE(form.isMinimized(), minimizedAfter);
  }

  // Options > Tabs "Display the tab bar at the bottom" moves the document tabs
  // below the text.
  void tabBarAtBottomFromOptions() {
    TMainForm form;
    form.Documents().NewUntitled();
    Show(form);
    QTabWidget *tabs = Tabs(form);
    // Where the tabs and the text sit within the tab widget.
    const auto barTop = [tabs] { return tabs->tabBar()->mapTo(tabs, QPoint(0, 0)).y(); };
    const auto textTop = [tabs] { return tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y(); };
    QVERIFY(barTop() < textTop());
    ModalScript script;
    // The step selects the Tabs page by clicking its tree node, ticks the checkbox with Space
    // after focusing it, and presses OK.
    script.then([](QWidget *w) {
      auto *dialog = qobject_cast<TfrmOptions *>(w);
      QVERIFY(dialog);
      QTreeWidget *tree = dialog->PageNode(pgTabs)->treeWidget();
      const QRect node = tree->visualItemRect(dialog->PageNode(pgTabs));
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
      QCOMPARE(dialog->CurrentPage(), int(pgTabs));
      QCheckBox *atBottom = dialog->Page<TTabsPage>()->chkTabPosition;
      atBottom->setFocus();
      QTest::keyClick(atBottom, Qt::Key_Space);
      QVERIFY(atBottom->isChecked());
      QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    // F6 opens the Options dialog, which the queued step then handles.
    QTest::keyClick(form.ActiveDocument()->Editor(), Qt::Key_F6);
    QVERIFY(script.waitFinished());
    QVERIFY(script.unexpected.isEmpty());
    QVERIFY(Options().TabPosition);
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    // The bar's top must lie at or below the text's last row (textTop + height - 1). QTRY allows
    // for a relayout after the dialog closes.
    QTRY_VERIFY(barTop() > textTop() + tabs->currentWidget()->height() - 1);
  }

  // The selection stays in sight while a palette or another window has the focus.
  void selectionDrawnWithoutFocus_data() {
    QTest::addColumn<bool>("palette");
    QTest::newRow("colour palette open") << true;
    QTest::newRow("dialog active") << false;
  }
  void selectionDrawnWithoutFocus() {
    QFETCH(bool, palette);
    TMainForm form;
    Show(form);
    TRichEditPro *editor = form.ActiveDocument()->Editor();
    QTest::keyClicks(editor, QStringLiteral("a selected line of text"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The Active highlight colour is used, so the test passes only if the unfocused editor still
    // paints its selection in that exact colour.
    const QColor highlight = editor->palette().color(QPalette::Active, QPalette::Highlight);
    // The dialog is parented to the form and built in both rows, but it is shown only in the
    // dialog row.
    QDialog dialog(&form);
    QMenu *colours = form.Surface().fontColorPalette;
    if (palette) {
      colours->popup(form.mapToGlobal(QPoint(50, 50)));
      QVERIFY(QTest::qWaitForWindowExposed(colours));
    } else {
      auto *edit = new QLineEdit(&dialog);
      (new QVBoxLayout(&dialog))->addWidget(edit);
      dialog.show();
      dialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      edit->setFocus();
      // The check waits until the focus has actually left the editor before the screenshot is
      // taken.
      QTRY_VERIFY(!editor->hasFocus());
    }
    const QImage shot = editor->viewport()->grab().toImage();
    // The palette is closed after the grab, so the screenshot is taken with it open.
    colours->hide();
    int highlighted = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        highlighted += shot.pixelColor(x, y) == highlight;
    // More than 50 pixels in the exact highlight colour count as a visible selection.
    QVERIFY2(highlighted > 50, qPrintable(QString::number(highlighted)));
  }

  // A first start, with no place stored, centres the window on the screen's
  // free area, whatever size the window's bars make it.
  void firstWindowCentred() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect free = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    // The expected size is 640x525 scaled by logical DPI over 96. At 120 DPI that is 800x656,
    // because QSize rounds 656.25.
    QCOMPARE(form.size(), QSize(640, 525) * (form.logicalDpiY() / 96.0));
    // Placed before it has a frame, the window is off by its frame's width at most.
    const int slack = (frame.width() - form.width()) / 2 + 1;
    QVERIFY2(qAbs(frame.center().x() - free.center().x()) <= slack,
             qPrintable(QStringLiteral("%1 wide at x = %2").arg(frame.width()).arg(frame.x())));
    QVERIFY(qAbs(frame.center().y() - free.center().y()) <= slack);
  }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestViewCommands)
#include "tst_viewcommands.moc"
