/*
 * Splits report text into literal pieces and bracketed items, and formats values by a display
 * pattern. ParseReportText finds the brackets and has ParseItem classify what is inside; nothing
 * is evaluated at this stage. FormatReportValue works independently of the parser, on a value and
 * a format string.
 */
#include "ReportText.h"
#include "datalayer/sql/NumText.h"
#include <QLatin1Char>
#include <QLatin1String>
#include <QLocale>
#include <QMetaType>
#include <QRegularExpression>
#include <cmath>

namespace {

// dataset."field", <dataset."field">, dataset.field
bool SplitField(QString s, QString& dataset, QString& field)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>')))
        s = s.mid(1, s.size() - 2).trimmed();
    const int dot = s.indexOf(QLatin1Char('.'));
    // A missing or leading dot means there is no dataset. The first dot splits, so a.b.c is field
    // "b.c" of dataset "a".
    if (dot <= 0)
        return false;
    dataset = s.left(dot).trimmed();
    field = s.mid(dot + 1).trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    // A quote left inside marks an expression, not a field: a."x"+b."y" is stripped to x"+b."y and
    // refused. The output arguments are already filled by then, so callers must go by the result.
    return !field.isEmpty() && !field.contains(QLatin1Char('"'));
}

TTextItem ParseItem(const QString& inner)
{
    using K = TTextItem::TKind;
    TTextItem item;
    const QString t = inner.trimmed();
    // Lower case serves only for matching keywords; names are cut from t and keep their case.
    // Aggregates must be tested before plain fields, since sum(a.b) has a dot and would split into
    // dataset "sum(a".
    const QString key = t.toLower();
    if (key == u"page" || key == u"page#") {
        item.kind = K::Page;
    } else if (key == u"totalpages" || key == u"totalpages#") {
        item.kind = K::TotalPages;
    } else if (key == u"line" || key == u"line#") {
        item.kind = K::Line;
    } else if (key == u"date") {
        item.kind = K::Date;
    } else if (key == u"time") {
        item.kind = K::Time;
    } else if ((key.startsWith(u"sum(") || key.startsWith(u"count(")) && key.endsWith(QLatin1Char(')'))) {
        const bool sum = key.startsWith(u"sum(");
        // Cuts off the function name and both parentheses: "Count(items)" has 12 characters, so 12
        // - 7 = 5 are taken from position 6, "items".
        const QString arg = t.mid(sum ? 4 : 6, t.size() - (sum ? 5 : 7)).trimmed();
        item.kind = sum ? K::Sum : K::Count;
        if (!SplitField(arg, item.dataset, item.field)) {
            item.dataset = arg;
            item.field.clear();
        }
        // Counting works on a dataset alone, but a sum needs a field; without one the whole text
        // becomes a variable.
        if (sum && item.field.isEmpty()) {
            item.kind = K::Variable;
            item.text = t;
        }
    } else if (SplitField(t, item.dataset, item.field)) {
        item.kind = K::Field;
    } else {
        item.kind = K::Variable;
        item.text = t;
    }
    return item;
}

bool ToNumber(const QVariant& v, double& out)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out = v.toDouble();
        return true;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // Plain decimals only: "12.", ".5" and "-3" pass, while "1e5", "+3" and "1,000" remain
        // text.
        static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
        if (!number.match(s).hasMatch())
            return false;
        out = s.toDouble();
        return true;
    }
    default:
        return false;
    }
}

} // namespace

TParsedText ParseReportText(const QString& text)
{
    TParsedText parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), i);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        // An opening bracket that is never closed is ordinary text, along with everything after
        // it.
        if (open < 0 || close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty())
            parts.push_back({TTextItem::TKind::Literal, literal, {}, {}});
        literal.clear();
        // "Page [page] of [totalpages]" gives literal "Page ", Page, literal " of ", TotalPages.
        // The first closing bracket ends an item, so brackets don't nest.
        parts.push_back(ParseItem(text.mid(open + 1, close - open - 1)));
        i = close + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({TTextItem::TKind::Literal, literal, {}, {}});
    return parts;
}

bool UsesTotalPages(const TParsedText& parsed)
{
    for (const TTextItem& p : parsed)
        if (p.kind == TTextItem::TKind::TotalPages)
            return true;
    return false;
}

QString FormatReportValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    double d = 0;
    if (!ToNumber(value, d))
        return value.toString();
    // Numeric strings stay as they are without a format, so "007" keeps its zeros; with one it is
    // treated as 7.
    if (format.isEmpty())
        return value.typeId() == QMetaType::QString ? value.toString() : FloatToText(d);

    const QString section = format.section(QLatin1Char(';'), 0, 0);
    const int first = int(section.indexOf(QRegularExpression(QStringLiteral("[#0,.]"))));
    if (first < 0)
        return value.toString();
    int last = first;
    while (last < section.size() && QStringLiteral("#0,.").contains(section[last]))
        ++last;
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last);
    const QString pattern = section.mid(first, last - first);
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
    // For "#,0.00" the integer part is "#,0" with grouping, fixed is 2 and optional is 0.
    const int fixed = int(decPart.count(QLatin1Char('0')));
    const int optional = int(decPart.count(QLatin1Char('#')));
    const bool grouping = intPart.contains(QLatin1Char(','));

    const double rounded = RoundTo(d, fixed + optional);
    // A pattern without any 0 shows zero as blank, also when the value only rounds to zero.
    if (rounded == 0 && !intPart.contains(QLatin1Char('0')) && fixed == 0)
        return {};
    QString digits = QString::number(std::fabs(rounded), 'f', fixed + optional);
    if (optional > 0) {
        int cut = int(digits.size());
        // Drops zeros only from the optional places: 1.5 with "0.0##" goes from "1.500" to "1.5",
        // and 2 with "0.##" becomes "2." and then "2".
        while (cut > 0 && digits[cut - 1] == QLatin1Char('0') && cut > digits.indexOf(QLatin1Char('.')) + 1 + fixed)
            --cut;
        digits.truncate(cut);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    if (grouping) {
        const int dot = int(digits.indexOf(QLatin1Char('.')));
        // Works from right to left so that earlier positions stay valid: 1234567.89 gets commas at
        // 4 and then 1, giving 1,234,567.89.
        for (int pos = (dot < 0 ? int(digits.size()) : dot) - 3; pos > 0; pos -= 3)
            digits.insert(pos, QLatin1Char(','));
    }
    // "#.00" shows 0.5 as ".50".
    if (!intPart.contains(QLatin1Char('0')) && digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    // The sign comes from the rounded value, so nothing prints as minus zero, and it precedes the
    // prefix: -5 with "$0.00" gives "-$5.00".
    return (rounded < 0 ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
}
