#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

enum TColumnAlign { caLeft, caRight, caCentre };

struct TColumnFormat {
  TColumnAlign align = caLeft;
  double widthTwips = 0;
};

// A list of header or footer columns split on "|": always one item at least.
QStringList SplitColumns(const QString &list);

// One column format: "<", ">" or "^" (anything else means left) and a width
// in twips in the locale's notation. An empty item, a bare alignment, or a
// width that is not a positive finite number gives the full width.
TColumnFormat ParseColumnFormat(const QString &item, double fullWidthTwips);

// The longest prefix of text no wider than width (at least one character).
QString FitToWidth(const QString &text, const QFontMetrics &metrics, int width);

// Where a text of textWidth pixels starts in a column of columnWidth pixels
// at left; left and right texts keep a small inset from the column's edges
// at 600 dpi and more.
int ColumnTextX(int left, int columnWidth, int textWidth, TColumnAlign align, int dpiX);
