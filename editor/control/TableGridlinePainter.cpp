#include "editor/control/TableGridlinePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QSet>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <optional>

namespace {

enum Side { Top, Left, Bottom, Right };

const QTextFormat::Property kPaddings[] = {
    QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding, QTextFormat::TableCellBottomPadding,
    QTextFormat::TableCellRightPadding};
const QTextFormat::Property kBorders[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                          QTextFormat::TableCellBottomBorder,
                                          QTextFormat::TableCellRightBorder};

double Padding(const QTextCharFormat &f, Side side, const QTextTableFormat &table) {
  return f.hasProperty(kPaddings[side]) ? f.doubleProperty(kPaddings[side]) : table.cellPadding();
}

// The border Qt draws on a side of a cell: the cell's own, else the table's.
double Border(const QTextTableCell &cell, Side side, const QTextTableFormat &table) {
  const QTextCharFormat f = cell.format();
  return f.hasProperty(kBorders[side]) ? f.doubleProperty(kBorders[side]) : table.border();
}

// The first paragraph directly in a cell, not in a table nested in it.
QTextBlock FirstBlock(const QTextTableCell &cell) {
  for (auto it = cell.begin(); !it.atEnd(); ++it)
    if (!it.currentFrame())
      return it.currentBlock();
  return {};
}

// Where the layout put a cell's content: its top left corner, its width, and
// the bottom of its last paragraph, in document coordinates.
struct Placed {
  QTextTableCell cell;
  QPointF origin;
  double width = 0;
  double bottom = 0;
};

std::optional<Placed> Place(QAbstractTextDocumentLayout *layout, const QTextTableCell &cell) {
  const QTextBlock block = FirstBlock(cell);
  const QTextLayout *text = block.isValid() ? block.layout() : nullptr;
  if (!text || text->lineCount() == 0)
    return std::nullopt;
  const QRectF rect = layout->blockBoundingRect(block);
  const QTextBlock last = cell.lastCursorPosition().block();
  const QRectF lastRect = layout->blockBoundingRect(last);
  Placed p;
  p.cell = cell;
  // A paragraph's rectangle starts at the cell's content; its lines stand
  // inside it by the paragraph's margins and indents.
  p.origin = rect.topLeft() - text->position();
  const QTextLine line = text->lineAt(0);
  p.width = line.x() + line.width() + block.blockFormat().rightMargin();
  p.bottom = lastRect.bottom() + last.blockFormat().bottomMargin();
  return p;
}

} // namespace

