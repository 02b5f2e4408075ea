#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A sheet read as text: the first row gives the column names, the rows below it
// the cells (every row as long as the header). Numbers come back as their
// shortest decimal text ("12.5", "3").
struct TSheetTable {
    QStringList columns;
    QList<QStringList> rows;
};

// The names of the sheets of an .xlsx workbook, in workbook order.
QStringList XlsxSheetNames(const QString& path);
// Reads a sheet (the first when no name is given). Throws EDbError when the file
// is not a readable workbook or has no such sheet.
TSheetTable ReadXlsx(const QString& path, const QString& sheetName = {});
