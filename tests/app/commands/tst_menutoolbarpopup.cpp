/*
 * Checks that preparing the toolbar popup records which widget it was opened for and enables the
 * Customize command only when that widget is a bar or the status panels. Each test builds the
 * command surface on a bare main window and gives tbiCustomize an empty handler first, so its
 * enabled state can be read after each PrepareToolbarPopup call.
 */
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/commands/MenuToolbarPopup.h"
#include "app/window/StatusPanels.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>

class TestMenuToolbarPopup : public QObject {
  Q_OBJECT

private slots:
  void customizeWorksOnlyOnBars();
  void rightClickOnToolbarOpensPopup();
};

void TestMenuToolbarPopup::customizeWorksOnlyOnBars() {
  QMainWindow window;
  TCommandTable table(&window);
  const TCommandSurface surface = BuildCommandSurface(&window, table);
  table.SetHandler(QStringLiteral("tbiCustomize"), [] {});
  QAction *customize = table.Command(QStringLiteral("tbiCustomize"));

  PrepareToolbarPopup(table, surface.toolbarPopup, surface.formatBar);
  QVERIFY(customize->isEnabled());
  QCOMPARE(ToolbarPopupTarget(surface.toolbarPopup), surface.formatBar);

  // The window itself is neither bar nor status panels, so the target is cleared and Customize
  // turns off; the next call must turn it back on.
  PrepareToolbarPopup(table, surface.toolbarPopup, &window);
  QVERIFY(!customize->isEnabled());
  QVERIFY(!ToolbarPopupTarget(surface.toolbarPopup));

  // The status panels are accepted like a bar, and they re-enable Customize after the refused call
  // above.
  PrepareToolbarPopup(table, surface.toolbarPopup, surface.statusPanels);
  QVERIFY(customize->isEnabled());
  QCOMPARE(ToolbarPopupTarget(surface.toolbarPopup), surface.statusPanels);
}

void TestMenuToolbarPopup::rightClickOnToolbarOpensPopup() {
  QMainWindow window;
  TCommandTable table(&window);
  const TCommandSurface surface = BuildCommandSurface(&window, table);
  table.SetHandler(QStringLiteral("tbiCustomize"), [] {});
  window.show();
  // The signal is emitted directly, as the bar emits it on a right click. The window is shown
  // first so that the popup's visibility can be checked.
  emit surface.mailBar->customContextMenuRequested(QPoint(2, 2));
  QVERIFY(surface.toolbarPopup->isVisible());
  QCOMPARE(ToolbarPopupTarget(surface.toolbarPopup), surface.mailBar);
  QVERIFY(table.Command(QStringLiteral("tbiCustomize"))->isEnabled());
  surface.toolbarPopup->close();
}

QTEST_MAIN(TestMenuToolbarPopup)
#include "tst_menutoolbarpopup.moc"
