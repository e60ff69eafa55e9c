/*
 * Turns a QTextTable's layout into RTF row definitions. RtfColumnEdges converts Qt's column width
 * constraints into cumulative right edges in twips. WriteRtfRowDefinition writes one row's \trowd
 * run, with those edges as the \cellx values, together with the row gap, alignment and row
 * borders, and for each cell its merge marks, vertical alignment, shading and borders. A cell's
 * borders come from RTF properties kept on it when it was read, else from Qt's own cell border
 * settings, else from the table's border.
 */
#include "editor/rtf/RtfWriteTableRow.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfTableBorders.h"
#include "editor/rtf/RtfWriteBuffer.h"
#include "editor/rtf/RtfWriteColorTable.h"

#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {
// 6.5 inches: the text width of a letter page with one-inch margins.
constexpr int kTextWidthTwips = 9360;

// 15 twips per pixel, since 1440 twips per inch over 96 pixels gives 15. For example, 2.5 pixels
// gives lround(37.5) = 38.
int Twips(double pixels) { return int(std::lround(pixels * 15)); }

void Border(RtfWriteBuffer &out, const char *side, const RtfBorder &b, RtfWriteColorTable &colors) {
  // An absent border writes nothing, not even the side keyword.
  if (!b.present())
    return;
  out.control(side);
  out.control(RtfBorderWord(b.kind));
  // A zero width leaves \brdrw out, so the reader's default width applies.
  if (b.twips > 0)
    out.control("\\brdrw", b.twips);
  if (b.color.isValid())
    out.control("\\brdrcf", colors.indexOf(b.color));
}

int KindOf(QTextFrameFormat::BorderStyle style) {
  // Scans kinds from 1 until RtfBorderWord returns null and takes the first whose Qt style
  // matches; an unmatched style falls back to kind 1.
  for (int kind = 1; RtfBorderWord(kind); ++kind)
    if (RtfBorderQtStyle(kind) == style)
      return kind;
  return 1;
}

// The borders a cell has: as read from RTF, else those Qt draws on it, else the
// table's own border, which Qt draws on all four sides.
RtfCellBorders CellBordersOf(const QTextTableCellFormat &f, const QTextTableFormat &table) {
  if (HasRtfBorders(f))
    return RtfCellBordersOf(f);
  RtfCellBorders b;
  const struct {
    double width;
    QTextFrameFormat::BorderStyle style;
    QBrush brush;
  } qt[] = {{f.topBorder(), f.topBorderStyle(), f.topBorderBrush()},
            {f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush()},
            {f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush()},
            {f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush()}};
  const QTextFormat::Property widths[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                          QTextFormat::TableCellBottomBorder,
                                          QTextFormat::TableCellRightBorder};
  bool any = false;
  for (size_t side = 0; side < b.size(); ++side) {
    // A side counts only if the cell sets that width property itself, with a positive width and a
    // visible style, so Qt's defaults alone never produce a cell border here.
    if (!f.hasProperty(widths[side]) || qt[side].width <= 0 ||
        qt[side].style == QTextFrameFormat::BorderStyle_None)
      continue;
    b[side] = {KindOf(qt[side].style), Twips(qt[side].width),
               qt[side].brush.style() == Qt::NoBrush ? QColor() : qt[side].brush.color()};
    any = true;
  }
  // The table border is used only when the cell set no side. Its width is clamped to 1..75 twips,
  // so for example 10 pixels gives 150 twips, written as 75.
  if (!any && table.border() > 0 && table.borderStyle() != QTextFrameFormat::BorderStyle_None) {
    const QBrush brush = table.borderBrush();
    b.fill({KindOf(table.borderStyle()), std::clamp(Twips(table.border()), 1, 75),
            brush.style() == Qt::NoBrush ? QColor() : brush.color()});
  }
  return b;
}

// The row's own borders, kept on its cells as read.
RtfRowBorders RowBordersOf(const QTextTable &table, int row) {
  // The first cell of the row that carries the row-border property supplies them; with none, the
  // row gets no row borders.
  for (int c = 0; c < table.columns(); ++c) {
    const QTextCharFormat f = table.cellAt(row, c).format();
    if (f.hasProperty(RtfProp::RowBorders))
      return RtfRowBordersOf(f);
  }
  return {};
}
} // namespace

QList<int> RtfColumnEdges(const QTextTable &table) {
  const int columns = table.columns();
  const QList<QTextLength> constraints = table.format().columnWidthConstraints();
  QList<int> widths(columns, -1);
  int used = 0, open = 0;
  for (int c = 0; c < columns; ++c) {
    // Columns past the end of the constraint list get a default QTextLength, which is neither
    // fixed nor a percentage, so they share the leftover width.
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
  // Open columns split what is left of the text width, but get at least 360 twips each. For
  // example, fixed columns totalling 8000 with two open ones give max(1360, 720) / 2 = 680 each;
  // fixed columns totalling 9000 give max(360, 720) / 2 = 360.
  const int share = open ? std::max(kTextWidthTwips - used, 360 * open) / open : 0;
  QList<int> edges;
  int x = 0;
  for (int c = 0; c < columns; ++c) {
    // Every column is at least 15 twips wide, so the edges keep rising even for zero widths.
    // Widths 1000 and 2000 give edges 1000 and 3000.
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
  // Left alignment writes nothing, since it is the RTF default.
  const Qt::Alignment h = tf.alignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter)
    out.control("\\trqc");
  else if (h & Qt::AlignRight)
    out.control("\\trqr");
  static const char *const rowSides[] = {"\\trbrdrt", "\\trbrdrl", "\\trbrdrb",
                                         "\\trbrdrr", "\\trbrdrh", "\\trbrdrv"};
  const RtfRowBorders rowBorders = RowBordersOf(table, row);
  for (size_t side = 0; side < rowBorders.size(); ++side)
    Border(out, rowSides[side], rowBorders[side], colors);
  static const char *const cellSides[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
  for (int c = 0; c < table.columns(); ++c) {
    const QTextTableCell cell = table.cellAt(row, c);
    // cellAt returns the spanning cell, whose row and column are its top-left. A position covered
    // from above gets \clvmrg and the top of a vertical span gets \clvmgf; the column tests do the
    // same horizontally.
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
    // Shading is written only when the cell sets a background brush other than NoBrush.
    if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
      out.control("\\clcbpat", colors.indexOf(cf.background().color()));
    const RtfCellBorders borders = CellBordersOf(cf.toTableCellFormat(), tf);
    for (size_t side = 0; side < borders.size(); ++side)
      Border(out, cellSides[side], borders[side], colors);
    // If there are fewer edges than columns, value() gives 0.
    out.control("\\cellx", edges.value(c));
  }
}
