#pragma once

#include <QByteArray>
#include <QColor>
#include <functional>
#include <optional>

// A table to insert: an invalid colour means none (transparent cells, an
// invisible border).
struct TTableSpec {
  int rows = 4;
  int columns = 5;
  QColor fill;
  QColor border = Qt::black;
  int borderTwips = 20;
  int widthTwips = 7712;
};

// The RTF of the table: a colour table when a colour is used (entry 1 the
// border, entry 2 the fill), one cell definition repeated for each column at
// the column width rounded, and the rows of empty cells.
QByteArray TableRtf(const TTableSpec &spec);

// The printer's printable width: pixels at dots per inch.
struct TPrintableWidth {
  int pixels = 0;
  int dpi = 0;
};
// Who can tell the printable width (the printing code); without one, or
// when it has no printer, the fixed widths are used.
using TPrintableWidthSource = std::function<std::optional<TPrintableWidth>()>;
void SetPrintableWidthSource(TPrintableWidthSource source);
std::optional<TPrintableWidth> PrintableWidth();

// Widths of the grid pickers in twips: 80 % of the printable width for a
// table, all of it for columns; 7712 and 9640 without a printer.
int TablePickerWidthTwips();
int ColumnsPickerWidthTwips();
