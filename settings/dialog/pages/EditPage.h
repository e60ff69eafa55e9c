#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;

// Edit: how typing, selecting and hyperlinks behave in the editor.
class TEditPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TEditPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QCheckBox *chkURL, *chkSeparateWindows, *chkWordSelection, *chkSmartQuotes, *chkAutoKeyboardLayout,
      *chkClearUndo, *chkBlockSelection, *chkSingleClickURL;
};
