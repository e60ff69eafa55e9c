#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Backup and Autosave: the copy kept of a file before it is saved over, and
// how often open documents are saved for recovery.
class TBackupAndAutosavePage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TBackupAndAutosavePage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkBackup, *chkAutoSave;
  QRadioButton *radBackup[4];
  QLineEdit *edBackupFolder;
  QPushButton *btnBackupFolder;
  QSpinBox *spnAutoSave;

private:
  void updateEnabling();
};
