#include "editor/tools/ColumnBlock.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QPointF ToDocument(const TRichEditPro &editor, QPoint viewportPoint) {
  const double zoom = editor.ZoomFactor();
  return {(viewportPoint.x() + editor.horizontalScrollBar()->value()) / zoom,
          (viewportPoint.y() + editor.verticalScrollBar()->value()) / zoom};
}

// A display line: its block and its number within the block's layout.
struct TLineRef {
  QTextBlock block;
  int line = 0;
};

TLineRef LineAt(QTextDocument &doc, QPointF point) {
  const int hit = doc.documentLayout()->hitTest(point, Qt::FuzzyHit);
  const int pos = qBound(0, hit < 0 ? 0 : hit, doc.characterCount() - 1);
  const QTextBlock block = doc.findBlock(pos);
  const QTextLayout *layout = block.layout();
  if (!layout || layout->lineCount() == 0)
    return {block, 0};
  // A point between lines or past the block's end belongs to the line whose
  // band holds its y, which a position at a wrap point does not always tell.
  const double y = point.y() - doc.documentLayout()->blockBoundingRect(block).y();
  int line = layout->lineForTextPosition(pos - block.position()).lineNumber();
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine l = layout->lineAt(i);
    if (y >= l.y() && y < l.y() + l.height()) {
      line = i;
      break;
    }
  }
  return {block, qMax(0, line)};
}

bool Next(TLineRef &ref) {
  const QTextLayout *layout = ref.block.layout();
  if (layout && ref.line + 1 < layout->lineCount()) {
    ++ref.line;
    return true;
  }
  ref.block = ref.block.next();
  ref.line = 0;
  return ref.block.isValid();
}

bool Before(const TLineRef &a, const TLineRef &b) {
  return a.block.blockNumber() < b.block.blockNumber() ||
         (a.block.blockNumber() == b.block.blockNumber() && a.line < b.line);
}

// The column on one display line; left and right in document coordinates.
TCharRange RangeOnLine(QTextDocument &doc, const TLineRef &ref, double left, double right) {
  const QTextBlock &block = ref.block;
  const QTextLayout *layout = block.layout();
  const QString text = block.text();
  if (!layout || layout->lineCount() == 0)
    return {block.position(), block.position()};
  const QTextLine line = layout->lineAt(ref.line);
  const int lineStart = line.textStart();
  int lineEnd = qMin<int>(lineStart + line.textLength(), int(text.size()));
  // A line break ends its line: it is not part of the column.
  while (lineEnd > lineStart && text.at(lineEnd - 1) == QChar::LineSeparator)
    --lineEnd;
  const double x0 = doc.documentLayout()->blockBoundingRect(block).x();
  const int first = qBound(lineStart, line.xToCursor(left - x0, QTextLine::CursorOnCharacter), lineEnd);
  const bool pastEnd = right - x0 >= line.naturalTextWidth() + line.x();
  const int last =
      pastEnd ? lineEnd
              : qBound(lineStart, line.xToCursor(right - x0, QTextLine::CursorOnCharacter) + 1, lineEnd);
  return {block.position() + first, block.position() + qMax(first, last)};
}

} // namespace

namespace ColumnBlock {

QList<TCharRange> Ranges(TRichEditPro &editor, QPoint corner1, QPoint corner2) {
  const QPointF a = ToDocument(editor, corner1);
  const QPointF b = ToDocument(editor, corner2);
  const double left = qMin(a.x(), b.x());
  const double right = qMax(a.x(), b.x());
  const double top = qMin(a.y(), b.y());
  const double bottom = qMax(a.y(), b.y());
  QTextDocument &doc = *editor.document();
  TLineRef line = LineAt(doc, {left, top});
  const TLineRef last = LineAt(doc, {right, bottom});
  QList<TCharRange> ranges;
  do
    ranges.append(RangeOnLine(doc, line, left, right));
  while (Before(line, last) && Next(line));
  return ranges;
}

QString Text(const TRichEditPro &editor, const QList<TCharRange> &ranges) {
  QString text;
  // Every piece gets its own line end, an empty one too, so that the lines
  // of the copied column stay the lines of the block.
  for (const TCharRange &r : ranges)
    text += editor.GetTextRange(r.cpMin, r.cpMax) + QLatin1Char('\n');
  return text;
}

bool Delete(TRichEditPro &editor, const QList<TCharRange> &ranges) {
  bool any = false;
  for (const TCharRange &r : ranges) {
    if (r.cpMax <= r.cpMin)
      continue;
    if (editor.ProtectionRefuses(r.cpMin, r.cpMax, prClear))
      return false;
    any = true;
  }
  if (!any || editor.isReadOnly())
    return false;
  editor.BeginUndoGroup();
  for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
    if (it->cpMax <= it->cpMin)
      continue;
    QTextCursor c = editor.CursorFor(it->cpMin, it->cpMax);
    c.removeSelectedText();
  }
  editor.EndUndoGroup();
  return true;
}

} // namespace ColumnBlock
