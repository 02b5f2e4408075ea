/*
 * Converts dates and times to text through one pair of formats shared by the whole process. The
 * pair is read from the locale on first use; ForceIsoFormats and ReadSystemFormats replace it, and
 * every later conversion follows.
 */
#include "FormatSettings.h"
#include <QDate>
#include <QLatin1Char>
#include <QLocale>
#include <QTime>

namespace FormatSettings {
namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
const QString kIsoTime = QStringLiteral("HH:mm:ss");

struct TFormats {
    QString shortDate;
    QString longTime;
};

TFormats SystemFormats()
{
    const QLocale system;
    return {system.dateFormat(QLocale::ShortFormat), system.timeFormat(QLocale::LongFormat)};
}

TFormats& Current()
{
    static TFormats formats = SystemFormats();
    return formats;
}

} // namespace

QString ShortDateFormat() { return Current().shortDate; }
QString LongTimeFormat() { return Current().longTime; }

void ReadSystemFormats() { Current() = SystemFormats(); }

bool ForceIsoFormats()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Compares the resulting texts, not the patterns: 5/3/2024 against 2024-03-05 differs, so the
    // ISO pair is put in place.
    if (DateTimeToStr(now) == now.toString(kIsoDate + QLatin1Char(' ') + kIsoTime))
        return false;
    Current() = {kIsoDate, kIsoTime};
    return true;
}

QString DateToStr(const QDate& date) { return date.toString(Current().shortDate); }
QString TimeToStr(const QTime& time) { return time.toString(Current().longTime); }
QString DateTimeToStr(const QDateTime& dateTime)
{
    return dateTime.toString(Current().shortDate + QLatin1Char(' ') + Current().longTime);
}

} // namespace FormatSettings
