#pragma once

#include "settings/optionspages/OptionsPage.h"

class QListWidget;

// Docking: which tool windows may dock into the side panels.
class TDockingPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TDockingPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QListWidget *lstDocking;
};
