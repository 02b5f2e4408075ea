#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class TQuery;

// The SQL functions every window uses. Values may be bound to '?' marks instead
// of being spliced into the text; none of these catches database errors except
// DropTableIfExists.
void SetSqlText(TQuery& query, const QString& sql);
QString GetSqlValue(const QString& sql, const QVariantList& params = {});
QString GetCatalogValue(const QString& sql, const QVariantList& params = {});
int ExecSqlText(const QString& sql, const QVariantList& params = {});
TQuery& OpenSelect(const QString& sql, const QVariantList& params = {});
void OpenQuery(TQuery& query, const QString& sql, const QVariantList& params = {});
void DropTableIfExists(const QString& table);
void OpenDatabase(const QString& fileName);
void OpenCatalog();
void CloseCatalog();
// Reads the first sheet of a workbook (.xls or .xlsx, told apart by content)
// into XLSConn, an in-memory database holding it as one table (see
// ExcelTableNames). Throws EDbError with a message for the user when the file
// cannot be read; XLSConn then holds nothing.
void OpenExcelFile(const QString& path);
void CloseExcelFile(const QString& ignored = {});
// The table names of the open spreadsheet, the sheet first ("Sheet1$"); throws
// EDbError when none is open.
QStringList ExcelTableNames();
// The open sheet's column titles as typed, one per column (a repeated title is
// told apart only in the column's name); empty when the loader kept none.
QStringList ExcelSheetTitles();
// The temporary table of XLSConn that holds those titles (position, title).
inline constexpr const char* kSheetTitlesTable = "sheet_titles";

// Runs write (a delete) unless the in-use probe finds a row, the probe and the
// write inside one write transaction, so that nothing can start using the row
// between the test and the delete. False, with nothing written, when in use.
bool WriteUnlessInUse(const QString& probeSql, const QVariantList& probeParams, const std::function<void()>& write);
