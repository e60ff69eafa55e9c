/*
 * Reads a QTextDocument as model text and writes model text into one. CharAt and Text map
 * characters inside blocks with MapInner and classify each block's closing separator with
 * SeparatorOf, which looks at table cells and page-break policy. Text gathers the root frame's
 * child frame spans once, so that blocks outside all of them take the cheaper PlainSeparatorOf.
 * InsertText works the other way: it batches ordinary characters into one insertText call and
 * turns separators into new blocks.
 */
#include "editor/TextModel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace TextModel {
namespace {

// The model character of the separator that ends `block`.
QChar SeparatorOf(const QTextBlock &block) {
  const QTextBlock next = block.next();
  if (!next.isValid())
    return ParagraphEnd;
  const QTextCursor here(block);
  // Inside a table, a block's end is a cell mark when the next block lies in another table or
  // another cell; ends within one cell fall through to the page-break check.
  if (QTextTable *table = here.currentTable()) {
    const QTextTableCell cell = table->cellAt(block.position());
    const QTextCursor there(next);
    if (there.currentTable() != table || table->cellAt(next.position()) != cell)
      return CellEnd;
  }
  if (next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
    return PageBreak;
  return ParagraphEnd;
}

// The spans of the document's top-level frames (tables), in order, so that
// a long text can tell cheaply which paragraphs lie outside every table.
QList<QPair<int, int>> FrameSpans(const QTextDocument &doc) {
  QList<QPair<int, int>> spans;
  for (const QTextFrame *frame : doc.rootFrame()->childFrames())
    spans.append({frame->firstPosition() - 1, frame->lastPosition() + 1});
  return spans;
}

bool InsideFrame(const QList<QPair<int, int>> &spans, int pos) {
  // upper_bound finds the first span starting after pos, so only the span just before it can hold
  // pos; this relies on the spans being ordered by start.
  auto it = std::upper_bound(spans.begin(), spans.end(), pos,
                             [](int p, const QPair<int, int> &span) { return p < span.first; });
  return it != spans.begin() && pos <= (it - 1)->second;
}

QChar PlainSeparatorOf(const QTextBlock &block) {
  const QTextBlock next = block.next();
  if (next.isValid() && (next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
    return PageBreak;
  return ParagraphEnd;
}

QChar MapInner(QChar c) { return c == QChar::LineSeparator ? LineBreak : c; }

} // namespace

int Length(const QTextDocument &doc) { return doc.characterCount(); }

QChar CharAt(const QTextDocument &doc, int pos) {
  if (pos < 0 || pos >= doc.characterCount())
    return QChar(0);
  const QTextBlock block = doc.findBlock(pos);
  const int offset = pos - block.position();
  // The last position of a block, at offset length - 1, is its separator: a block at 10 holding
  // abc has its separator at 13.
  if (offset >= block.length() - 1)
    return SeparatorOf(block);
  return MapInner(doc.characterAt(pos));
}

QString Text(const QTextDocument &doc, int from, int to) {
  const int length = doc.characterCount();
  if (to < 0 || to > length)
    to = length;
  from = qBound(0, from, length);
  QString out;
  if (from >= to)
    return out;
  out.reserve(to - from);
  const QList<QPair<int, int>> frames = FrameSpans(doc);
  for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() < to;
       block = block.next()) {
    const int start = block.position();
    const QString text = block.text();
    // a and b clip the block's text to the range. For a block at 10 with text abcde, from 12 and
    // to 14 give offsets 2 to 4, which is cd; its separator at 15 lies outside the range.
    const int a = qMax(from, start) - start;
    const int b = qMin(to, start + int(text.size())) - start;
    for (int i = a; i < b; ++i)
      out.append(MapInner(text.at(i)));
    const int separator = start + block.length() - 1;
    if (separator >= from && separator < to)
      out.append(InsideFrame(frames, block.position()) || InsideFrame(frames, separator)
                     ? SeparatorOf(block)
                     : PlainSeparatorOf(block));
  }
  return out;
}

void InsertText(QTextCursor &cursor, const QString &text) {
  QString run;
  auto flush = [&] {
    if (!run.isEmpty())
      cursor.insertText(run);
    run.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QChar(13) || c == QChar(10) || c == CellEnd || c == QChar::ParagraphSeparator) {
      // CR LF counts as one paragraph end.
      if (c == QChar(13) && i + 1 < text.size() && text.at(i + 1) == QChar(10))
        ++i;
      flush();
      QTextBlockFormat format = cursor.blockFormat();
      // The new paragraph copies the current block format but has its page-break policy reset, so
      // a paragraph end never carries a page break forward.
      format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
      cursor.insertBlock(format);
    } else if (c == LineBreak) {
      run.append(QChar::LineSeparator);
    } else if (c == PageBreak) {
      flush();
      QTextBlockFormat format = cursor.blockFormat();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      cursor.insertBlock(format);
    } else {
      run.append(c);
    }
  }
  flush();
}

} // namespace TextModel
