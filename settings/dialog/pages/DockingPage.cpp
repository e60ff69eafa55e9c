/*
 * Shows one checkable row per tool window and maps each row to its docking entry in the options
 * through DockingPlace, so Load and Save walk the same rows in the same order. The captions added
 * in the constructor must follow the order of that switch.
 */
#include "settings/dialog/pages/DockingPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QLabel>
#include <QListWidget>

using namespace PageControls;

namespace {
// The list's rows in the order of their captions.
TToolWindowPlace &DockingPlace(TOptions &o, int row) {
  switch (row) {
  case 0: return o.Windows.Snippets;
  case 1: return o.Windows.Catalog;
  case 2: return o.Windows.ClipboardManager;
  // Every row past 2 falls to the browser preview, so any row added after the fourth would share
  // that entry.
  default: return o.Windows.WebBrowserPreview;
  }
}
} // namespace

TDockingPage::TDockingPage(QWidget *parent) : TOptionsPage(parent) {
  lstDocking = Named(new QListWidget, "lstDocking");
  // Four rows, matching cases 0 to 2 and the default of DockingPlace.
  for (const QString &caption : {QStringLiteral("Snippets"), QStringLiteral("Catalog"),
                                 QStringLiteral("Clipboard Manager"), QStringLiteral("Browser Preview")})
    CheckItem(lstDocking, caption);
  FillPage(this, {new QLabel(QStringLiteral("Dockable windows:")), lstDocking});
}

void TDockingPage::Load() {
  for (int row = 0; row < lstDocking->count(); ++row)
    lstDocking->item(row)->setCheckState(DockingPlace(Options(), row).Dockable ? Qt::Checked : Qt::Unchecked);
}

void TDockingPage::Save() {
  for (int row = 0; row < lstDocking->count(); ++row)
    DockingPlace(Options(), row).Dockable = lstDocking->item(row)->checkState() == Qt::Checked;
}
