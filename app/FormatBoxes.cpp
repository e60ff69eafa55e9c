/*
 * Each box emits BeforePopup right before opening its list, so connected slots run before the list
 * is shown.
 */
#include "app/FormatBoxes.h"

void TPopupComboBox::showPopup() {
  Q_EMIT BeforePopup();
  QComboBox::showPopup();
}

void TFontNameBox::showPopup() {
  Q_EMIT BeforePopup();
  QFontComboBox::showPopup();
}
