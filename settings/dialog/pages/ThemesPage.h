#pragma once

#include "settings/optionspages/OptionsPage.h"

class QLabel;
class QListWidget;

// Themes: the look of the whole program, applied as soon as it is saved.
class TThemesPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TThemesPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QListWidget *lstThemes;
  QLabel *lblThemeDescription;
};
