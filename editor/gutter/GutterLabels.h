#pragma once

#include <QList>

class TRichEditPro;

// One number of the line-number strip: the display line (counted from 0) and
// the vertical centre of that line in the editor's viewport, in pixels.
struct TGutterLabel {
  int line = 0;
  int centreY = 0;
  bool operator==(const TGutterLabel &) const = default;
};

// The display lines the editor shows, from the first (even partly) visible one
// to the last one whose top is in sight. Each line's height is
// the distance to the next line's start; the last line of the document keeps
// the height of the line before it, or 16 pixels at the zoom when it is alone.
QList<TGutterLabel> VisibleLineLabels(TRichEditPro &editor);
