#include "NumText.h"
#include <cmath>
#include <cstdio>
#include <cstring>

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

double RoundHalfAway(double x, int n)
{
    const double scale = std::pow(10.0, n);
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
