/*
 * Shows seven checkable rows. The first five are toolbars whose visibility is read from and sent
 * to the main window through dialog hooks; the ruler and status bar rows are kept in Options().
 * Row numbers are the toolbar numbers passed to the hooks, so the caption order must match the row
 * constants. Hide All and Show All change only enabled rows, and Customize works only on a toolbar
 * row when its hook exists.
 */
#include "settings/dialog/pages/ToolbarsPage.h"

#include "settings/Options.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/optionspages/PageControls.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageControls;

namespace {
// The first rows are the toolbars the main window shows or hides; the ruler
// and the status bar follow.
constexpr int kToolbarRows = 5;
// Toolbars fill rows 0 to 4, so the ruler and status bar rows come right after them and must move
// if the toolbar count changes.
constexpr int kRulerRow = 5;
constexpr int kStatusBarRow = 6;

Qt::CheckState StateOf(bool on) { return on ? Qt::Checked : Qt::Unchecked; }
} // namespace

TToolbarsPage::TToolbarsPage(QWidget *parent) : TOptionsPage(parent) {
  lstToolbars = Named(new QListWidget, "lstToolbars");
  for (const QString &caption :
       {QStringLiteral("Standard Toolbar"), QStringLiteral("Format Bar"), QStringLiteral("Insert Bar"),
        QStringLiteral("Mail Bar"), QStringLiteral("Advanced Bar"), QStringLiteral("Ruler"),
        QStringLiteral("Status Bar")})
    CheckItem(lstToolbars, caption);
  btnHideAll = Button(QStringLiteral("&Hide All"), "btnHideAll");
  btnShowAll = Button(QStringLiteral("&Show All"), "btnShowAll");
  btnCustomize = Button(QStringLiteral("&Customize..."), "btnCustomize");
  // Rows that Load disabled because no visibility hook exists keep their tick, so Hide All cannot
  // untick them.
  auto setAll = [this](Qt::CheckState state) {
    for (int i = 0; i < lstToolbars->count(); ++i)
      if (lstToolbars->item(i)->flags() & Qt::ItemIsEnabled)
        lstToolbars->item(i)->setCheckState(state);
  };
  connect(btnHideAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Unchecked); });
  connect(btnShowAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Checked); });
  auto updateCustomize = [this] {
    const int row = lstToolbars->currentRow();
    // Enabled only for rows 0 to 4 and only with the CustomizeToolbar hook set. For example, row 5
    // (Ruler) or no current row (-1) disables it.
    btnCustomize->setEnabled(row >= 0 && row < kToolbarRows && bool(OptionsDialogHooks().CustomizeToolbar));
  };
  connect(lstToolbars, &QListWidget::currentRowChanged, this, updateCustomize);
  connect(btnCustomize, &QPushButton::clicked, this, [this] {
    if (OptionsDialogHooks().CustomizeToolbar)
      OptionsDialogHooks().CustomizeToolbar(lstToolbars->currentRow());
  });
  // Runs once before any row is current, so the button starts disabled.
  updateCustomize();
  auto *buttons = new QWidget;
  auto *layout = new QVBoxLayout(buttons);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(btnHideAll);
  layout->addWidget(btnShowAll);
  layout->addWidget(btnCustomize);
  layout->addStretch(1);
  FillPage(this, {Row({lstToolbars, buttons}, false)});
}

void TToolbarsPage::Load() {
  const TOptions &o = Options();
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();
  // Without the main window's toolbars their rows stay ticked and cannot be changed.
  const bool known = bool(hooks.ToolbarVisible);
  for (int i = 0; i < kToolbarRows; ++i) {
    QListWidgetItem *item = lstToolbars->item(i);
    item->setFlags(known ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    // When the hook is missing, !known short-circuits the expression, so ToolbarVisible is never
    // called.
    item->setCheckState(StateOf(!known || hooks.ToolbarVisible(i)));
  }
  lstToolbars->item(kRulerRow)->setCheckState(StateOf(o.Ruler));
  lstToolbars->item(kStatusBarRow)->setCheckState(StateOf(o.StatusBar));
}

void TToolbarsPage::Save() {
  TOptions &o = Options();
  o.Ruler = lstToolbars->item(kRulerRow)->checkState() == Qt::Checked;
  o.StatusBar = lstToolbars->item(kStatusBarRow)->checkState() == Qt::Checked;
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();
  // Without the setter hook, toolbar ticks are not saved. With it, all five are sent, including
  // disabled rows.
  if (hooks.SetToolbarVisible)
    for (int i = 0; i < kToolbarRows; ++i)
      hooks.SetToolbarVisible(i, lstToolbars->item(i)->checkState() == Qt::Checked);
}
