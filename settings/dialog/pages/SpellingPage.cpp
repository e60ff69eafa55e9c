/*
 * Maps six check boxes one to one to the spelling options. Load copies each flag into its box and
 * Save copies each box back, both through a reference to Options().Spelling, so the page keeps no
 * copy of its own.
 */
#include "settings/dialog/pages/SpellingPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>

using namespace PageControls;

TSpellingPage::TSpellingPage(QWidget *parent) : TOptionsPage(parent) {
  chkSuggestFromUserDict = Check(QStringLiteral("Suggest from user &dictionary"), "chkSuggestFromUserDict");
  chkIgnoreAllCaps = Check(QStringLiteral("Ignore words in &UPPERCASE"), "chkIgnoreAllCaps");
  chkIgnoreMixedDigits = Check(QStringLiteral("Ignore &words with numbers"), "chkIgnoreMixedDigits");
  chkIgnoreRomanNumerals = Check(QStringLiteral("Ignore R&oman numerals"), "chkIgnoreRomanNumerals");
  chkAutoSuggest = Check(QStringLiteral("Add &suggestions to the document pop-up menu"), "chkAutoSuggest");
  chkIgnoreMarkupLangs =
      Check(QStringLiteral("Ignore m&arkup languages (HTML, XML, etc.)"), "chkIgnoreMarkupLangs");
  FillPage(this, {chkSuggestFromUserDict, chkIgnoreAllCaps, chkIgnoreMixedDigits, chkIgnoreRomanNumerals,
                  chkAutoSuggest, chkIgnoreMarkupLangs});
}

void TSpellingPage::Load() {
  // A const reference, because Load only reads.
  const TSpellingOptions &s = Options().Spelling;
  chkSuggestFromUserDict->setChecked(s.SuggestFromUserDict);
  chkIgnoreAllCaps->setChecked(s.IgnoreAllCaps);
  chkIgnoreMixedDigits->setChecked(s.IgnoreMixedDigits);
  chkIgnoreRomanNumerals->setChecked(s.IgnoreRomanNumerals);
  chkAutoSuggest->setChecked(s.AutoSuggest);
  chkIgnoreMarkupLangs->setChecked(s.IgnoreMarkupLangs);
}

void TSpellingPage::Save() {
  // A non-const reference, so each assignment writes straight into the shared options.
  TSpellingOptions &s = Options().Spelling;
  s.SuggestFromUserDict = chkSuggestFromUserDict->isChecked();
  s.IgnoreAllCaps = chkIgnoreAllCaps->isChecked();
  s.IgnoreMixedDigits = chkIgnoreMixedDigits->isChecked();
  s.IgnoreRomanNumerals = chkIgnoreRomanNumerals->isChecked();
  s.AutoSuggest = chkAutoSuggest->isChecked();
  s.IgnoreMarkupLangs = chkIgnoreMarkupLangs->isChecked();
}
