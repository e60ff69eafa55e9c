#include "editor/gutter/GutterLabels.h"

#include "editor/control/RichEditPro.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// The first character of the first display line at or below the document's
// y, found by halving the blocks: a hit test there would walk the document.
int FirstVisiblePosition(TRichEditPro &editor, double y) {
  QTextDocument *doc = editor.document();
  QAbstractTextDocumentLayout *layout = doc->documentLayout();
  int lo = 0;
  int hi = doc->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const QRectF rect = layout->blockBoundingRect(doc->findBlockByNumber(mid));
    if (!rect.isNull() && rect.top() <= y)
      lo = mid;
    else
      hi = mid - 1;
  }
  const QTextBlock block = doc->findBlockByNumber(lo);
  const QRectF rect = layout->blockBoundingRect(block);
  if (const QTextLayout *lines = block.layout())
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      if (rect.top() + line.y() + line.height() > y)
        return block.position() + line.textStart();
    }
  return block.position();
}

} // namespace

QList<TGutterLabel> VisibleLineLabels(TRichEditPro &editor) {
  QList<TGutterLabel> labels;
  const QRect view = editor.viewport()->rect();
  if (view.isEmpty())
    return labels;
  const double z = editor.ZoomFactor();
  const int first =
      editor.LineFromChar(FirstVisiblePosition(editor, editor.verticalScrollBar()->value() / z));
  int start = editor.LineIndex(first);
  if (start < 0)
    return labels;
  int y = editor.GetCharPos(start).y();
  int height = int(std::lround(16 * z));
  for (int line = first; y <= view.bottom() && labels.size() <= view.height(); ++line) {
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
