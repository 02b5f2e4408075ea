#pragma once
#include <QString>

// The display formats of money and quantity fields, in the number-format
// syntax of the grids and editors: "0" digit, "#" optional digit, "," grouping,
// ";" between the positive and the negative section, anything else literal.

// money(d): currency symbol (or "#" when there is none), grouping, d decimals.
QString MoneyPattern(int decimals, const QString& symbol); // 2, "￥" -> "￥,0.00;-￥,0.00"
// sum(d): footer sums, never with the symbol.                 2 -> "#,0.00;-#,0.00"
QString SumPattern(int decimals);
// qty(d): quantities, no grouping; 0 decimals show zero blank. 2 -> "#0.00;-#0.00"
QString QtyPattern(int decimals);

// What an editor of money or quantities gets from the parameter cache: its
// decimal places, its maximum length, and its display format, which is empty
// (leave it as it is) when the decimals lie outside 0..6.
struct TEditFormat {
    int decimals;
    int maxLength;
    QString displayFormat;
};
TEditFormat MoneyEditFormat(); // PriceDecimals, Param_cs_hbfh
TEditFormat QtyEditFormat();   // QtyDecimals

// Formats of grid columns (table and banded views alike) and their footers
// from the parameter cache; empty when the decimals lie outside 0..6, in which
// case the column keeps its properties.
QString MoneyColumnFormat();
QString MoneySummaryFormat();
QString QtyColumnFormat();
QString QtySummaryFormat();

// Applies such a pattern to a number, rounding half away from zero to the
// pattern's decimals. A value that rounds to zero uses the positive section.
QString FormatFloat(const QString& pattern, double value);

// Capital amounts as printed on invoices: "1234.56" -> "壹仟贰佰叁拾肆元伍角陆分",
// "-12" -> "负壹拾贰元整", "" or "0" -> "零元整"; empty for a text that is not a
// plain decimal number (grouping, exponent, spaces). Further decimals are cut.
QString AmountToCapital(const QString& amount);
// "0".."9" -> 零..玖; anything else (the point) -> empty.
QString DigitToCapital(const QString& digit);
// Unit word of a position counted from the fen digit (1 分, 2 角, 3 "", 4 拾,
// 7 万, 11 亿, ...); empty outside 1..30.
QString PositionUnit(int position);
