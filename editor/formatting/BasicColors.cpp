/*
 * Holds the sixteen named basic colours and draws the swatch icons that colour menus show. The two
 * functions share nothing beyond the static table.
 */
#include "editor/formatting/BasicColors.h"

#include <QPainter>
#include <QPixmap>

std::span<const TBasicColor> BasicColors() {
  // The table has static storage, so the span returned below stays valid for the whole run of the
  // program.
  static constexpr TBasicColor kColors[] = {
      {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
      {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
      {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
      {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
  };
  return kColors;
}

QIcon ColourSwatchIcon(const QColor &color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::gray);
  painter.setBrush(color);
  painter.drawRect(1, 1, 13, 13);
  return QIcon(pixmap);
}
