#pragma once

#include <QString>

// The unit distances are shown in: centimetres or inches.
enum TMeasureUnit { muCentimeters = 0, muInches = 1 };

// " cm" or "''".
QString UnitSuffix(int unit);
double PointsToUnit(double points, int unit);
double UnitToPoints(double value, int unit);
// The nearest whole point, halves to the even one.
double WholePoints(double points);
