#pragma once
#include "SheetTable.h"

// The names of the sheets of an .xlsx workbook, in workbook order.
QStringList XlsxSheetNames(const QString& path);
// Reads a sheet (the first in workbook order when no name is given). Throws
// EDbError when the file is not a readable workbook or has no such sheet.
TSheetTable ReadXlsx(const QString& path, const QString& sheetName = {});
