#include "editor/gutter/GutterLabels.h"

#include "editor/control/RichEditPro.h"

#include <cmath>

QList<TGutterLabel> VisibleLineLabels(TRichEditPro &editor) {
  QList<TGutterLabel> labels;
  const QRect view = editor.viewport()->rect();
  if (view.isEmpty())
    return labels;
  const int first = editor.LineFromChar(editor.CharFromPos(view.topLeft()));
  const int last = editor.LineFromChar(editor.CharFromPos(view.bottomRight()));
  int start = editor.LineIndex(first);
  if (start < 0)
    return labels;
  int y = editor.GetCharPos(start).y();
  int height = int(std::lround(16 * editor.ZoomFactor()));
  for (int line = first; line <= last; ++line) {
    const int next = editor.LineIndex(line + 1);
    const int nextY = next >= 0 ? editor.GetCharPos(next).y() : y + height;
    // A line that starts where the previous one did (a hidden paragraph) keeps
    // the previous height.
    if (next >= 0 && nextY > y)
      height = nextY - y;
    labels.append({line, y + height / 2});
    if (next < 0)
      break;
    y = nextY;
  }
  return labels;
}
