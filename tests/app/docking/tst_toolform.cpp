/*
 * These tests drive tool windows through a dock manager. A test tool is registered under the
 * Snippets name, opened by name, and moved between floating, the left and right side panels and a
 * central tab strip. Each move is checked against the Snippets record in Options, whose DockHost
 * these tests read as 0 floating, 1 left, 2 right and 3 the strip. init resets settings and
 * registers the factory before each test, and cleanup removes it again. The last test uses the
 * full main form to reach the same moves through the side panel's context menu.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockManager.h"
#include "app/docking/SidePanel.h"
#include "app/docking/ToolForm.h"
#include "app/docking/ToolRegistry.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A tool made for the tests: the frame with one line edit inside.
class TestTool : public TToolForm {
  Q_OBJECT

public:
  // The line edit is laid out in Body(), the frame's content widget, so it has a focus target for
  // the Escape key test.
  TestTool() : TToolForm(QStringLiteral("Snippets"), TDockKind::Snippets, QStringLiteral("Test Tool")) {
    auto *layout = new QVBoxLayout(Body());
    edit = new QLineEdit;
    layout->addWidget(edit);
  }
  QLineEdit *edit;
};

// Members are built in declaration order, so the window exists before the manager gets its
// address. The manager's area becomes the central widget, and the 500 by 500 geometry gives the
// panels room.
struct Frame {
  QMainWindow window;
  QTabWidget *strip = new QTabWidget;
  TDockManager *m;
  Frame() : m(new TDockManager(&window, strip)) {
    window.setCentralWidget(m->CentralArea());
    window.setGeometry(0, 0, 500, 500);
  }
};

// Compares the visible text exactly and returns the first matching action, or nullptr when none
// matches.
QAction *find(QMenu *menu, const QString &text) {
  for (QAction *a : menu->actions())
    if (a->text() == text)
      return a;
  return nullptr;
}

// Opens the side panel's popup the way a right click does.
QMenu *openPopup(TMainForm &w, QTabWidget *panel) {
  const QPoint pos(5, 5);
  // A QContextMenuEvent carries both a local and a global position; the global one is mapped from
  // the panel so the menu opens over it.
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, panel->mapToGlobal(pos));
  QApplication::sendEvent(panel, &event);
  QMenu *popup = w.Surface().sidePanelPopup;
  // Returning nullptr when the popup did not show makes the caller's QVERIFY fail rather than work
  // with a hidden menu.
  return popup->isVisible() ? popup : nullptr;
}
} // namespace

class TestToolForm : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init() {
    // Each test starts from default options with no settings file, so records written by one test
    // cannot steer the next.
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    RegisterToolFactory(QStringLiteral("Snippets"), [] { return new TestTool; });
  }
  // Registering an empty factory undoes the registration, so the TestTool factory does not outlive
  // the test.
  void cleanup() { RegisterToolFactory(QStringLiteral("Snippets"), {}); }

  void frameDocksUndocksAndKeepsItsRecord() {
    Frame f;
    f.window.show();
    // Active with dock host 1: opening puts the tool into the left panel and opens that panel.
    Options().Windows.Snippets = {true, 1, false};
    auto *tool = qobject_cast<TestTool *>(OpenToolWindow(*f.m, QStringLiteral("Snippets")));
    QVERIFY(tool);
    QCOMPARE(f.m->StripOf(tool), f.m->LeftPanel()->Tabs());
    QVERIFY(f.m->LeftPanel()->IsOpen());
    QCOMPARE(f.m->LeftPanel()->Tabs()->tabText(0), QStringLiteral("Test Tool"));
    QCOMPARE(FindToolWindow(*f.m, QStringLiteral("Snippets")), tool);
    // Opening again brings the same window.
    QCOMPARE(OpenToolWindow(*f.m, QStringLiteral("Snippets")), tool);

    QMenu *docking = tool->DockingMenu();
    QAction *dock = find(docking, QStringLiteral("Undock"));
    QVERIFY(dock);
    QCOMPARE(dock->statusTip(), QStringLiteral("Undock this window"));
    QAction *dockable = find(docking, QStringLiteral("Dockable"));
    QVERIFY(dockable && dockable->isChecked());

    // Undocking floats the tool, records host 0, renames the action to Dock with matching tips,
    // and closes the left panel, which is now empty.
    dock->trigger();
    QVERIFY(tool->isWindow());
    QCOMPARE(Options().Windows.Snippets.DockHost, 0);
    QCOMPARE(dock->text(), QStringLiteral("Dock"));
    QCOMPARE(dock->toolTip(), QStringLiteral("Dock this window"));
    QVERIFY(!f.m->LeftPanel()->IsOpen());

    dock->trigger(); // a floating tool docks into the left panel
    QCOMPARE(f.m->StripOf(tool), f.m->LeftPanel()->Tabs());
    QCOMPARE(Options().Windows.Snippets.DockHost, 1);

    // Docking by strip updates the record as well: 2 for the right panel, 3 for the central strip.
    f.m->DockIntoStrip(tool, f.m->RightPanel()->Tabs());
    QCOMPARE(Options().Windows.Snippets.DockHost, 2);
    f.m->DockIntoStrip(tool, f.strip);
    QCOMPARE(Options().Windows.Snippets.DockHost, 3);

    // The Dockable action changes both the stored flag and the tool's own state.
    dockable->trigger();
    QVERIFY(!Options().Windows.Snippets.Dockable);
    QVERIFY(!tool->Dockable());
  }

  void escAndCloseButtonCloseTheTool() {
    Frame f;
    f.window.show();
    // The window must be active for the key click to reach the focused line edit.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    Options().Windows.Snippets = {true, 2, false};
    QPointer<TestTool> tool = qobject_cast<TestTool *>(OpenToolWindow(*f.m, QStringLiteral("Snippets")));
    QVERIFY(tool);
    QVERIFY(f.m->RightPanel()->IsOpen());
    tool->edit->setFocus();
    QTest::keyClick(tool->edit, Qt::Key_Escape);
    // QTRY_VERIFY keeps the event loop running until the QPointer goes null, which also covers a
    // deletion that happens after the key event returns.
    QTRY_VERIFY(!tool);
    // The only tool of the panel closed: the panel and its splitter collapse.
    QCOMPARE(f.m->RightPanel()->Width(), 0);
    QCOMPARE(f.m->RightPanel()->SplitterWidth(), 0);

    tool = qobject_cast<TestTool *>(OpenToolWindow(*f.m, QStringLiteral("Snippets")));
    QVERIFY(f.m->RightPanel()->IsOpen());
    // The close button's action is found by its object name, ToolClose.
    auto *close = tool->findChild<QAction *>(QStringLiteral("ToolClose"));
    QVERIFY(close);
    close->trigger();
    QTRY_VERIFY(!tool);
  }

  void restoredAtFirstShowAndRecordedAtExit() {
    Frame f;
    f.window.show();
    Options().Windows.Snippets = {true, 2, true};
    Options().Windows.Catalog = {true, 1, true}; // no factory: nothing opens
    // Only Snippets opens, docked right by its host 2, and the left panel stays closed.
    RestoreToolWindows(*f.m);
    QPointer<TToolForm> tool = FindToolWindow(*f.m, QStringLiteral("Snippets"));
    QVERIFY(tool);
    QCOMPARE(f.m->StripOf(tool), f.m->RightPanel()->Tabs());
    QVERIFY(!FindToolWindow(*f.m, QStringLiteral("Catalog")));
    QVERIFY(!f.m->LeftPanel()->IsOpen());

    // Floating the tool and clearing Dockable before the save shows that the record takes the
    // tool's current state (host 0, Dockable false), not the state it was restored with.
    f.m->Float(tool, QRect(50, 50, 200, 200));
    tool->SetDockable(false);
    SaveAndCloseToolWindows(*f.m);
    QTRY_VERIFY(!tool);
    QCOMPARE(Options().Windows.Snippets.Active, true);
    QCOMPARE(Options().Windows.Snippets.DockHost, 0);
    QCOMPARE(Options().Windows.Snippets.Dockable, false);
    // Catalog had no window, so its record is written as inactive.
    QCOMPARE(Options().Windows.Catalog.Active, false);

    // Nothing open at exit: Active is written false.
    SaveAndCloseToolWindows(*f.m);
    QCOMPARE(Options().Windows.Snippets.Active, false);
  }

  void dialogsBesideTheWindowCloseAtExit() {
    Frame f;
    f.window.show();
    // Only a dialog parented to the main window is closed; WA_DeleteOnClose makes that close
    // delete it, which the QPointer detects.
    QPointer<QDialog> find = new QDialog(&f.window);
    find->setAttribute(Qt::WA_DeleteOnClose);
    find->show();
    QDialog elsewhere; // not the main window's: left alone
    elsewhere.show();
    SaveAndCloseToolWindows(*f.m);
    QTRY_VERIFY(!find);
    QVERIFY(elsewhere.isVisible());
  }

  void floatingToolComesBackWhereItWas() {
    Frame f;
    f.window.show();
    // Host 0 restores the tool as a floating window.
    Options().Windows.Snippets = {true, 0, true};
    RestoreToolWindows(*f.m);
    QPointer<TToolForm> tool = FindToolWindow(*f.m, QStringLiteral("Snippets"));
    QVERIFY(tool && tool->isWindow());
    const QRect where(70, 60, 260, 210);
    // The geometry set here is what the save records and what the next restore applies.
    tool->setGeometry(where);
    SaveAndCloseToolWindows(*f.m);
    QTRY_VERIFY(!tool);
    // Through the settings file, as at the next start.
    QVERIFY(SaveOptions());
    // Resetting the options and loading them back makes the restore read only what the file kept.
    Options() = TOptions();
    LoadOptions();
    QVERIFY(Options().Windows.Snippets.Active);
    RestoreToolWindows(*f.m);
    tool = FindToolWindow(*f.m, QStringLiteral("Snippets"));
    QVERIFY(tool && tool->isWindow());
    QCOMPARE(tool->geometry(), where);
    tool->close();
    QTRY_VERIFY(!tool);

    // A place off every screen is pulled back onto one.
    Options().Windows.Snippets.Left = 90000;
    Options().Windows.Snippets.Top = -90000;
    // Opening reads the stored Left and Top, and the check asks only for some overlap with the
    // screen's available area.
    tool = OpenToolWindow(*f.m, QStringLiteral("Snippets"));
    QVERIFY(tool->screen()->availableGeometry().intersects(tool->geometry()));
    tool->close();
    QTRY_VERIFY(!tool);
  }

  void dockHostOutOfRangeFloatsOnScreen() {
    Frame f;
    f.window.show();
    // Valid hosts in these tests are 0 to 3. The values -1, 4 and 1000 each fall back to a
    // floating window on screen, and the record is rewritten to 0.
    for (int host : {-1, 4, 1000}) {
      Options().Windows.Snippets = {true, host, true};
      RestoreToolWindows(*f.m);
      QPointer<TToolForm> tool = FindToolWindow(*f.m, QStringLiteral("Snippets"));
      QVERIFY(tool);
      QVERIFY(tool->isWindow());
      QVERIFY(tool->screen()->availableGeometry().intersects(tool->geometry()));
      QCOMPARE(Options().Windows.Snippets.DockHost, 0);
      tool->close();
      QTRY_VERIFY(!tool);
    }
  }

  void sidePanelPopup() {
    TMainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The main form's own dock manager and command table are used, so each move goes through its
    // menus and commands.
    TDockManager *m = w.Context().docking;
    TCommandTable &t = w.Commands();
    // Every tool of the side panel's menu has a window.
    for (const char *name : {"PanelAddBrowserPreview", "PanelAddClipboardManager", "PanelAddCatalog"})
      QVERIFY(t.Command(QLatin1String(name))->isEnabled());
    QVERIFY(t.Command(QStringLiteral("PanelAddSnippets"))->isEnabled());

    Options().Windows.Snippets = {true, 0, false};
    // The panel is open only while it holds a page: open it with a tool docked there first.
    auto *first = new TestTool;
    m->DockIntoStrip(first, m->RightPanel()->Tabs());
    first->close();
    QTRY_VERIFY(!m->RightPanel()->IsOpen());

    // Add Tool from the right panel's popup: a tool not yet open docks there.
    m->RightPanel()->Open();
    QMenu *popup = openPopup(w, m->RightPanel()->Tabs());
    QVERIFY(popup);
    QMenu *add = w.Surface().addToolMenu;
    // Add Tool docks into the panel whose popup was opened, here the right one, which records host
    // 2.
    find(add, QStringLiteral("Snippets"))->trigger();
    popup->close();
    TToolForm *tool = FindToolWindow(*m, QStringLiteral("Snippets"));
    QVERIFY(tool);
    QCOMPARE(m->StripOf(tool), m->RightPanel()->Tabs());
    QCOMPARE(Options().Windows.Snippets.DockHost, 2);

    popup = openPopup(w, m->RightPanel()->Tabs());
    QVERIFY(popup);
    // The dock-side commands are checkable and mark the panel the tool currently sits in.
    QVERIFY(t.Command(QStringLiteral("PanelDockRight"))->isChecked());
    QVERIFY(!t.Command(QStringLiteral("PanelDockLeft"))->isChecked());
    // Moving the tool left empties the right panel, which then closes.
    find(w.Surface().dockSideMenu, QStringLiteral("Left"))->trigger();
    popup->close();
    QCOMPARE(m->StripOf(tool), m->LeftPanel()->Tabs());
    QVERIFY(!m->RightPanel()->IsOpen());

    popup = openPopup(w, m->LeftPanel()->Tabs());
    // Undock from the left panel's popup floats the tool and closes that panel.
    find(popup, QStringLiteral("Undock"))->trigger();
    popup->close();
    QVERIFY(tool->isWindow());
    QVERIFY(!m->LeftPanel()->IsOpen());

    m->DockIntoStrip(tool, m->LeftPanel()->Tabs());
    // A QPointer guard is used because Close deletes the tool, and the raw pointer would then
    // dangle.
    QPointer<TToolForm> guard = tool;
    popup = openPopup(w, m->LeftPanel()->Tabs());
    find(popup, QStringLiteral("Close"))->trigger();
    popup->close();
    QTRY_VERIFY(!guard);
    QVERIFY(!m->LeftPanel()->IsOpen());
  }
};

// Unlike the drop-zone tests, these need a full GUI application because they show windows.
QTEST_MAIN(TestToolForm)
#include "tst_toolform.moc"
