#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// Integration: the file types that open with Scribora and the file manager's
// "open with" entry.
class TIntegrationPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TIntegrationPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QComboBox *cmbExtension;
  QPushButton *btnAddExtension, *btnRemoveExtension;
  QListWidget *lstExtensions;
  QCheckBox *chkOpenWith, *chkNotepad;

private:
  void addExtension();
};
