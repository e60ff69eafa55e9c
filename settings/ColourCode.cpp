/*
 * Converts stored colour codes to and from QColor: the high bit picks a palette role by the low
 * byte, otherwise the low three bytes hold red, green and blue.
 */
#include "settings/ColourCode.h"

#include <QGuiApplication>
#include <QPalette>

bool IsSystemColourCode(int code) { return quint32(code) & 0x80000000u; }

static QColor SystemColour(int index) {
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
  case 5: return palette.color(QPalette::Base);
  case 8: return palette.color(QPalette::Text);
  case 13: return palette.color(QPalette::Highlight);
  case 14: return palette.color(QPalette::HighlightedText);
  case 15: return palette.color(QPalette::Button);
  case 18: return palette.color(QPalette::ButtonText);
  // An index not listed falls back to the window colour.
  default: return palette.color(QPalette::Window);
  }
}

QColor ColourFromCode(int code) {
  const quint32 c = quint32(code);
  if (IsSystemColourCode(code))
    return SystemColour(int(c & 0xFF));
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Alpha is dropped and the high bit never set, giving a direct code.
int CodeFromColour(const QColor &colour) {
  return int(quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16));
}

QColor InvertedColour(const QColor &colour) {
  return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}
