#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// VuvuvurOrarevov: the outside autocompletion server and where it is installed.
class TVuvuvurOrarevovPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TVuvuvurOrarevovPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;
  // The autocompletion server exists only on Windows.
  bool Available() const override { return false; }

  QCheckBox *chkVuvuvurEnabled;
  QGroupBox *grpLocation;
  QLineEdit *edLocation;
  QPushButton *btnLocation;
};
