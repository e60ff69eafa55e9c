/*
 * Writes a table spec as RTF, and keeps the replaceable source of the printable width that the
 * default widths and picker widths are derived from. The source lives in one function-local
 * static, set by SetPrintableWidthSource and asked by PrintableWidth.
 */
#include "commands/insert/TableRtf.h"

#include <cmath>

namespace {

TPrintableWidthSource &Source() {
  static TPrintableWidthSource source;
  return source;
}

QByteArray ColourEntry(const QColor &c) {
  // An unused colour still gets a black entry, so the border stays entry 1 and the fill entry 2.
  const QColor rgb = c.isValid() ? c.toRgb() : QColor(0, 0, 0);
  return "\\red" + QByteArray::number(rgb.red()) + "\\green" + QByteArray::number(rgb.green()) + "\\blue" +
         QByteArray::number(rgb.blue()) + ";";
}

} // namespace

QByteArray TableRtf(const TTableSpec &spec) {
  // At least one row and one column, which also keeps the column-width division away from zero.
  const int rows = qMax(1, spec.rows);
  const int columns = qMax(1, spec.columns);
  QByteArray rtf = "{\\rtf1";
  if (spec.border.isValid() || spec.fill.isValid())
    rtf += "{\\colortbl ;" + ColourEntry(spec.border) + ColourEntry(spec.fill) + "}";
  rtf += "\\trowd";
  QByteArray cell;
  if (spec.fill.isValid())
    cell += "\\clcbpat2";
  if (spec.borderTwips > 0) {
    const QByteArray width = "\\brdrw" + QByteArray::number(spec.borderTwips) +
                             (spec.border.isValid() ? QByteArray("\\brdrcf1") : QByteArray());
    cell += "\\clbrdrl" + width + "\\clbrdrt" + width + "\\clbrdrr" + width + "\\clbrdrb" + width + " ";
  }
  // 7712 twips over 5 columns is 1542.4, rounded to 1542, so the right edges fall at 1542, 3084
  // and so on up to 7710.
  const int columnWidth = int(std::lround(double(spec.widthTwips) / columns));
  for (int i = 1; i <= columns; ++i)
    rtf += cell + "\\cellx" + QByteArray::number(i * columnWidth);
  for (int r = 0; r < rows; ++r) {
    rtf += "\\intbl";
    for (int c = 0; c < columns; ++c)
      rtf += "\\cell";
    rtf += "\\row\r\n";
  }
  return rtf + "}";
}

void SetPrintableWidthSource(TPrintableWidthSource source) { Source() = std::move(source); }

std::optional<TPrintableWidth> PrintableWidth() {
  if (!Source())
    return std::nullopt;
  const std::optional<TPrintableWidth> width = Source()();
  // Only positive values pass, so callers can divide by dpi.
  if (!width || width->pixels <= 0 || width->dpi <= 0)
    return std::nullopt;
  return width;
}

int TablePickerWidthTwips() {
  const std::optional<TPrintableWidth> w = PrintableWidth();
  // 1152 twips per inch is 80% of 1440, so 4800 pixels at 600 dpi give 9216. The product is 64-bit
  // so large pixel counts cannot overflow.
  return w ? int(qint64(w->pixels) * 1152 / w->dpi) : 7712;
}

int ColumnsPickerWidthTwips() {
  const std::optional<TPrintableWidth> w = PrintableWidth();
  return w ? int(qint64(w->pixels) * 1440 / w->dpi) : 9640;
}
