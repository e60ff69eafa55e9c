#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;

// Tabs: the document tab strip and the menu bar's Close Tab button.
class TTabsPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TTabsPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkTabBar, *chkTabPosition, *chkCloseTabButton;
};
