#pragma once
#include "SheetTable.h"
#include "datalayer/sql/DataModule.h"

// Reads the first sheet (in workbook order) of a workbook chosen for an import.
// Whether it is an .xls or an .xlsx workbook is told by its content, never by
// its name, and returned in format when asked. A file that cannot be read
// (missing, empty, encrypted, truncated or damaged, or no workbook at all)
// throws EDbError with a message for the user that names the file.
TSheetTable ReadSheetFile(const QString& path, TExcelReader* format = nullptr);
