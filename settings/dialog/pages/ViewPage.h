#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;

// View: what the document windows show besides the text.
class TViewPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TViewPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkShowSpecialSymbols, *chkShowPageBorders, *chkShowLineNumbers, *chkShowGridlines,
      *chkShowSplash, *chkFontPreview, *chkStayOnTop;
};
