/*
 * Lays out header and footer columns. It splits the column list, parses each column's alignment
 * mark and width in twips, cuts text to a pixel width by binary search, and places it in its
 * column.
 */
#include "printing/engine/HeaderColumns.h"

#include <QFontMetrics>
#include <QLocale>
#include <cmath>

namespace {
// Wider than any paper: keeps the pixel conversion in range.
constexpr double kMaxColumnTwips = 1440.0 * 1000;
} // namespace

QStringList SplitColumns(const QString &list) { return list.split(QLatin1Char('|')); }

TColumnFormat ParseColumnFormat(const QString &item, double fullWidthTwips) {
  TColumnFormat f;
  f.widthTwips = fullWidthTwips;
  if (item.isEmpty())
    return f;
  const QChar c = item.at(0);
  f.align = c == QLatin1Char('>') ? caRight : c == QLatin1Char('^') ? caCentre : caLeft;
  const QString rest = item.mid(1).trimmed();
  if (rest.isEmpty())
    return f;
  bool ok = false;
  // A width in the system locale's notation is tried first, then C notation.
  double w = QLocale::system().toDouble(rest, &ok);
  if (!ok)
    w = QLocale::c().toDouble(rest, &ok);
  if (ok && std::isfinite(w) && w > 0)
    f.widthTwips = qMin(w, kMaxColumnTwips);
  return f;
}

QString FitToWidth(const QString &text, const QFontMetrics &metrics, int width) {
  if (text.isEmpty() || metrics.horizontalAdvance(text) <= width)
    return text;
  // low starts at 1, so one character is returned even when it is wider than width; mid rounds up
  // so the loop always ends.
  qsizetype low = 1, high = text.size();
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (metrics.horizontalAdvance(text.left(mid)) <= width)
      low = mid;
    else
      high = mid - 1;
  }
  return text.left(low);
}

int ColumnTextX(int left, int columnWidth, int textWidth, TColumnAlign align, int dpiX) {
  // The inset is 6 pixels per whole 600 dpi: 0 at 300 dpi, 6 at 600 and 12 at 1200.
  const int inset = (dpiX / 600) * 6;
  const bool roomy = textWidth < columnWidth - inset;
  switch (align) {
  case caCentre: return left + (columnWidth - textWidth) / 2;
  case caRight: return left + columnWidth - textWidth - (roomy ? inset : 0);
  default: return left + (roomy ? inset : 0);
  }
}
