/*
 * Binds four check boxes to the status bar's count flags in the options. Load sets the boxes from
 * the flags and Save writes them back, with no state kept on the page.
 */
#include "settings/dialog/pages/StatusBarPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>

using namespace PageControls;

TStatusBarPage::TStatusBarPage(QWidget *parent) : TOptionsPage(parent) {
  chkShowPageCount = Check(QStringLiteral("Show page number"), "chkShowPageCount");
  chkShowWordCount = Check(QStringLiteral("Show word count"), "chkShowWordCount");
  // The character count without spaces and the one with spaces each have their own flag, and both
  // may be on at once.
  chkShowCharacterCount = Check(QStringLiteral("Show character count (no spaces)"), "chkShowCharacterCount");
  chkShowCharacterCountWithSpaces =
      Check(QStringLiteral("Show character count (with spaces)"), "chkShowCharacterCountWithSpaces");
  FillPage(this,
           {chkShowPageCount, chkShowWordCount, chkShowCharacterCount, chkShowCharacterCountWithSpaces});
}

void TStatusBarPage::Load() {
  const TOptions &o = Options();
  chkShowPageCount->setChecked(o.ShowPageCount);
  chkShowWordCount->setChecked(o.ShowWordCount);
  chkShowCharacterCount->setChecked(o.ShowCharacterCount);
  chkShowCharacterCountWithSpaces->setChecked(o.ShowCharacterCountWithSpaces);
}

void TStatusBarPage::Save() {
  TOptions &o = Options();
  o.ShowPageCount = chkShowPageCount->isChecked();
  o.ShowWordCount = chkShowWordCount->isChecked();
  o.ShowCharacterCount = chkShowCharacterCount->isChecked();
  o.ShowCharacterCountWithSpaces = chkShowCharacterCountWithSpaces->isChecked();
}
