#pragma once
#include <QString>

// Plain decimal text of a double: at most 15 significant digits, no exponent,
// no trailing zeros ("0.3", "5", "-12.25", "100000000000000000000").
QString FloatToText(double v);

// Round x to n places, half away from zero (the database's round()).
double RoundHalfAway(double x, int n);
// Round x to n places as the books do: add 0.000000001, then round half away from zero.
double RoundTo(double x, int n);
