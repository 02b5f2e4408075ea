#include "CellText.h"
#include "datalayer/sql/NumText.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLatin1Char>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSecondsPerDay = 86400;

// The format's first section without its literal text, escapes and bracketed
// parts (colours, locales, conditions), where letters do not format a date.
QString FormatLetters(const QString& code)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            // Elapsed time ([h], [mm], [ss]) stays a time; colours and locales are no letters.
            if (!inside.isEmpty() && std::all_of(inside.cbegin(), inside.cend(), [](QChar l) { return QStringLiteral("hms").contains(l); }))
                out += inside;
            if (close < 0)
                break;
            i = close;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown as it is (or is padding)
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            out += c.toLower();
        }
    }
    return out;
}

QString TimeText(qint64 seconds)
{
    return QTime(0, 0).addSecs(int(seconds % kSecondsPerDay)).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TNumberKind NumberKindOfFormat(const QString& formatCode)
{
    const QString letters = FormatLetters(formatCode);
    if (letters.contains(QLatin1Char('y')) || letters.contains(QLatin1Char('d')))
        return TNumberKind::Date;
    if (letters.contains(QLatin1Char('h')) || letters.contains(QLatin1Char('s')))
        return TNumberKind::Time;
    if (letters.contains(QLatin1Char('m')))
        return TNumberKind::Date; // month names alone, "mmm"
    return TNumberKind::Number;
}

TNumberKind NumberKindOfBuiltinFormat(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return TNumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return TNumberKind::Time;
    return TNumberKind::Number;
}

QString NumberCellText(double value, TNumberKind kind, bool date1904)
{
    // Beyond 9999-12-31 or before the calendar's start a date cell shows its number.
    if (kind == TNumberKind::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
        return FloatToText(value);
    const qint64 total = std::llround(value * kSecondsPerDay);
    const qint64 days = total / kSecondsPerDay;
    const qint64 seconds = total % kSecondsPerDay;
    if (kind == TNumberKind::Time && days == 0)
        return TimeText(seconds);
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else // serial 1 is 1900-01-01; serial 60 is Excel's 1900-02-29, shown as 1900-02-28
        date = days < 61 ? QDate(1899, 12, 31).addDays(std::max<qint64>(days - (days == 60 ? 1 : 0), 0))
                         : QDate(1899, 12, 30).addDays(days);
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    return seconds == 0 ? text : text + QLatin1Char(' ') + TimeText(seconds);
}

QString IsoDateText(const QString& iso)
{
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
    if (!dt.isValid()) {
        const QTime t = QTime::fromString(iso, Qt::ISODate);
        return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : iso;
    }
    const QString date = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}
