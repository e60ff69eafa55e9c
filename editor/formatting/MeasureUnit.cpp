/*
 * Converts between points and the display unit at 72 points per inch and 2.54 cm per inch. Any
 * unit other than inches counts as centimetres.
 */
#include "editor/formatting/MeasureUnit.h"

#include "editor/formatting/IndentStep.h"

#include <cmath>

QString UnitSuffix(int unit) { return unit == muInches ? QStringLiteral("''") : QStringLiteral(" cm"); }

double PointsToUnit(double points, int unit) {
  return unit == muInches ? points / 72.0 : points * 2.54 / 72.0;
}

double UnitToPoints(double value, int unit) { return unit == muInches ? value * 72.0 : value * 72.0 / 2.54; }

double WholePoints(double points) { return RoundHalfEven(points); }
