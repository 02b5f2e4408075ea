#pragma once
#include <QString>

class TSheetRows;

// The transfer import's book-keeping: sheet rows checked against the goods
// master and staged in the operator's rows of jxc_tempspxf (status in ghs_sn:
// 0 correct, 1 importable with a warning, 2 refused; text in ts_note), then
// the importable ones appended to the transfer being entered, priced as the
// picker prices them.

// Columns by position: code, name, unit, model (规格), (unused), quantity.
// A row without code or name is skipped; a row with a cell that cannot be
// read is refused with the reason. Empties the staging first; one
// transaction. Returns the number of refused rows.
int StageTransferRows(const TSheetRows& rows);

// The operator's importable staged rows become lines of the number in sheet
// order (renumbering first when another operator's lines hold it, the
// operator's lines moving along), each at the transfer price of the sending
// warehouse as of the date; the staging is emptied. One transaction; returns
// the number in force.
QString ImportTransferLines(const QString& number, const QString& date, const QString& warehouseSn);

// "导入完毕\r\n\r\n共<rows>条记录\r\n\r\n成功导入<ok>条\r\n\r\n失败<refused>条".
QString TransferImportSummary(int rows, int refused);
