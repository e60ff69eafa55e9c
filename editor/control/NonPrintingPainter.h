#pragma once

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <functional>

class QPainter;

// What painting the marks over the visible text needs to know.
struct TMarkPaintContext {
  QTextBlock first; // first and last visible blocks
  QTextBlock last;
  int firstVisible = 0; // first and last visible positions
  int lastVisible = 0;
  std::function<QPointF(QPointF)> toViewport; // document to viewport coordinates
  double zoom = 1.0;
  int selStart = 0;
  int selEnd = 0;
  bool showSymbols = false;
  bool showPageBorders = false;
  QList<int> pageStarts;
  int clientWidth = 0;
  QColor background;
  QColor highlight;
  QColor highlightedText;
  QColor windowText;
};

// Paints paragraph marks, tabs, spaces, line breaks, "Page Break" markers and
// page-border lines over the visible blocks only. Returns true when a
// page-break marker was drawn.
bool PaintNonprintingMarks(QPainter &painter, const TMarkPaintContext &context);

// A row of single pixels two apart: for x from x0 while x < x1, the pixel at x - 1.
void DrawDottedLine(QPainter &painter, int x0, int x1, int y);
