/*
 * Tests the full-screen mode on a main window built from the program's command surface, with a tab
 * widget as its central widget. Enter is expected to maximize the window and hide the menu bar,
 * every toolbar, the status panels and the tab bar, while showing the full-screen bar. It records
 * in MemoBits what it must put back, and Leave restores exactly that. Each test shows the window
 * and sets its state before building and entering the TFullScreen, so Enter sees the real starting
 * state.
 */
#include "app/commands/CommandFullScreen.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/window/StatusPanels.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

class TestCommandFullScreen : public QObject {
  Q_OBJECT

private slots:
  void leavingRestoresWhatWasThere_data();
  void leavingRestoresWhatWasThere();
  void enteringClearsTheWindow();
};

// Each row sets one starting state. tabsHidden turns on the tab bar's auto-hide, which keeps a bar
// with a single tab hidden, so the bar's visibility after leaving must be the opposite of the
// flag.
void TestCommandFullScreen::leavingRestoresWhatWasThere_data() {
  QTest::addColumn<bool>("maximized");
  QTest::addColumn<bool>("statusBar");
  QTest::addColumn<bool>("tabsHidden");
  QTest::newRow("normal window without status bar") << false << false << false;
  QTest::newRow("normal window with status bar") << false << true << true;
  QTest::newRow("maximized window") << true << true << false;
}

void TestCommandFullScreen::leavingRestoresWhatWasThere() {
  QFETCH(bool, maximized);
  QFETCH(bool, statusBar);
  QFETCH(bool, tabsHidden);
  QMainWindow window;
  TCommandTable table(&window);
  const TCommandSurface surface = BuildCommandSurface(&window, table);
  auto *tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget, QStringLiteral("one"));
  tabs->setTabBarAutoHide(tabsHidden);
  window.setCentralWidget(tabs);
  surface.mailBar->hide();
  surface.statusPanels->setVisible(statusBar);
  window.resize(640, 480);
  window.show();
  if (maximized)
    window.setWindowState(Qt::WindowMaximized);
  TFullScreen fullScreen(&window, surface.fullScreenBar, tabs);
  fullScreen.Enter();
  // MemoBits packs the remembered state as 1 for maximized, 2 for a shown status bar and 4 for tab
  // bar auto-hide. For example, the maximized row with a status bar gives 1 | 2 = 3.
  QCOMPARE(fullScreen.MemoBits(), (maximized ? 1 : 0) | (statusBar ? 2 : 0) | (tabsHidden ? 4 : 0));
  fullScreen.Leave();
  QVERIFY(!fullScreen.IsOn());
  QCOMPARE(tabs->tabBarAutoHide(), tabsHidden);
  QCOMPARE(tabs->tabBar()->isVisibleTo(&window), !tabsHidden);
  QVERIFY(surface.menuBar->isVisibleTo(&window));
  QCOMPARE(window.isMaximized(), maximized);
  QCOMPARE(surface.statusPanels->isVisibleTo(&window), statusBar);
  QVERIFY(surface.standardBar->isVisibleTo(&window));
  QVERIFY(surface.advancedBar->isVisibleTo(&window));
  // The mail bar was hidden before entering and must stay hidden, so Leave restores each bar to
  // its own earlier state rather than showing them all.
  QVERIFY(!surface.mailBar->isVisibleTo(&window));
  QVERIFY(surface.fullScreenBar->isHidden());
}

void TestCommandFullScreen::enteringClearsTheWindow() {
  QMainWindow window;
  TCommandTable table(&window);
  const TCommandSurface surface = BuildCommandSurface(&window, table);
  auto *tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget, QStringLiteral("one"));
  tabs->addTab(new QWidget, QStringLiteral("two"));
  window.setCentralWidget(tabs);
  window.resize(640, 480);
  window.show();
  TFullScreen fullScreen(&window, surface.fullScreenBar, tabs);
  fullScreen.Enter();
  QVERIFY(fullScreen.IsOn());
  QVERIFY(window.windowState() & Qt::WindowMaximized);
  QVERIFY(surface.menuBar->isHidden());
  QVERIFY(tabs->tabBar()->isHidden());
  for (QToolBar *bar :
       {surface.standardBar, surface.formatBar, surface.insertBar, surface.mailBar, surface.advancedBar})
    QVERIFY2(bar->isHidden(), qPrintable(bar->objectName()));
  QVERIFY(surface.statusPanels->isHidden());
  QVERIFY(!surface.fullScreenBar->isHidden());
  // Auto-hide is switched on before the second Enter to show that the second call records nothing
  // new. MemoBits keeps 2, the shown status bar of the default surface, and does not become 2 | 4.
  tabs->setTabBarAutoHide(true);
  fullScreen.Enter(); // a second call changes nothing
  QCOMPARE(fullScreen.MemoBits(), 2);
}

QTEST_MAIN(TestCommandFullScreen)
#include "tst_commandfullscreen.moc"
