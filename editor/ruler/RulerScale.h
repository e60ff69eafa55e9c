#pragma once

// The ruler's pixels for the editor's points at a zoom: the screen's pixels
// per inch times the zoom. The scale's quarter unit is a quarter inch or a
// quarter centimetre.
struct TRulerScale {
  double pixelsPerInch = 96;
  double zoom = 1;
  int unit = 1; // 0 centimetres, 1 inches

  double PixelsPerPoint() const { return pixelsPerInch * zoom / 72; }
  double RulerDist() const {
    return unit == 1 ? pixelsPerInch * zoom / 4 : pixelsPerInch * zoom / (2.54 * 4);
  }
  // A distance in points from the text's left edge at `origin`, and back.
  double X(double points, double origin) const { return PixelsPerPoint() * points + origin; }
  double Points(double x, double origin) const { return (x - origin) / PixelsPerPoint(); }
};
