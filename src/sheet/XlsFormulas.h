#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

// What libfreexl does not read from an .xls workbook (BIFF5 and BIFF8): the
// results Excel and LibreOffice saved with each formula cell, and whether the
// workbook is protected by an opening password. The records are read from the
// workbook stream of the file's OLE2 container, taken out with libgsf.

// The workbook stream of an .xls file. Throws EDbError when the file is no
// OLE2 container or holds no workbook stream.
QByteArray XlsWorkbookStream(const QString& path);

// Whether the workbook is encrypted (a FILEPASS record among its globals).
bool XlsStreamEncrypted(const QByteArray& stream);

// The saved result of every formula cell of the named worksheet, by (row,
// column) from 0, as the reader's cell text: numbers as plain decimal text,
// or a date or time by the cell's number format; strings as they are;
// booleans "TRUE" or "FALSE". A result that cannot be read is held as an
// unreadable cell (see UnreadableCell) showing the error value ("#DIV/0!") or
// why ("无计算结果" when a string result's record is missing). A text cell
// holding a NUL character, which libfreexl would read cut short at it, is
// given too, as an unreadable cell showing "含空字符". Throws EDbError on a
// truncated stream.
std::map<std::pair<int, int>, QString> XlsFormulaCells(const QByteArray& stream, const QString& sheetName);
