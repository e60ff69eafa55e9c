/*
 * Sizing arithmetic for the preview, with no state of its own. It converts printer-pixel page
 * geometry into screen units at zoom 1, clamps zooms, fits a zoom or a sheet size to a columns ×
 * rows grid in the client area, and turns the zoom combo's position and text into a mode or a
 * zoom. FitZoom and SheetSize pick height or width with the same test.
 */
#include "printing/ui/PreviewLayout.h"

#include <cmath>

namespace {
int R(double x) { return int(std::lround(x)); }
} // namespace

TSheetMetrics SheetMetricsFor(const TPageGeometry &g, double screenDpi) {
  TSheetMetrics m;
  // Each axis scales by its own dpi, and a dpi below 1 counts as 1. For example, a 600 dpi printer
  // on a 96 dpi screen gives a scale of 0.16, so 4960 printer pixels become 793.6.
  const double sx = screenDpi / qMax(1, g.dpiX), sy = screenDpi / qMax(1, g.dpiY);
  m.PW = qMax(1.0, g.paperWidth * sx);
  m.PH = qMax(1.0, g.paperHeight * sy);
  m.OX = g.offX * sx;
  m.OY = g.offY * sy;
  m.OW = g.width * sx;
  m.OH = g.height * sy;
  m.aspect = double(qMax(1, g.paperHeight)) / qMax(1, g.paperWidth);
  return m;
}

double ClampZoom(double zoom) {
  if (!std::isfinite(zoom) || zoom < kMinZoom)
    return kMinZoom;
  return zoom > kMaxZoom ? kMaxZoom : zoom;
}

double FitZoom(const TSheetMetrics &m, QSize client, int c, int r) {
  c = qMax(1, c);
  r = qMax(1, r);
  // The grid is bound by height when its sheets, sized to fill the width, would reach the client's
  // height. For an 800×600 client with aspect 1.414 and one cell, 800 × 1.414 = 1131 ≥ 600, so the
  // height decides.
  if (client.width() * m.aspect * r / c >= client.height())
    return (client.height() * 0.95 - (r - 1) * kCellGap) / r / m.PH;
  return (client.width() * 0.95 - (c - 1) * kCellGap) / c / m.PW;
}

QSize SheetSize(TZoomMode mode, double zoom, const TSheetMetrics &m, QSize client, int c, int r) {
  c = qMax(1, c);
  r = qMax(1, r);
  const auto byWidth = [&] {
    const int w = R((client.width() * 0.95 - 3 + kCellGap) / c) - kCellGap;
    return QSize(w, R(w * m.aspect));
  };
  const auto byHeight = [&] {
    const int h = R((client.height() * 0.95 - 3 + kCellGap) / r) - kCellGap;
    return QSize(R(h / m.aspect), h);
  };
  QSize s;
  switch (mode) {
  case zmPageWidth: s = byWidth(); break;
  case zmPageHeight: s = byHeight(); break;
  case zmWholePage: s = client.width() * m.aspect * r / c >= client.height() ? byHeight() : byWidth(); break;
  default: s = QSize(R(zoom * m.PW), R(zoom * m.PH));
  }
  return s.expandedTo(QSize(1, 1));
}

TZoomChoice ZoomChoice(int position, const QString &text) {
  TZoomChoice z;
  if (position >= 9 && position <= 11) {
    z.mode = TZoomMode(position - 8);
    return z;
  }
  QString t = text;
  t.remove(QLatin1Char('%'));
  bool ok = false;
  const int percent = t.trimmed().toInt(&ok);
  z.zoom = ClampZoom((ok ? percent : 50) / 100.0);
  return z;
}
