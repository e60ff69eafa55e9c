#pragma once

#include <QRect>

class QPrinter;
struct TPageModel;

// A printer's page in its own pixels: resolution, the printable area's
// offsets from the paper's corner and its size, and the paper's size.
struct TPageGeometry {
  int dpiX = 1200, dpiY = 1200;
  int offX = 0, offY = 0;
  int width = 0, height = 0;           // printable area
  int paperWidth = 0, paperHeight = 0; // physical page
};

// The text area in printer pixels from the printable area's top-left corner.
struct TTextArea {
  int left = 0, top = 0, width = 0, height = 0;
  bool IsValid() const { return width > 0 && height > 0; }
};

TPageGeometry GeometryOf(const QPrinter &printer);

int TwipsToPixels(double twips, int dpi);
double PixelsToTwips(int pixels, int dpi);

// Margins are measured from the paper's edges, so a margin narrower than the
// unprintable border starts the text area outside the printable area.
TTextArea ComputeTextArea(const TPageGeometry &g, const TPageModel &m);

// The text area in twips, as the page layout takes it.
QRect TextRectTwips(const TPageGeometry &g, const TTextArea &area);

// Printable line width in inches for wrapping to the page.
double PrintableLineWidthInches(const TPageGeometry &g, const TPageModel &m);
