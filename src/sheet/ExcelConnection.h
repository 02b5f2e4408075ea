#pragma once
#include "SheetTable.h"

class TConnection;

// The name of the table holding a sheet in XLSConn: the sheet's name followed
// by "$", as the spreadsheet drivers name a sheet, so the imports' SQL
// "select * from [" + sheet + "]" reads it ("商品$", "Sheet1$").
QString SheetTableName(const QString& sheetName);

// Creates the sheet's table in conn (one text column per sheet column, named
// by its title; an empty cell is NULL) and fills it in one transaction.
void LoadSheetTable(TConnection& conn, const TSheetTable& sheet);

// Makes OpenExcelFile read the first sheet of the chosen workbook (.xls or
// .xlsx, told apart by content) into XLSConn. Called once at start.
void InstallExcelLoader();
