/*
 * Builds the patterns that money and quantity fields are shown with, applies such a pattern to a
 * value, and spells an amount in Chinese capital words. Decimal places and the currency symbol are
 * read from Comm on each call, so a pattern reflects the parameters of that moment. FormatFloat
 * splits a pattern at the semicolon, has ParseSection measure the section it needs and FormatAbs
 * lay out the digits. AmountToCapital works on text instead: FenDigits turns the amount into whole
 * fen, and CapitalWords walks those digits with the units from PositionUnit.
 */
#include "NumberFormats.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include <cmath>
#include <QChar>
#include <QLatin1String>
#include <QStringList>

namespace {

constexpr int kMaxFormatDecimals = 6;

bool HasDisplayFormat(int decimals) { return decimals >= 0 && decimals <= kMaxFormatDecimals; }

// Callers build the pattern before the range of decimals is tested, so a negative count has to
// give an empty text here.
QString Fraction(int decimals) { return decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString(); }

QString MoneySymbol() { return Comm::Param_cs_hbfh.isEmpty() ? QStringLiteral("#") : Comm::Param_cs_hbfh; }

TEditFormat EditFormat(int decimals, const QString& pattern)
{
    return {decimals, decimals + 13, HasDisplayFormat(decimals) ? pattern : QString()};
}

QString IfFormatted(int decimals, const QString& pattern) { return HasDisplayFormat(decimals) ? pattern : QString(); }

bool IsPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// One section of a pattern, split into what the number needs.
struct TSection {
    QString prefix;       // literals before the first digit placeholder
    QString suffix;       // literals after the last one
    int minIntDigits = 0; // "0"s before the point, from the first "0" on
    int minDecimals = 0;  // "0"s after the point
    int maxDecimals = 0;  // all placeholders after the point
    bool grouping = false;
};

// "-￥,0.00" parses to the prefix "-￥", one integer digit, two fixed decimals and grouping, with no
// suffix.
TSection ParseSection(const QString& text)
{
    TSection s;
    int first = -1;
    int last = -1;
    for (int i = 0; i < text.size(); ++i)
        if (IsPlaceholder(text[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    // Without a placeholder the whole text is prefix and the digit counts stay 0.
    if (first < 0) {
        s.prefix = text;
        return s;
    }
    s.prefix = text.left(first).remove(u',');
    s.suffix = text.mid(last + 1).remove(u',');
    bool afterPoint = false;
    bool zeroSeen = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',') {
            s.grouping = true;
        } else if (IsPlaceholder(c) && afterPoint) {
            ++s.maxDecimals;
            // The last "0" fixes the minimum: "0.0#" gives 1 of 2 decimals, "0.#0" gives 2 of 2.
            if (c == u'0')
                s.minDecimals = s.maxDecimals;
        } else if (IsPlaceholder(c)) {
            // Once a "0" was seen, a following "#" counts as well, so "#0#" demands two digits.
            zeroSeen = zeroSeen || c == u'0';
            s.minIntDigits += zeroSeen ? 1 : 0;
        }
    }
    // In "0." the point follows the last placeholder and so lands in the suffix; FormatAbs writes
    // a point only in front of decimals.
    if (s.suffix.startsWith(u'.'))
        s.suffix.remove(0, 1);
    return s;
}

QString Grouped(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" breaks
        // before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString FormatAbs(const TSection& s, double value)
{
    const QString fixed = FloatToText(RoundTo(value, s.maxDecimals));
    QString intPart = fixed.section(u'.', 0, 0);
    QString decPart = fixed.section(u'.', 1, 1).leftJustified(s.maxDecimals, u'0');
    // A lone zero is dropped first, and the padding restores it only if the pattern demands a
    // digit: 0.5 is "0.50" under "0.00" but ".50" under "#.00".
    if (intPart == QLatin1String("0"))
        intPart.clear();
    intPart = intPart.rightJustified(s.minIntDigits, u'0');
    while (decPart.size() > s.minDecimals && decPart.endsWith(u'0'))
        decPart.chop(1);
    QString out = s.grouping ? Grouped(intPart) : intPart;
    if (!decPart.isEmpty())
        out += u'.' + decPart;
    return s.prefix + out + s.suffix;
}

// Capital words of the digits 0..9.
const QString kDigitWords = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// True for 7, 11, 15 and so on, where 万, 亿 and the larger units stand. The yuan digit, position 3,
// fits the modulo too and is kept out by p > 4.
bool IsSectionPosition(int p) { return p > 4 && (p + 1) % 4 == 0; }

// The amount in whole fen as a digit string (see AmountToCapital).
QString FenDigits(const QString& amount)
{
    const QString whole = amount.section(u'.', 0, 0);
    const QString decimals = amount.section(u'.', 1, 1).leftJustified(2, u'0').left(2);
    // Short texts below one yuan keep only their fen without leading zeros: "0.5" becomes "50",
    // ".05" becomes "5", and "" or "0" becomes "0".
    if (amount.size() < 4 && amount.toDouble() < 1) {
        QString fen = decimals;
        while (fen.size() > 1 && fen.startsWith(u'0'))
            fen.remove(0, 1);
        return fen;
    }
    QString yuan = whole;
    while (yuan.startsWith(u'0'))
        yuan.remove(0, 1);
    return yuan + decimals;
}

// A run of zeros is held back in zeroPending and written as a single 零 before the next digit.
// "10050000" (100500 yuan) gives 壹拾万零伍佰元整.
QString CapitalWords(const QString& fen)
{
    QString out;
    bool zeroPending = false;
    bool sectionOpen = true;
    for (int i = 0; i < fen.size(); ++i) {
        const int p = int(fen.size()) - i;
        if (fen[i] != u'0') {
            if (zeroPending)
                out += kDigitWords[0];
            out += DigitToCapital(QString(fen[i])) + PositionUnit(p);
            zeroPending = false;
            sectionOpen = !IsSectionPosition(p);
        } else {
            zeroPending = true;
            // A zero at a section position still needs the section's unit if a digit was written
            // since the last one. Otherwise the unit is left out: 100000000 yuan is 壹亿元整, with no
            // 万.
            if (IsSectionPosition(p) && sectionOpen) {
                out += PositionUnit(p);
                zeroPending = sectionOpen = false;
            }
        }
        // 元 is written even when the yuan digit is zero, and it swallows the zeros before it;
        // 10.05 gives 壹拾元零伍分.
        if (p == 3) {
            out += u'元';
            zeroPending = false;
        }
    }
    if (fen.size() > 1 && fen.endsWith(QLatin1String("00")))
        out += u'整';
    return out;
}

} // namespace

QString MoneyPattern(int decimals, const QString& symbol)
{
    const QString s = symbol.isEmpty() ? QStringLiteral("#") : symbol;
    const QString positive = s + QStringLiteral(",0") + Fraction(decimals);
    return positive + QStringLiteral(";-") + positive;
}

QString SumPattern(int decimals)
{
    const QString positive = QStringLiteral("#,0") + Fraction(decimals);
    return positive + QStringLiteral(";-") + positive;
}

QString QtyPattern(int decimals)
{
    // "#" demands no digit, so a quantity that rounds to 0 prints as an empty text.
    if (decimals == 0)
        return QStringLiteral("#;-#");
    // Below zero as above it: the unit's zero stays, -0.59 and never "-.59".
    const QString positive = QStringLiteral("#0") + Fraction(decimals);
    return positive + QStringLiteral(";-") + positive;
}

TEditFormat MoneyEditFormat()
{
    return EditFormat(Comm::PriceDecimals, MoneyPattern(Comm::PriceDecimals, MoneySymbol()));
}

TEditFormat QtyEditFormat() { return EditFormat(Comm::QtyDecimals, QtyPattern(Comm::QtyDecimals)); }

QString MoneyColumnFormat()
{
    return IfFormatted(Comm::PriceDecimals, MoneyPattern(Comm::PriceDecimals, MoneySymbol()));
}

QString MoneySummaryFormat() { return IfFormatted(Comm::PriceDecimals, SumPattern(Comm::PriceDecimals)); }

QString QtyColumnFormat() { return IfFormatted(Comm::QtyDecimals, QtyPattern(Comm::QtyDecimals)); }

QString QtySummaryFormat() { return IfFormatted(Comm::QtyDecimals, QtyPattern(Comm::QtyDecimals)); }

QString FormatFloat(const QString& pattern, double value)
{
    const QStringList sections = pattern.split(u';');
    TSection positive = ParseSection(sections.value(0));
    // The sign is judged after rounding, so -0.004 at two decimals prints "0.00" and not "-0.00".
    const double rounded = RoundTo(std::abs(value), positive.maxDecimals);
    if (value < 0 && rounded != 0) {
        if (sections.size() < 2)
            return u'-' + FormatAbs(positive, -value);
        return FormatAbs(ParseSection(sections[1]), -value);
    }
    return FormatAbs(positive, std::abs(value));
}

QString AmountToCapital(const QString& amount)
{
    const bool negative = amount.startsWith(u'-');
    const QString digits = negative ? amount.mid(1) : amount;
    for (const QChar c : digits)
        if ((c < u'0' || c > u'9') && c != u'.')
            return QString();
    QString words = CapitalWords(FenDigits(digits));
    // "0" yields no words and "0.00" yields only 整. Returning before the sign is added keeps 负 off
    // a negative zero.
    if (words.isEmpty() || words == QStringLiteral("整"))
        return QStringLiteral("零元整");
    return (negative ? QStringLiteral("负") : QString()) + words;
}

QString DigitToCapital(const QString& digit)
{
    if (digit.size() != 1 || digit[0] < u'0' || digit[0] > u'9')
        return QString();
    return QString(kDigitWords[digit[0].unicode() - u'0']);
}

QString PositionUnit(int position)
{
    static const QString kSections[] = {QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿"),
                                        QStringLiteral("亿亿"), QStringLiteral("万亿亿"), QStringLiteral("亿亿亿")};
    // The upper bound also protects the kSections index: position 27 reads the last entry, 5, and
    // 31 would read past it.
    if (position < 1 || position > 30)
        return QString();
    if (position <= 3)
        return position == 1 ? QStringLiteral("分") : position == 2 ? QStringLiteral("角") : QString();
    if (IsSectionPosition(position))
        return kSections[(position - 7) / 4];
    switch (position % 4) {
    case 0: return QStringLiteral("拾");
    case 1: return QStringLiteral("佰");
    default: return QStringLiteral("仟");
    }
}
