/*
 * Binds seven checkboxes one-to-one to boolean fields of Options(). Load copies each field into
 * its box, and Save copies each box back without applying anything itself. Adding an option means
 * changing the constructor, the FillPage list, Load and Save together.
 */
#include "settings/dialog/pages/ViewPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>

using namespace PageControls;

TViewPage::TViewPage(QWidget *parent) : TOptionsPage(parent) {
  chkShowSpecialSymbols = Check(QStringLiteral("Show nonprinting symbols"), "chkShowSpecialSymbols");
  chkShowPageBorders = Check(QStringLiteral("Show page borders"), "chkShowPageBorders");
  chkShowLineNumbers = Check(QStringLiteral("Show line numbers"), "chkShowLineNumbers");
  chkShowGridlines = Check(QStringLiteral("Show table gridlines"), "chkShowGridlines");
  chkShowSplash = Check(QStringLiteral("Show Scribora logo at startup"), "chkShowSplash");
  chkFontPreview = Check(QStringLiteral("Preview of the font appearance"), "chkFontPreview");
  chkStayOnTop = Check(QStringLiteral("Stay on top of other windows"), "chkStayOnTop");
  // Boxes appear top to bottom in this order, and the stretch FillPage adds keeps them at the top.
  FillPage(this, {chkShowSpecialSymbols, chkShowPageBorders, chkShowLineNumbers, chkShowGridlines,
                  chkShowSplash, chkFontPreview, chkStayOnTop});
}

void TViewPage::Load() {
  const TOptions &o = Options();
  chkShowSpecialSymbols->setChecked(o.ShowSpecialSymbols);
  chkShowPageBorders->setChecked(o.ShowPageBorders);
  chkShowLineNumbers->setChecked(o.ShowLineNumbers);
  chkShowGridlines->setChecked(o.ShowGridlines);
  chkShowSplash->setChecked(o.ShowSplash);
  chkFontPreview->setChecked(o.FontPreview);
  chkStayOnTop->setChecked(o.StayOnTop);
}

// Every box is written back, so options the user left alone are rewritten with their loaded
// values.
void TViewPage::Save() {
  TOptions &o = Options();
  o.ShowSpecialSymbols = chkShowSpecialSymbols->isChecked();
  o.ShowPageBorders = chkShowPageBorders->isChecked();
  o.ShowLineNumbers = chkShowLineNumbers->isChecked();
  o.ShowGridlines = chkShowGridlines->isChecked();
  o.ShowSplash = chkShowSplash->isChecked();
  o.FontPreview = chkFontPreview->isChecked();
  o.StayOnTop = chkStayOnTop->isChecked();
}
