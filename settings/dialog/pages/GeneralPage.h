#pragma once

#include "settings/optionspages/OptionsPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// General: how text files are read and written, word wrap, the document
// folder, the measurement unit and the ANSI and OEM code pages.
class TGeneralPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TGeneralPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QRadioButton *radEncodingFixed, *radEncodingAsk;
  QComboBox *cmbEncoding;
  QRadioButton *radWrap[3];
  QLineEdit *edDocumentFolder;
  QPushButton *btnDocumentFolder;
  QComboBox *cmbUnits, *cmbAnsiCodePage, *cmbOemCodePage;

private:
  // The unit the print settings hold: stored again only when changed.
  int m_measureUnit = 0;
};
