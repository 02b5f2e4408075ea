#pragma once
#include <QString>

// Numbers are read, written and rounded here the same way in every locale: the
// desktop's decimal comma never reaches a figure of the books.

// Plain decimal text of a double: 15 significant digits, and from 10^9 to 10^15
// the six decimals the books keep; no exponent, no trailing zeros ("0.3", "5",
// "-12.25", "1000000000.000001", "100000000000000000000").
QString FloatToText(double v);

// Round x to n places, half away from zero (the database's round()). A half is
// judged on the decimal the double stands for, so 2.675 (held as 2.67499..)
// rounds as typed.
double RoundHalfAway(double x, int n);
// Round x to n places as the books do: add 0.000000001, then round half away from zero.
double RoundTo(double x, int n);
// A figure as the numeric(28,6) columns keep it: what the database's round(x,6) gives.
double AsStored(double v);
