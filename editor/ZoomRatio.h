#pragma once

// A zoom factor as a ratio of two positive whole numbers, kept in lowest terms.
struct TZoomRatio {
  int numerator = 1;
  int denominator = 1;

  // Reduced by the greatest common divisor; a term of 0 or less counts as 1.
  static TZoomRatio Reduced(int numerator, int denominator);
  double Factor() const { return double(numerator) / denominator; }
  // The factor in percent, rounded.
  int Percent() const;
  bool operator==(const TZoomRatio &) const = default;
};
