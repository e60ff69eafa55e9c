#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <span>

// The sixteen basic colours, by name, in their usual order (Black, Maroon,
// Green, ... White), with the standard RGB values of HTML 4. Palettes list
// them by these names; highlighter definitions name colours with them.
struct TBasicColor {
  const char *name;
  QRgb rgb;
  QColor Color() const { return QColor::fromRgb(rgb); }
  QString Name() const { return QString::fromLatin1(name); }
};

std::span<const TBasicColor> BasicColors();

// The small square a colour menu shows beside a colour's name.
QIcon ColourSwatchIcon(const QColor &color);
