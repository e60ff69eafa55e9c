#pragma once

#include "editor/control/RichEditPro.h"

#include <QList>
#include <QPoint>
#include <QString>

// The column block of an Alt-drag: on each display line between the two
// corners, the characters from the one under the left edge to the one under
// the right edge, both included. A range never holds a line's end mark, so
// deleting a column never joins lines.
namespace ColumnBlock {

// The ranges, top line first, taken from the layout as it is now. The corners
// are in the editor's viewport coordinates, in either order.
QList<TCharRange> Ranges(TRichEditPro &editor, QPoint corner1, QPoint corner2);

// The text of the ranges, each ended by a line feed (an empty one too).
QString Text(const TRichEditPro &editor, const QList<TCharRange> &ranges);

// Deletes the ranges from the bottom up as one undo step, so that the lines
// still to be cut are not moved by the ones already cut. Nothing is deleted
// when protected text refuses any range; returns whether the text changed.
bool Delete(TRichEditPro &editor, const QList<TCharRange> &ranges);

} // namespace ColumnBlock
