#pragma once

#include <QColor>
#include <cstdint>

// A colour as the program keeps, passes and stores it: 0x00BBGGRR for a
// direct colour, or 0x800000nn for system colour number nn. A system colour
// follows the application's palette (and so the theme) and is turned into a
// colour only where it is shown.
using TColor = std::uint32_t;

inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
// The colour the place it is given to uses by default: automatic text colour,
// no highlight.
inline constexpr TColor clDefault = 0x20000000;

// A direct colour, or a system colour number the platform defines (0 to 30,
// but 25). Anything else (clDefault, the no-colour code, unknown system
// colour numbers) stands for no colour: the place it is given to uses its own
// default.
bool IsColourCode(TColor code);

// The colour a code stands for, an invalid QColor for no colour.
QColor ColourFromCode(TColor code);
// The direct colour code of a colour; alpha is dropped.
TColor CodeFromColour(const QColor &colour);

// Each of red, green and blue turned to 255 minus its value.
QColor InvertedColour(const QColor &colour);
