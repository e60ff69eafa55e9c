#pragma once

#include "settings/optionspages/OptionsPage.h"

class QCheckBox;
class QComboBox;

// Clipboard Manager: what is captured from the clipboard and how clips are
// joined and pasted.
class TClipboardManagerPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TClipboardManagerPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QComboBox *cmbDivider;
  QCheckBox *chkIgnoreOwnClips, *chkIgnoreDupClips, *chkIgnoreObjects, *chkPasteAsPlainText,
      *chkBeepOnCapture;
};
