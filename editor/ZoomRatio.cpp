/*
 * Brings a zoom ratio to positive lowest terms and turns its factor into a rounded percentage, so
 * 3/2 gives 150.
 */
#include "editor/ZoomRatio.h"

#include <cmath>
#include <numeric>

TZoomRatio TZoomRatio::Reduced(int numerator, int denominator) {
  if (numerator <= 0)
    numerator = 1;
  if (denominator <= 0)
    denominator = 1;
  const int gcd = std::gcd(numerator, denominator);
  return {numerator / gcd, denominator / gcd};
}

int TZoomRatio::Percent() const { return int(std::lround(Factor() * 100.0)); }
