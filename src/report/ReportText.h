#pragma once
#include <QString>
#include <QVariant>
#include <vector>

// A text object's content split into literal runs and [bracketed] items:
// [variable], [dataset."field"], [Page], [TotalPages], [Line], [Date], [Time],
// [SUM(<dataset."field">)] and [COUNT(dataset)]. Items are looked up, never
// evaluated as expressions, so a variable prints exactly as it was set.
struct TTextItem {
    enum class TKind { Literal, Variable, Field, Page, TotalPages, Line, Date, Time, Sum, Count };
    TKind kind = TKind::Literal;
    QString text;    // the literal, or the variable's name
    QString dataset; // Field, Sum, Count
    QString field;   // Field, Sum
};

using TParsedText = std::vector<TTextItem>;

TParsedText ParseReportText(const QString& text);
bool UsesTotalPages(const TParsedText& parsed);

// A value as a text object shows it: numbers through the display format
// ("#,0.00", "￥#,0.00", "0.000", "#" hides zero; ";" starts the negative
// section, which is ignored); text that reads as a number is formatted too;
// other values as they are. Without a format numbers print as plain decimals.
QString FormatReportValue(const QVariant& value, const QString& format);
