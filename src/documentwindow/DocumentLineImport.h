#pragma once
#include "documents/DocumentKind.h"
#include <QString>
#include <functional>

class TSheetRows;

// The lines import of a document kind: every sheet row checked against the
// goods master and staged with its status in the operator's rows of
// jxc_tempspxf (status in ghs_sn: 0 correct, 1 importable with a warning,
// 2 refused; the discount rate in ts_dzl), then the importable rows appended
// to the document's lines.

// Where the columns of the kind's template stand, by position.
struct TLineImportColumns {
    int code = 0;
    int name = 1;
    int price = 2;
    int qty = 3;
    int note = 4;
    int rate = -1; // the discount rate of a selling template; -1: none
    // A selling template refuses a price below 0.
    bool refuseNegativePrice = false;
};

struct TImportedLine {
    QString goodsSn;
    double price = 0;
    double qty = 0;
    double amount = 0;
    double rate = 1;
    int status = 0;
    QString statusText;
    QString note;
};

// The cells of one sheet row.
struct TImportCells {
    QString code, name, price, qty, note;
    QString rate; // empty for templates without a discount rate
};

// The checks of one row, in the order their texts override each other; a
// cell that is not a number refuses the row with its reason. With a rate
// column the amount is quantity × price × rate, unrounded (the import rounds
// the line amount and keeps this as the discounted amount).
TImportedLine CheckImportRow(const TImportCells& cells, const TLineImportColumns& columns = {});

// Stages every row (refused ones too) after emptying the operator's staging,
// a row with a cell that cannot be read refused with the reason,
// in one transaction; an importable row carries the cost `cost` gives (none:
// 0). Returns the number of refused rows.
int StageImportRows(const TSheetRows& rows, const TLineImportColumns& columns,
                    const std::function<double(const QString& goodsSn)>& cost = {});

// Appends the operator's staged rows of status 0 and 1 to the document in
// sheet order (renumbering first when another operator's lines hold the
// number) and empties the staging; one transaction. Returns the number in force.
QString ImportStagedLines(const TDocumentKind& kind, const QString& number, const QString& date);

// "导入完毕\r\n\r\n共n条记录…" of the purchase and sales lines imports.
QString LineImportSummary(int rows, int refused);
