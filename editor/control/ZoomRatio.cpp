/*
 * Keeps zoom ratios in lowest terms inside the editor's range and scales them by step factors.
 */
#include "editor/control/ZoomRatio.h"

#include <cmath>
#include <numeric>

namespace {

// Repeated Larger or Smaller Zoom multiplies the terms by 6 or 5 each time.
constexpr long long kMaxTerm = 1'000'000;
constexpr long long kApproximateDenominator = 10'000;

} // namespace

TZoomRatio TZoomRatio::Reduced(long long numerator, long long denominator) {
  if (numerator <= 0)
    numerator = 1;
  if (denominator <= 0)
    denominator = 1;
  // The range is clamped before reducing: 130/2 is at least 2 × 64, so it becomes 64/1.
  if (numerator >= denominator * kMaxFactor)
    return {kMaxFactor, 1};
  if (denominator >= numerator * kMaxFactor)
    return {1, kMaxFactor};
  long long gcd = std::gcd(numerator, denominator);
  numerator /= gcd;
  denominator /= gcd;
  // Example: 1000003/999999 has gcd 1 and terms over a million, so it becomes round(1.000004 ×
  // 10000) = 10000 over 10000, which reduces to 1/1.
  if (numerator > kMaxTerm || denominator > kMaxTerm) {
    numerator = std::llround(double(numerator) / double(denominator) * kApproximateDenominator);
    denominator = kApproximateDenominator;
    gcd = std::gcd(numerator, denominator);
    numerator /= gcd;
    denominator /= gcd;
  }
  return {int(numerator), int(denominator)};
}

TZoomRatio TZoomRatio::Scaled(int factorNumerator, int factorDenominator) const {
  // Products are taken in 64 bits so that terms times step factors cannot overflow int before
  // Reduced clamps them.
  return Reduced(static_cast<long long>(numerator) * factorNumerator,
                 static_cast<long long>(denominator) * factorDenominator);
}

int TZoomRatio::Percent() const { return int(std::lround(Factor() * 100.0)); }
