/*
 * Converts between printer pixels and twips (1440 per inch) and places the model's margins on the
 * printer's page. GeometryOf reads the page once. ComputeTextArea turns margins into a pixel text
 * area relative to the printable corner. TextRectTwips converts that area back to twips for the
 * layout.
 */
#include "printing/engine/PageGeometry.h"

#include "printing/model/PageModel.h"

#include <QPrinter>
#include <cmath>

TPageGeometry GeometryOf(const QPrinter &printer) {
  TPageGeometry g;
  g.dpiX = qMax(1, printer.logicalDpiX());
  g.dpiY = qMax(1, printer.logicalDpiY());
  const QPageLayout layout = printer.pageLayout();
  const QRect full = layout.fullRectPixels(printer.resolution());
  const QRect paint = layout.paintRectPixels(printer.resolution());
  g.offX = paint.left() - full.left();
  g.offY = paint.top() - full.top();
  g.width = paint.width();
  g.height = paint.height();
  g.paperWidth = full.width();
  g.paperHeight = full.height();
  return g;
}

// Rounds to whole pixels and clamps to ±1e9 so the int conversion cannot overflow; 1440 twips at
// 1200 dpi give 1200 pixels.
int TwipsToPixels(double twips, int dpi) {
  const double v = std::round(dpi * twips / 1440.0);
  return v > 1e9 ? 1000000000 : v < -1e9 ? -1000000000 : int(v);
}

double PixelsToTwips(int pixels, int dpi) { return double(pixels) / qMax(1, dpi) * 1440.0; }

TTextArea ComputeTextArea(const TPageGeometry &g, const TPageModel &m) {
  TTextArea a;
  a.left = TwipsToPixels(m.MarginLeft, g.dpiX) - g.offX;
  a.top = TwipsToPixels(m.MarginTop, g.dpiY) - g.offY;
  // The right unprintable border is paperWidth − width − offX. For example, paper 10200 wide with
  // printable 9900 at offset 100 leaves 200, so a one-inch margin (1200) ends 1000 inside the
  // printable edge, and with left 1100 the width becomes 9900 − 1100 − 1000 = 7800.
  const int right = TwipsToPixels(m.MarginRight, g.dpiX) - (g.paperWidth - g.width - g.offX);
  const int bottom = TwipsToPixels(m.MarginBottom, g.dpiY) - (g.paperHeight - g.height - g.offY);
  a.width = g.width - a.left - right;
  a.height = g.height - a.top - bottom;
  return a;
}

QRect TextRectTwips(const TPageGeometry &g, const TTextArea &a) {
  const int left = int(std::lround(PixelsToTwips(a.left, g.dpiX)));
  const int top = int(std::lround(PixelsToTwips(a.top, g.dpiY)));
  const int width = int(std::lround(PixelsToTwips(a.width, g.dpiX)));
  const int height = int(std::lround(PixelsToTwips(a.height, g.dpiY)));
  return QRect(left, top, qMax(1, width), qMax(1, height));
}

double PrintableLineWidthInches(const TPageGeometry &g, const TPageModel &m) {
  const TTextArea a = ComputeTextArea(g, m);
  return a.IsValid() ? double(a.width) / g.dpiX : 6.267;
}
