#pragma once

#include "printing/engine/PageGeometry.h"

#include <QSize>
#include <QString>

enum TZoomMode { zmPercent = 0, zmPageWidth = 1, zmPageHeight = 2, zmWholePage = 3 };

inline constexpr double kMinZoom = 0.1, kMaxZoom = 10, kZoomStep = 1.2;
inline constexpr int kCellGap = 12;

// The paper on screen at zoom 1: printer pixels × screen dpi ÷ printer dpi.
struct TSheetMetrics {
  double PW = 1, PH = 1; // paper
  double OX = 0, OY = 0; // printable area's offsets
  double OW = 1, OH = 1; // printable area's size
  double aspect = 1;     // PH ÷ PW
};
TSheetMetrics SheetMetricsFor(const TPageGeometry &g, double screenDpi);

double ClampZoom(double zoom);

// The zoom fitted to a grid of columns × rows in the client area.
double FitZoom(const TSheetMetrics &m, QSize client, int columns, int rows);

// A sheet's size on screen in a zoom mode.
QSize SheetSize(TZoomMode mode, double zoom, const TSheetMetrics &m, QSize client, int columns, int rows);

// The zoom combo's choice: items 9, 10, 11 are the fit modes; any other
// position (or −1 for typed text) reads the text as whole percent, "%"
// removed, 50% when it is not a number.
struct TZoomChoice {
  TZoomMode mode = zmPercent;
  double zoom = 1;
};
TZoomChoice ZoomChoice(int position, const QString &text);
