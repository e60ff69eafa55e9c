/*
 * Reads and writes the colour picker's custom colours in the settings, one hex value per slot.
 * Slots are capped at 16 so that their names stay within the letters A to P.
 */
#include "app/window/CustomColors.h"

#include "core/ColourCode.h"

#include <QColorDialog>
#include <QSettings>

// Index 0 gives "CustomColors/ColorA" and index 15 gives "CustomColors/ColorP".
static QString ValueName(int index) { return QStringLiteral("CustomColors/Color") + QChar(u'A' + index); }

void LoadCustomColors(const QSettings &s) {
  for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i) {
    bool ok = false;
    const uint code = s.value(ValueName(i)).toString().trimmed().toUInt(&ok, 16);
    if (ok && code <= 0xFFFFFF)
      QColorDialog::setCustomColor(i, ColourFromCode(int(code)));
  }
}

void SaveCustomColors(QSettings &s) {
  for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i) {
    const int code = CodeFromColour(QColorDialog::customColor(i));
    // A code of 0xFF is stored as "0000FF".
    s.setValue(ValueName(i), QStringLiteral("%1").arg(code, 6, 16, QLatin1Char('0')).toUpper());
  }
}
