#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

// Advanced: start-up and instances, the Escape key, the default file
// extension and the length of the recent-files list.
class TAdvancedPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TAdvancedPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkTray, *chkMultipleInstances, *chkReloadDocuments, *chkSingleClickItem, *chkCatalogQuickView,
      *chkRecentFiles;
  QComboBox *cmbEscAction, *cmbDefaultExt;
  QSpinBox *spnRecentFiles;

private:
  // The count the spin box started from: the list is cut only when it changed.
  int m_recentFilesShown = 0;
};
