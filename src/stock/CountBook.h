#pragma once
#include "TransferImport.h"
#include <QString>

class TSheetRows;

// What the count window writes besides the framework's lines: a scanned goods
// and the lines of a workbook of counted quantities. A goods is on a count at
// most once and only with a stock row in the counted warehouse.

// Why the goods cannot be counted on the number: already on it (any
// operator's line), or without a stock row in the warehouse. Empty: it can.
QString CountRefusal(const QString& goodsSn, const QString& number, const QString& warehouseSn);

// A scanned code or barcode becomes a line counted at its book quantity and
// cost. One transaction; the number in force (the operator's lines move with
// a new one), or the refusal shown.
struct TCountScan {
    QString number;
    QString refusal;
};
TCountScan AddCountedGoods(const QString& code, const QString& number, const QString& date,
                           const QString& warehouseSn);

// Columns by position: counted quantity, goods code. Each row is staged in
// the operator's rows of jxc_tempspxf with the book stock and cost of now
// (status in ghs_sn: 0 importable, 2 refused; text in ts_note). Empties the
// staging first; one transaction. Returns the number of refused rows.
int StageCountRows(const TSheetRows& rows, const QString& number, const QString& warehouseSn);
// The importable staged rows become lines of the number (renumbering first
// when another operator's lines hold it), a goods put on the count meanwhile
// skipped; the staging is emptied. One transaction.
TStagedImport ImportCountLines(const QString& number, const QString& date);
