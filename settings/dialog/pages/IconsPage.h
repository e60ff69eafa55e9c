#pragma once

#include "settings/optionspages/OptionsPage.h"

class QRadioButton;

// Icons: the icon Scribora's documents show in the file manager.
class TIconsPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TIconsPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QRadioButton *radIcon[7];
};
