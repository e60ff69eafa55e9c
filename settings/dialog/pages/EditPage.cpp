/*
 * Binds eight check boxes one to one to editing flags in the options. Load sets each box from its
 * flag and Save writes each back; the page holds no state of its own between the two calls.
 */
#include "settings/dialog/pages/EditPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>

using namespace PageControls;

TEditPage::TEditPage(QWidget *parent) : TOptionsPage(parent) {
  chkURL = Check(QStringLiteral("Convert URLs into hyperlinks automatically"), "chkURL");
  chkSeparateWindows =
      Check(QStringLiteral("Activate embedded objects in separate windows"), "chkSeparateWindows");
  chkWordSelection = Check(QStringLiteral("Select whole words automatically"), "chkWordSelection");
  chkSmartQuotes = Check(QStringLiteral("Enable smart quotes"), "chkSmartQuotes");
  chkAutoKeyboardLayout =
      Check(QStringLiteral("Automatic changing of the keyboard layout"), "chkAutoKeyboardLayout");
  chkClearUndo = Check(QStringLiteral("Clear undo buffer when saving"), "chkClearUndo");
  chkBlockSelection = Check(QStringLiteral("Enable block selection by holding Alt"), "chkBlockSelection");
  chkSingleClickURL = Check(QStringLiteral("Single-click to open hyperlinks"), "chkSingleClickURL");
  FillPage(this, {chkURL, chkSeparateWindows, chkWordSelection, chkSmartQuotes, chkAutoKeyboardLayout,
                  chkClearUndo, chkBlockSelection, chkSingleClickURL});
}

void TEditPage::Load() {
  const TOptions &o = Options();
  chkURL->setChecked(o.URL);
  // This box is the inverse of InPlace: checked means embedded objects are not activated in place.
  chkSeparateWindows->setChecked(!o.InPlace);
  chkWordSelection->setChecked(o.WordSelection);
  chkSmartQuotes->setChecked(o.SmartQuotes);
  chkAutoKeyboardLayout->setChecked(o.AutoKeyboardLayout);
  chkClearUndo->setChecked(o.ClearUndoAfterSave);
  chkBlockSelection->setChecked(o.BlockSelection);
  chkSingleClickURL->setChecked(o.SingleClickURLActivation);
}

void TEditPage::Save() {
  TOptions &o = Options();
  o.URL = chkURL->isChecked();
  // Negated again, so a Load followed by a Save leaves InPlace as it was.
  o.InPlace = !chkSeparateWindows->isChecked();
  o.WordSelection = chkWordSelection->isChecked();
  o.SmartQuotes = chkSmartQuotes->isChecked();
  o.AutoKeyboardLayout = chkAutoKeyboardLayout->isChecked();
  o.ClearUndoAfterSave = chkClearUndo->isChecked();
  o.BlockSelection = chkBlockSelection->isChecked();
  o.SingleClickURLActivation = chkSingleClickURL->isChecked();
}
