/*
 * Splits a client area into five drop zones and gives the preview rectangle for each.
 */
#include "app/docking/DropZones.h"

TDockZone DropZoneAt(QSize area, QPoint pos) {
  const int w = area.width(), h = area.height();
  const int x = pos.x(), y = pos.y();
  if (x < 0 || y < 0 || x >= w || y >= h)
    return TDockZone::None;
  // Example: a 100×50 area gives f = 20 and g = 10; (50, 5) is Top, (85, 5) is Right, and (10, 5)
  // is Left, since left is tested first.
  const int f = w / 5, g = h / 5;
  if (x < f)
    return TDockZone::Left;
  if (x < 4 * f && y < g)
    return TDockZone::Top;
  if (x >= 4 * f)
    return TDockZone::Right;
  if (y >= 4 * g)
    return TDockZone::Bottom;
  return TDockZone::Centre;
}

QRect DropZonePreview(QSize area, TDockZone zone) {
  const int w = area.width(), h = area.height();
  switch (zone) {
  case TDockZone::Left: return {0, 0, w / 2, h};
  // w - w / 2 covers odd widths: for w = 101, the left half is 50 wide and the right half is 51
  // wide, starting at 50.
  case TDockZone::Right: return {w / 2, 0, w - w / 2, h};
  case TDockZone::Top: return {0, 0, w, h / 2};
  case TDockZone::Bottom: return {0, h / 2, w, h - h / 2};
  case TDockZone::Centre: return {0, 0, w, h};
  case TDockZone::None: break;
  }
  return {};
}