QList<TCellBox> TableCellBoxes(const QTextTable &table, int firstRow, int lastRow) {
  QList<TCellBox> boxes;
  const int rows = table.rows(), columns = table.columns();
  firstRow = qMax(firstRow, 0);
  lastRow = qMin(lastRow, rows - 1);
  if (firstRow > lastRow)
    return boxes;
  // Cells reaching into the first row from above are drawn too.
  for (int c = 0; c < columns; ++c)
    firstRow = qMin(firstRow, table.cellAt(firstRow, c).row());
  QAbstractTextDocumentLayout *layout = table.document()->documentLayout();
  const QTextTableFormat tf = table.format();

  // Each row's top is where its top-aligned (or tallest) cell's content
  // begins, less the cell's padding; the row below the last one begins where
  // the lowest cell of the table ends.
  QList<Placed> placed;
  int end = lastRow + 1; // one past the last row the placed cells cover
  QList<double> tops(rows + 1, qQNaN());
  for (int r = firstRow; r < qMin(end + 1, rows); ++r)
    for (int c = 0; c < columns; ++c) {
      const QTextTableCell cell = table.cellAt(r, c);
      if (cell.row() != r || cell.column() != c)
        continue;
      const std::optional<Placed> p = Place(layout, cell);
      if (!p)
        continue;
      const double top = p->origin.y() - Padding(cell.format(), Top, tf);
      if (std::isnan(tops[r]) || top < tops[r])
        tops[r] = top;
      if (r <= lastRow) {
        placed.append(*p);
        end = qMax(end, r + cell.rowSpan());
      }
    }
  for (const Placed &p : std::as_const(placed)) {
    if (p.cell.row() + p.cell.rowSpan() != rows)
      continue;
    const double bottom = p.bottom + Padding(p.cell.format(), Bottom, tf);
    if (std::isnan(tops[rows]) || bottom > tops[rows])
      tops[rows] = bottom;
  }

  for (const Placed &p : std::as_const(placed)) {
    const QTextTableCell &cell = p.cell;
    const int r = cell.row(), c = cell.column();
    double bottom = qQNaN();
    for (int below = r + cell.rowSpan(); below <= rows && std::isnan(bottom); ++below)
      bottom = tops[below];
    if (std::isnan(tops[r]) || std::isnan(bottom))
      continue;
    const QTextCharFormat f = cell.format();
    TCellBox box;
    box.row = r;
    box.column = c;
    box.rect = QRectF(QPointF(p.origin.x() - Padding(f, Left, tf), tops[r]),
                      QPointF(p.origin.x() + p.width + Padding(f, Right, tf), bottom));
    for (int s = Top; s <= Right; ++s)
      box.bordered[s] = Border(cell, Side(s), tf) > 0;
    // A neighbour's border on the shared edge is drawn there too.
    const auto neighbour = [&](int row, int column, Side side) {
      if (row < 0 || column < 0 || row >= rows || column >= columns)
        return false;
      return Border(table.cellAt(row, column), side, tf) > 0;
    };
    for (int k = c; k < c + cell.columnSpan(); ++k) {
      box.bordered[Top] = box.bordered[Top] || neighbour(r - 1, k, Bottom);
      box.bordered[Bottom] = box.bordered[Bottom] || neighbour(r + cell.rowSpan(), k, Top);
    }
    for (int k = r; k < r + cell.rowSpan(); ++k) {
      box.bordered[Left] = box.bordered[Left] || neighbour(k, c - 1, Right);
      box.bordered[Right] = box.bordered[Right] || neighbour(k, c + cell.columnSpan(), Left);
    }
    boxes.append(box);
  }
  return boxes;
}

void PaintTableGridlines(QPainter &painter, const TGridlineContext &c) {
  if (!c.first.isValid())
    return;
  const QTextDocument *doc = c.first.document();
  // The tables the visible paragraphs lie in, with the rows they show.
  struct Shown {
    QTextTable *table;
    int firstRow, lastRow;
  };
  QList<Shown> tables;
  QSet<QTextTable *> seen;
  for (QTextBlock b = c.first; b.isValid(); b = b.next()) {
    for (QTextFrame *f = doc->frameAt(b.position()); f; f = f->parentFrame()) {
      auto *table = qobject_cast<QTextTable *>(f);
      if (!table)
        continue;
      const int row = table->cellAt(b.position()).row();
      if (!seen.contains(table)) {
        seen.insert(table);
        tables.append({table, row, row});
      }
      for (Shown &s : tables)
        if (s.table == table) {
          s.firstRow = qMin(s.firstRow, row);
          s.lastRow = qMax(s.lastRow, row);
        }
    }
    if (b == c.last)
      break;
  }
  if (tables.isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(c.color, 0);
  painter.setPen(pen);
  // On the centre of the nearest pixel, so that a line is one crisp pixel
  // wide and the edge two cells share is one line.
  const auto at = [&c](QPointF p) {
    const QPointF v = c.toViewport(p);
    return QPointF(std::round(v.x()) + 0.5, std::round(v.y()) + 0.5);
  };
  for (const Shown &s : std::as_const(tables))
    for (const TCellBox &box : TableCellBoxes(*s.table, s.firstRow, s.lastRow)) {
      const QRectF &r = box.rect;
      if (!box.bordered[Top])
        painter.drawLine(at(r.topLeft()), at(r.topRight()));
      if (!box.bordered[Bottom])
        painter.drawLine(at(r.bottomLeft()), at(r.bottomRight()));
      if (!box.bordered[Left])
        painter.drawLine(at(r.topLeft()), at(r.bottomLeft()));
      if (!box.bordered[Right])
        painter.drawLine(at(r.topRight()), at(r.bottomRight()));
    }
  painter.restore();
}
