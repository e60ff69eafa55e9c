#include "core/ColourCode.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace {

struct TSystemColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr TSystemColour Active(QPalette::ColorRole role) { return {QPalette::Active, role}; }

// The platform's system colour numbers 0 to 30 and the palette colour that
// plays the same part here.
constexpr TSystemColour kSystemColours[] = {
    Active(QPalette::Button),                   // 0 scroll bar
    Active(QPalette::Dark),                     // 1 desktop
    Active(QPalette::Highlight),                // 2 active caption
    Active(QPalette::Mid),                      // 3 inactive caption
    Active(QPalette::Window),                   // 4 menu
    Active(QPalette::Base),                     // 5 window
    Active(QPalette::Shadow),                   // 6 window frame
    Active(QPalette::WindowText),               // 7 menu text
    Active(QPalette::Text),                     // 8 window text
    Active(QPalette::HighlightedText),          // 9 caption text
    Active(QPalette::Window),                   // 10 active border
    Active(QPalette::Window),                   // 11 inactive border
    Active(QPalette::Mid),                      // 12 application workspace
    Active(QPalette::Highlight),                // 13 highlight
    Active(QPalette::HighlightedText),          // 14 highlighted text
    Active(QPalette::Button),                   // 15 button face
    Active(QPalette::Dark),                     // 16 button shadow
    {QPalette::Disabled, QPalette::Text},       // 17 grey text
    Active(QPalette::ButtonText),               // 18 button text
    {QPalette::Disabled, QPalette::WindowText}, // 19 inactive caption text
    Active(QPalette::Light),                    // 20 button highlight
    Active(QPalette::Shadow),                   // 21 3-D dark shadow
    Active(QPalette::Midlight),                 // 22 3-D light
    Active(QPalette::ToolTipText),              // 23 tool tip text
    Active(QPalette::ToolTipBase),              // 24 tool tip background
    Active(QPalette::NoRole),                   // 25 (none)
    Active(QPalette::Link),                     // 26 hot-tracked item
    Active(QPalette::Highlight),                // 27 active caption gradient
    Active(QPalette::Mid),                      // 28 inactive caption gradient
    Active(QPalette::Highlight),                // 29 menu highlight
    Active(QPalette::Window),                   // 30 menu bar
};

constexpr TColor kSystemBit = 0x80000000u;

const TSystemColour *SystemColour(TColor code) {
  const TColor number = code & ~kSystemBit;
  if (!(code & kSystemBit) || number >= std::size(kSystemColours) ||
      kSystemColours[number].role == QPalette::NoRole)
    return nullptr;
  return &kSystemColours[number];
}

} // namespace

bool IsColourCode(TColor code) { return code <= 0xFFFFFF || SystemColour(code); }

QColor ColourFromCode(TColor code) {
  if (const TSystemColour *place = SystemColour(code))
    return QGuiApplication::palette().color(place->group, place->role);
  if (code > 0xFFFFFF)
    return QColor();
  return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

TColor CodeFromColour(const QColor &colour) {
  return TColor(colour.red()) | (TColor(colour.green()) << 8) | (TColor(colour.blue()) << 16);
}

QColor InvertedColour(const QColor &colour) {
  return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}
