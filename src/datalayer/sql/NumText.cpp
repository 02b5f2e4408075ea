#include "NumText.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

QString FloatToText(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    // buf: [-]d.dddddddddddddde[+-]xx  -> digits and exponent
    const bool neg = buf[0] == '-';
    const char* p = buf + (neg ? 1 : 0);
    std::string digits;
    digits += p[0];
    digits.append(p + 2, 14);
    const int exp = std::atoi(std::strchr(p, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return QStringLiteral("0");
    std::string out;
    const int pointPos = exp + 1; // digits before the decimal point
    if (pointPos <= 0) {
        out = "0." + std::string(-pointPos, '0') + digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        out = digits + std::string(pointPos - digits.size(), '0');
    } else {
        out = digits.substr(0, pointPos) + "." + digits.substr(pointPos);
    }
    if (neg)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

namespace {

double PowerOfTen(int n)
{
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n >= 0 && n < int(std::size(powers)) ? powers[n] : std::pow(10.0, n);
}

} // namespace

double RoundHalfAway(double x, int n)
{
    const double scale = PowerOfTen(n);
    const double shifted = x * scale;
    // Reading the value at 15 significant digits moves it by less than 1e-14 of
    // itself; only a value that close to a half can round differently then.
    const double magnitude = std::fabs(shifted);
    const double distanceToHalf = std::fabs(magnitude - std::floor(magnitude) - 0.5);
    if (magnitude < 1e14 && distanceToHalf > 1e-14 * (magnitude + 1))
        return std::round(shifted) / scale;
    // Shortest representation first, so 2.675 (stored as 2.67499..) rounds as typed.
    const double clean = std::stod(FloatToText(shifted).toStdString());
    return std::round(clean) / scale;
}

double RoundTo(double x, int n) { return RoundHalfAway(x + 0.000000001, n); }
