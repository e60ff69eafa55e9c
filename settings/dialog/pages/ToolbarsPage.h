#pragma once

#include "settings/optionspages/OptionsPage.h"

class QListWidget;
class QPushButton;

// Toolbars: the five toolbars, the ruler and the status bar shown or hidden.
class TToolbarsPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TToolbarsPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QListWidget *lstToolbars;
  QPushButton *btnHideAll, *btnShowAll, *btnCustomize;
};
