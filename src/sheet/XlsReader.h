#pragma once
#include "SheetTable.h"

// Reads the first sheet of an .xls workbook (Excel 97-2003, BIFF) through
// libfreexl, formula cells with the results saved with them. Throws EDbError
// when the file is no readable workbook.
TSheetTable ReadXls(const QString& path);
// Whether an .xls workbook is protected by an opening password (its cells are
// encrypted and cannot be read).
bool XlsIsEncrypted(const QString& path);
