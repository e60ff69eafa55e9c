#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;

// Spelling: which words the spell checker skips and where it suggests.
class TSpellingPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TSpellingPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkSuggestFromUserDict, *chkIgnoreAllCaps, *chkIgnoreMixedDigits, *chkIgnoreRomanNumerals,
      *chkAutoSuggest, *chkIgnoreMarkupLangs;
};
