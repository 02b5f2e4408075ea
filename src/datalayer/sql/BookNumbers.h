#pragma once
#include <cmath>

// The books keep money, prices and quantities as numeric(28,6): at most 22
// digits before the point. A number typed or read from a sheet is held to 11
// of them, so that a quantity times a price always fits; a figure computed
// from more than two (a line's amount after its discount, a price derived
// from an amount) is checked against the whole range before it is stored.
inline constexpr double kBookLimit = 1e22;
inline constexpr int kEntryDigits = 11;
inline constexpr double kEntryLimit = 1e11;

inline bool FitsBooks(double v) { return std::isfinite(v) && std::fabs(v) < kBookLimit; }
inline bool FitsEntry(double v) { return std::isfinite(v) && std::fabs(v) < kEntryLimit; }
