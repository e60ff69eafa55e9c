#pragma once

// A zoom factor as a ratio of two positive whole numbers, kept in lowest terms.
struct TZoomRatio {
  int numerator = 1;
  int denominator = 1;

  // The editor shows text from 1/64 to 64 times its size.
  static constexpr int kMaxFactor = 64;

  // Reduced by the greatest common divisor; a term of 0 or less counts as 1.
  // A ratio beyond the editor's range takes the nearest bound; terms too large
  // to keep are replaced by the nearest ratio over 10000.
  static TZoomRatio Reduced(long long numerator, long long denominator);
  // This ratio times numerator/denominator (Larger Zoom: 12/10, Smaller Zoom: 10/12).
  TZoomRatio Scaled(int numerator, int denominator) const;
  double Factor() const { return double(numerator) / denominator; }
  // The factor in percent, rounded.
  int Percent() const;
  bool operator==(const TZoomRatio &) const = default;
};
