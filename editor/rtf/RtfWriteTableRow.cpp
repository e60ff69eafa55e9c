#include "editor/rtf/RtfWriteTableRow.h"

#include "editor/rtf/RtfWriteBuffer.h"
#include "editor/rtf/RtfWriteColorTable.h"

#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {
// 6.5 inches: the text width of a letter page with one-inch margins.
constexpr int kTextWidthTwips = 9360;

int Twips(double pixels) { return int(std::lround(pixels * 15)); }

void CellBorders(RtfWriteBuffer &out, int width) {
  for (const char *side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
    out.control(side);
    out.control("\\brdrs");
    out.control("\\brdrw", width);
  }
}
} // namespace

QList<int> RtfColumnEdges(const QTextTable &table) {
  const int columns = table.columns();
  const QList<QTextLength> constraints = table.format().columnWidthConstraints();
  QList<int> widths(columns, -1);
  int used = 0, open = 0;
  for (int c = 0; c < columns; ++c) {
    const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
    if (l.type() == QTextLength::FixedLength)
      widths[c] = Twips(l.rawValue());
    else if (l.type() == QTextLength::PercentageLength)
      widths[c] = int(std::lround(kTextWidthTwips * l.rawValue() / 100));
    if (widths[c] >= 0)
      used += widths[c];
    else
      ++open;
  }
  const int share = open ? std::max(kTextWidthTwips - used, 360 * open) / open : 0;
  QList<int> edges;
  int x = 0;
  for (int c = 0; c < columns; ++c) {
    x += std::max(widths[c] >= 0 ? widths[c] : share, 15);
    edges.append(x);
  }
  return edges;
}

void WriteRtfRowDefinition(RtfWriteBuffer &out, const QTextTable &table, int row, const QList<int> &edges,
                           RtfWriteColorTable &colors) {
  const QTextTableFormat tf = table.format();
  out.control("\\trowd");
  const int gap = Twips(tf.cellPadding());
  if (gap > 0)
    out.control("\\trgaph", gap);
  const Qt::Alignment h = tf.alignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter)
    out.control("\\trqc");
  else if (h & Qt::AlignRight)
    out.control("\\trqr");
  const int border = tf.border() > 0 ? std::clamp(Twips(tf.border()), 1, 75) : 0;
  for (int c = 0; c < table.columns(); ++c) {
    const QTextTableCell cell = table.cellAt(row, c);
    if (cell.row() < row)
      out.control("\\clvmrg");
    else if (cell.rowSpan() > 1)
      out.control("\\clvmgf");
    if (cell.column() < c)
      out.control("\\clmrg");
    else if (cell.columnSpan() > 1)
      out.control("\\clmgf");
    const QTextCharFormat cf = cell.format();
    if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
      out.control("\\clvertalc");
    else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
      out.control("\\clvertalb");
    if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
      out.control("\\clcbpat", colors.indexOf(cf.background().color()));
    if (border > 0)
      CellBorders(out, border);
    out.control("\\cellx", edges.value(c));
  }
}
