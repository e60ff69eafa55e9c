#pragma once

#include "core/ColourCode.h"

#include <QColor>

// The colour a palette button applies: a colour, or no colour (automatic).
// It keeps its last value for as long as the program runs.
class TPaletteColor {
public:
  explicit TPaletteColor(const QColor &initial) : m_color(initial) {}

  // The text-colour palette starts black, the highlight palette teal.
  static TPaletteColor TextColorPalette() { return TPaletteColor(QColor(0, 0, 0)); }
  static TPaletteColor HighlightPalette() { return TPaletteColor(QColor(0, 128, 128)); }

  bool IsNone() const { return !m_color.isValid(); }
  QColor Color() const { return m_color; }
  // An invalid colour sets no colour.
  void Set(const QColor &color) { m_color = color.isValid() ? color : QColor(); }
  // The colour as the editor takes it; clDefault for no colour.
  TColor Code() const { return IsNone() ? clDefault : CodeFromColour(m_color); }
  // The colour of the bar under the button's image; `none` stands for no colour.
  QColor BarColor(const QColor &none) const { return IsNone() ? none : m_color; }

private:
  QColor m_color;
};
