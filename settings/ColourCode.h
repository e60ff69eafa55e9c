#pragma once

#include <QColor>

// Stored colour codes: 0x00BBGGRR for a direct colour, 0x800000nn for system
// colour nn, resolved here against the application palette.
bool IsSystemColourCode(int code);
QColor ColourFromCode(int code);
int CodeFromColour(const QColor &colour);

// Each of red, green and blue turned to 255 minus its value.
QColor InvertedColour(const QColor &colour);
