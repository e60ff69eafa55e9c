#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window dragged over a dockable window would land.
enum class TDockZone { None, Left, Top, Right, Bottom, Centre };

// The zone under pos in a client area of the given size: the outer fifths at
// the left and right over the full height, then the outer fifths at the top
// and bottom between them, the rest is the centre. Tested in the order left,
// top, right, bottom, centre; a point outside the area is in no zone.
TDockZone DropZoneAt(QSize area, QPoint pos);

// The part of the area a drop into zone would take: the half on that side, or
// the whole area for the centre.
QRect DropZonePreview(QSize area, TDockZone zone);
