#include "NumText.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// A finite double as decimal digits: |value| = 0.digits × 10^point.
struct TDecimal {
    bool negative = false;
    std::string digits; // no trailing zeros; empty for zero
    int point = 0;      // digits before the decimal point, may be ≤ 0 or past the digits
};

// The text std::to_chars writes, which never follows the C library's locale;
// with precision < 0 the shortest text that reads back as v.
TDecimal DecimalOf(double v, int precision)
{
    char buf[64];
    char* const last = std::end(buf);
    const char* end = (precision < 0 ? std::to_chars(buf, last, v, std::chars_format::scientific)
                                     : std::to_chars(buf, last, v, std::chars_format::scientific, precision))
                          .ptr;
    // [-]d[.ddd]e(+|-)xx
    TDecimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    const char* e = std::find(p, end, 'e');
    std::copy_if(p, e, std::back_inserter(d.digits), [](char c) { return c != '.'; });
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// The decimal x stands for when rounded to n places. Its 15 significant digits
// drop the noise of binary arithmetic (2.675 is held as 2.67499.., 1.15 × 3
// comes out 3.4499999999999997); where they do not reach the digit after the
// n-th decimal (a large figure), the shortest text that reads back as x, so
// that nothing the double holds is lost.
TDecimal DecimalMeant(double x, int n)
{
    const TDecimal fifteen = DecimalOf(x, 14);
    return fifteen.point + n < 15 ? fifteen : DecimalOf(x, -1);
}

// Keeps n decimals; a first dropped digit of 5 or more carries into the kept
// ones, so halves go away from zero on either sign.
void RoundDecimal(TDecimal& d, int n)
{
    const int keep = d.point + n;
    if (keep >= int(d.digits.size()))
        return;
    const bool carry = keep >= 0 && d.digits[keep] >= '5';
    d.digits.resize(std::max(keep, 0));
    if (carry) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i)
            d.digits.pop_back();
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits = "1";
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

double ValueOf(const TDecimal& d)
{
    if (d.digits.empty())
        return 0;
    std::string text = (d.negative ? "-0." : "0.") + d.digits + 'e';
    char exponent[16];
    text.append(exponent, std::to_chars(exponent, std::end(exponent), d.point).ptr);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string PlainText(const TDecimal& d)
{
    if (d.digits.empty())
        return "0";
    const int size = int(d.digits.size());
    std::string out;
    if (d.point <= 0)
        out = "0." + std::string(-d.point, '0') + d.digits;
    else if (d.point >= size)
        out = d.digits + std::string(d.point - size, '0');
    else
        out = d.digits.substr(0, d.point) + '.' + d.digits.substr(d.point);
    if (d.negative)
        out.insert(out.begin(), '-');
    return out;
}

double PowerOfTen(int n)
{
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n >= 0 && n < int(std::size(powers)) ? powers[n] : std::pow(10.0, n);
}

} // namespace

QString FloatToText(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    TDecimal d = DecimalOf(v, 14);
    // From ten digits before the point 15 digits would cut into the six decimals
    // the books keep. A double holds at most 17 digits, so from 16 before the
    // point it holds none of them, and the 15 digits stay (as a spreadsheet shows them).
    if (d.point > 9 && d.point <= 15)
        d = DecimalOf(AsStored(v), -1);
    return QString::fromLatin1(PlainText(d).c_str());
}

double RoundHalfAway(double x, int n)
{
    const double scale = PowerOfTen(n);
    const double shifted = x * scale;
    // Away from a half the product's error cannot change the result; the same
    // integer over the same power of ten is the double nearest the rounded decimal.
    const double magnitude = std::fabs(shifted);
    const double distanceToHalf = std::fabs(magnitude - std::floor(magnitude) - 0.5);
    if (magnitude < 1e14 && distanceToHalf > 1e-14 * (magnitude + 1))
        return std::round(shifted) / scale;
    if (!std::isfinite(x))
        return 0;
    TDecimal d = DecimalMeant(x, n);
    RoundDecimal(d, n);
    return ValueOf(d);
}

double RoundTo(double x, int n) { return RoundHalfAway(x + 0.000000001, n); }

double AsStored(double v) { return RoundHalfAway(v, 6); }
