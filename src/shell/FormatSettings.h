#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The process's date and time conversions. They start from the system locale;
// the splash forces "yyyy-MM-dd" and "HH:mm:ss" whenever the system differs,
// because every date in the database and in SQL text is such a string.
namespace FormatSettings {

QString ShortDateFormat();
QString LongTimeFormat();
// Re-reads the system locale's formats (what the process starts with).
void ReadSystemFormats();
// Forces the ISO formats when the system's conversion of now differs from them;
// returns whether it had to.
bool ForceIsoFormats();

QString DateToStr(const QDate& date);
QString TimeToStr(const QTime& time);
QString DateTimeToStr(const QDateTime& dateTime);

} // namespace FormatSettings
