#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;

// Status Bar: which counts the status bar shows.
class TStatusBarPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TStatusBarPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkShowPageCount, *chkShowWordCount, *chkShowCharacterCount, *chkShowCharacterCountWithSpaces;
};
