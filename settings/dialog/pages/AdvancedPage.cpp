/*
 * Builds the Advanced page from checkboxes, two combo boxes and a recent-files spin box, laid out
 * with the PageControls helpers. Load copies TOptions fields into the controls, and Save copies
 * them back. The recent-files checkbox and spin box steer each other, so that checked means a
 * count above zero. Save cuts the recent-files list through an optional dialog hook only when the
 * count differs from the one last shown or saved.
 */
#include "settings/dialog/pages/AdvancedPage.h"

#include "settings/Options.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

using namespace PageControls;

TAdvancedPage::TAdvancedPage(QWidget *parent) : TOptionsPage(parent) {
  chkTray = Check(QStringLiteral("Minimize to the System Tray"), "chkTray");
  chkMultipleInstances =
      Check(QStringLiteral("Allow multiple instances of the program to run"), "chkMultipleInstances");
  chkReloadDocuments = Check(QStringLiteral("Reload last open documents at startup"), "chkReloadDocuments");
  chkSingleClickItem =
      Check(QStringLiteral("Single-click to activate items in Catalog and Snippets"), "chkSingleClickItem");
  chkCatalogQuickView =
      Check(QStringLiteral("Enable quick viewing of documents in Catalog"), "chkCatalogQuickView");
  // The item index is the stored EscAction value: 0 None, 1 Exit, 2 Minimize.
  cmbEscAction = Named(new QComboBox, "cmbEscAction");
  cmbEscAction->addItems({QStringLiteral("None"), QStringLiteral("Exit"), QStringLiteral("Minimize")});
  cmbDefaultExt = Named(new QComboBox, "cmbDefaultExt");
  // Extensions are stored as text without a dot. Load appends a stored value missing from this
  // list so it is neither lost nor overwritten.
  cmbDefaultExt->addItems(
      {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("etf")});
  chkRecentFiles = Check(QStringLiteral("Show in the File &menu"), "chkRecentFiles");
  spnRecentFiles = Named(new QSpinBox, "spnRecentFiles");
  spnRecentFiles->setRange(0, 20);
  // Reacts only to user clicks. Unchecking sets the count to 0, and checking with a count of 0
  // restores 4. setValue(0) does not fire the check branch below, since that needs v > 0.
  connect(chkRecentFiles, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      spnRecentFiles->setValue(0);
    else if (spnRecentFiles->value() == 0)
      spnRecentFiles->setValue(4);
  });
  // Any count above zero checks the box. Going down to 0 leaves the box as it is, and setChecked
  // emits no clicked signal, so the two handlers never loop.
  connect(spnRecentFiles, &QSpinBox::valueChanged, this, [this](int v) {
    if (v > 0)
      chkRecentFiles->setChecked(true);
  });
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("A&ction on ESC:"), cmbEscAction), cmbEscAction);
  form->addRow(Buddy(QStringLiteral("Default file &extension:"), cmbDefaultExt), cmbDefaultExt);
  FillPage(this, {chkTray, chkMultipleInstances, chkReloadDocuments, chkSingleClickItem, chkCatalogQuickView,
                  fields, Row({chkRecentFiles, spnRecentFiles, new QLabel(QStringLiteral("recent files"))})});
}

void TAdvancedPage::Load() {
  const TOptions &o = Options();
  chkTray->setChecked(o.Tray);
  chkMultipleInstances->setChecked(o.MultipleInstances);
  chkReloadDocuments->setChecked(o.ReloadDocuments);
  chkSingleClickItem->setChecked(o.SingleClickItemActivation);
  chkCatalogQuickView->setChecked(o.CatalogQuickView);
  // Out-of-range stored values are clamped, so 5 shows Minimize and -1 shows None.
  cmbEscAction->setCurrentIndex(qBound(0, o.EscAction, 2));
  // findText matches exactly and case-sensitively, so "RTF" is added as an item of its own.
  if (cmbDefaultExt->findText(o.DefaultExt) < 0)
    cmbDefaultExt->addItem(o.DefaultExt);
  cmbDefaultExt->setCurrentIndex(cmbDefaultExt->findText(o.DefaultExt));
  // Recorded before setValue, because Save compares the spin box against this number.
  m_recentFilesShown = o.RecentFiles;
  spnRecentFiles->setValue(o.RecentFiles);
  chkRecentFiles->setChecked(o.RecentFiles > 0);
}

void TAdvancedPage::Save() {
  TOptions &o = Options();
  o.Tray = chkTray->isChecked();
  o.MultipleInstances = chkMultipleInstances->isChecked();
  o.ReloadDocuments = chkReloadDocuments->isChecked();
  o.SingleClickItemActivation = chkSingleClickItem->isChecked();
  o.CatalogQuickView = chkCatalogQuickView->isChecked();
  o.EscAction = cmbEscAction->currentIndex();
  o.DefaultExt = cmbDefaultExt->currentText();
  // Example: Load showed 4 and the user picks 8, so RecentFiles becomes 8 and the hook gets 8. If
  // the spin box is unchanged, RecentFiles is left alone even when the checkbox differs. Updating
  // the field means a second Save with no edits does not call the hook again.
  const int spin = spnRecentFiles->value();
  if (spin != m_recentFilesShown) {
    o.RecentFiles = chkRecentFiles->isChecked() ? spin : 0;
    m_recentFilesShown = o.RecentFiles;
    if (OptionsDialogHooks().LimitRecentFiles)
      OptionsDialogHooks().LimitRecentFiles(o.RecentFiles);
  }
}
