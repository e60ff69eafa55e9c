/*
 * Converts between QColor and the 0x00BBGGRR code, resolving system colour codes through the
 * application palette.
 */
#include "editor/ColorCode.h"

#include <QGuiApplication>
#include <QPalette>

TColor ColorFromQColor(const QColor &color) {
  return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QColor QColorFromColor(TColor color) {
  if (IsSystemColor(color)) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    // Every system code other than the three named ones, clWindowText among them, takes the
    // palette's text colour.
    default: return palette.color(QPalette::Text);
    }
  }
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
