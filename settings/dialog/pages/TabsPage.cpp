/*
 * Binds three checkboxes to the tab settings. The tab-bar and position flags are kept in
 * Options(), while the Close Tab button is read and set through optional dialog hooks. Save relies
 * on the enabled state that Load set.
 */
#include "settings/dialog/pages/TabsPage.h"

#include "settings/Options.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>

using namespace PageControls;

TTabsPage::TTabsPage(QWidget *parent) : TOptionsPage(parent) {
  chkTabBar = Check(QStringLiteral("Hide the tab bar when only one tab is open"), "chkTabBar");
  chkTabPosition = Check(QStringLiteral("Display the tab bar at the bottom"), "chkTabPosition");
  chkCloseTabButton = Check(QStringLiteral("Show the Close Tab button on the menu bar"), "chkCloseTabButton");
  FillPage(this, {chkTabBar, chkTabPosition, chkCloseTabButton});
}

void TTabsPage::Load() {
  const TOptions &o = Options();
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();
  // TabBar is stored as a number; only the value 1 ticks the box, and Save writes back 1 or 0.
  chkTabBar->setChecked(o.TabBar == 1);
  chkTabPosition->setChecked(o.TabPosition);
  // With no visibility hook the box is disabled and unticked, so Save then leaves the button
  // alone.
  chkCloseTabButton->setEnabled(bool(hooks.CloseTabButtonVisible));
  chkCloseTabButton->setChecked(hooks.CloseTabButtonVisible && hooks.CloseTabButtonVisible());
}

void TTabsPage::Save() {
  TOptions &o = Options();
  o.TabBar = chkTabBar->isChecked() ? 1 : 0;
  o.TabPosition = chkTabPosition->isChecked();
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();
  if (hooks.SetCloseTabButtonVisible && chkCloseTabButton->isEnabled())
    hooks.SetCloseTabButtonVisible(chkCloseTabButton->isChecked());
}
