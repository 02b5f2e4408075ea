#pragma once
#include "DocumentKind.h"
#include <QString>

class TSheetRows;

// The lines import of a document kind: every sheet row checked against the
// goods master and staged with its status in the operator's rows of
// jxc_tempspxf (0 correct, 1 importable with a warning, 2 refused), then the
// importable rows appended to the document's lines.

// Where the columns of the kind's template stand, by position.
struct TLineImportColumns {
    int code = 0;
    int name = 1;
    int price = 2;
    int qty = 3;
    int note = 4;
};

struct TImportedLine {
    QString goodsSn;
    double price = 0;
    double qty = 0;
    double amount = 0;
    int status = 0;
    QString statusText;
    QString note;
};

// The checks of one row, in the order their texts override each other; a
// cell that is not a number refuses the row with its reason.
TImportedLine CheckImportRow(const QString& code, const QString& name, const QString& price, const QString& qty,
                             const QString& note);

// Stages every row (refused ones too) after emptying the operator's staging,
// in one transaction. Returns the number of refused rows.
int StageImportRows(const TSheetRows& rows, const TLineImportColumns& columns);

// Appends the operator's staged rows of status 0 and 1 to the document in
// sheet order (renumbering first when another operator's lines hold the
// number) and empties the staging; one transaction. Returns the number in force.
QString ImportStagedLines(const TDocumentKind& kind, const QString& number, const QString& date);

// "导入完毕\r\n\r\n共n条记录…" of the purchase and sales lines imports.
QString LineImportSummary(int rows, int refused);
