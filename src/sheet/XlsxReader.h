#pragma once
#include "SheetTable.h"
#include "datalayer/sql/DbError.h"

// A cell longer than Excel lets a cell be (32,767 characters): a crafted
// workbook, refused before its text is read into memory.
class ECellTooLong : public EDbError {
public:
    using EDbError::EDbError;
};

// The names of the sheets of an .xlsx workbook, in workbook order.
QStringList XlsxSheetNames(const QString& path);
// Reads a sheet (the first in workbook order when no name is given). Throws
// EDbError when the file is not a readable workbook or has no such sheet,
// EZipTooLarge (ZipReader.h) or ECellTooLong when it holds more than a workbook can.
TSheetTable ReadXlsx(const QString& path, const QString& sheetName = {});
