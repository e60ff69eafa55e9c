#pragma once

#include <QColor>
#include <QTextFrameFormat>

#include <array>
#include <string_view>

class QTextFormat;
class QTextTable;
class QTextTableCellFormat;

// One border line of a table cell or row as RTF gives it: the style word
// (\brdrs, \brdrdb, ...), \brdrw and \brdrcf.
struct RtfBorder {
  int kind = 0;  // index into the style table of RtfTableBorders.cpp; 0: no border
  int twips = 0; // \brdrw
  QColor color;  // invalid: the automatic colour
  bool present() const { return kind > 0; }
  bool operator==(const RtfBorder &) const = default;
};

enum RtfBorderSide { BorderTop, BorderLeft, BorderBottom, BorderRight, BorderInsideH, BorderInsideV };
using RtfCellBorders = std::array<RtfBorder, 4>; // \clbrdrt, l, b, r
using RtfRowBorders = std::array<RtfBorder, 6>;  // \trbrdrt, l, b, r, h, v

// The kind of a border style word without its backslash ("brdrs"): 0 for the
// words that mean no border, -1 for words that name no border style.
int RtfBorderKindOf(std::string_view word);
// The style word of a kind, with its backslash; nullptr for none.
const char *RtfBorderWord(int kind);
// How Qt draws a kind.
QTextFrameFormat::BorderStyle RtfBorderQtStyle(int kind);

// A table cell keeps the borders read for it and for its row, so that they are
// written back as they were read (RtfProp::CellBorders, RtfProp::RowBorders).
void SetRtfTableCellBorders(QTextTableCellFormat &format, const RtfCellBorders &cell,
                            const RtfRowBorders &row);
bool HasRtfBorders(const QTextFormat &format);
RtfCellBorders RtfCellBordersOf(const QTextFormat &format);
RtfRowBorders RtfRowBordersOf(const QTextFormat &format);

// Sets the borders Qt draws on every cell of a table read from RTF: a cell's
// own border on each side, else its row's: the outer ones on the table's
// edges, the inside ones between cells. Sides without either have no border;
// the table itself draws none.
void ShowRtfTableBorders(QTextTable &table);
