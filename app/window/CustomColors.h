#pragma once

class QSettings;

// The 16 custom colours of the colour picker, key CustomColors: values ColorA
// to ColorP holding the colour code 0x00BBGGRR as six hex digits. Unreadable
// values leave the picker's colour as it is.
void LoadCustomColors(const QSettings &s);
void SaveCustomColors(QSettings &s);
