#include "editor/formatting/MeasureUnit.h"

#include <cmath>

QString UnitSuffix(int unit) { return unit == muInches ? QStringLiteral("''") : QStringLiteral(" cm"); }

double PointsToUnit(double points, int unit) {
  return unit == muInches ? points / 72.0 : points * 2.54 / 72.0;
}

double UnitToPoints(double value, int unit) { return unit == muInches ? value * 72.0 : value * 72.0 / 2.54; }

double WholePoints(double points) {
  const double whole = std::floor(points);
  const double fraction = points - whole;
  if (fraction > 0.5)
    return whole + 1;
  if (fraction < 0.5)
    return whole;
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}
