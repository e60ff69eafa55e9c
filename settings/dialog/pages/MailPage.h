#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Mail: the sender and the SMTP server, or the desktop's own mail program.
class TMailPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TMailPage(QWidget *parent = nullptr);
  void Load() override;
  bool Validate() override;
  void Save() override;

  QLineEdit *edHost, *edPort, *edName, *edAddress, *edUserName;
  QComboBox *cmbSecurity;
  QLabel *lblHost, *lblName, *lblAddress, *lblPort, *lblSecurity, *lblUserName;
  QCheckBox *chkExternalMailer;

private:
  void updateEnabling();
};
