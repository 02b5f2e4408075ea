#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A sheet read as text: the first row gives the column names, the rows below it
// the cells (every row as long as the header). Numbers come back as plain decimal
// text without exponent ("12.5", "100000000"), dates as "yyyy-MM-dd" (with
// " HH:mm:ss" when they carry a time), times as "HH:mm:ss".
struct TSheetTable {
    QString name; // the sheet's name in its workbook
    QStringList columns;
    QStringList titles; // the first row's cells as typed (trimmed), one per column
    QList<QStringList> rows;
};

// A cell whose value cannot be read (a formula whose result is an error such
// as "#DIV/0!", or one saved without its result) is held as a mark followed by
// what the spreadsheet shows, so that it is never taken for an empty cell:
// the imports refuse its row. What it shows is never empty: a formula saved
// without its result shows "无计算结果".
QString UnreadableCell(const QString& shown);
bool IsUnreadableCell(const QString& cell);
// What the spreadsheet shows in an unreadable cell ("#N/A"; empty when nothing).
QString UnreadableShown(const QString& cell);

// Builds the table from a sheet's rows as read (ragged, first row the header).
// Columns run to the last one holding any cell, at most 255 (cells further
// right are left out, as the spreadsheet drivers leave them); a column without a title is
// named "F" + its position, as the spreadsheet drivers name it, and a repeated
// title gets its position appended, so every column has a name of its own
// (titles keeps what was typed, so a repeated caption still maps its field).
// Empty rows after the last row holding a cell are dropped; empty rows between
// data rows stay.
TSheetTable SheetTableFromRows(const QString& name, QList<QStringList> rows);
