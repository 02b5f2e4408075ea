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

// What an import of staged rows did: the number in force, the rows staged
// (the sheet's rows less the blank ones skipped) and the lines written.
struct TStagedImport {
    QString number;
    int staged = 0;
    int written = 0;
};

// The operator's importable staged rows become lines of the number in sheet
// order (renumbering first when another operator's lines hold it, the
// operator's lines moving along), each at the transfer price of the sending
// warehouse as of the date; the staging is emptied. One transaction.
TStagedImport ImportTransferLines(const QString& number, const QString& date, const QString& warehouseSn);

// "导入完毕\r\n\r\n共<staged>条记录\r\n\r\n成功导入<written>条\r\n\r\n失败<the rest>条":
// what was written and what was not, of the rows read.
QString TransferImportSummary(const TStagedImport& imported);

// Inside the caller's transaction: the operator's staged rows.
int StagedRowCount();
