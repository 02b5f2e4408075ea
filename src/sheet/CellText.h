#pragma once
#include <QString>

// How a number cell is shown by its format: as a number, a date (perhaps with a
// time) or a time of day.
enum class TNumberKind { Number, Date, Time };

TNumberKind NumberKindOfFormat(const QString& formatCode);
TNumberKind NumberKindOfBuiltinFormat(int numFmtId);

// The text of a number cell: plain decimal text without exponent for numbers;
// for dates "yyyy-MM-dd", followed by " HH:mm:ss" when the value carries a
// time; "HH:mm:ss" for a time of day. Serial days count from 1900 (Excel's
// calendar, with its phantom 29 February 1900) or from 1904.
QString NumberCellText(double value, TNumberKind kind, bool date1904);
// The same text for an ISO date-time ("2024-03-05T00:00:00"), as cells of type
// date hold them.
QString IsoDateText(const QString& iso);
