#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTextBlock>
#include <functional>

class QPainter;
class QTextTable;

// A cell of a laid-out table: its rectangle in document coordinates, and which
// of its edges (top, left, bottom, right) Qt draws a border on, its own or
// its neighbour's.
struct TCellBox {
  int row = 0;
  int column = 0;
  QRectF rect;
  bool bordered[4] = {};
};

// The cells of rows `firstRow` to `lastRow` of a table as the document's
// layout placed them.
QList<TCellBox> TableCellBoxes(const QTextTable &table, int firstRow, int lastRow);

// What painting table grid lines over the visible blocks needs.
struct TGridlineContext {
  QTextBlock first; // first and last visible blocks
  QTextBlock last;
  std::function<QPointF(QPointF)> toViewport; // document to viewport coordinates
  QColor color;
};

// Cell edges without a border are drawn as thin light lines, so that the cells
// of a borderless table can be told apart while editing. Only the editor
// draws them: printed pages have none.
void PaintTableGridlines(QPainter &painter, const TGridlineContext &context);
