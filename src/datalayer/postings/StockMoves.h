#pragma once
#include <QString>
#include <vector>

struct TStockKind;

// A ledger row of a posted stock document, as its stock row and goods follow it.
struct TPostedRow {
    QString goodsSn, warehouseSn;
    double sl, dj;
};

// Inside the posting's transaction, once all of the document's rows are in
// the ledger: the stock rows and goods totals the rows move (a missing stock
// row created at the row's price), and one re-walk per goods and warehouse
// from the date on, which gives what a walk after each row would. A goods the
// document moves in one warehouse has its stock row and its goods row written
// once for its last row: the quantity with the cost and the average the walk
// leaves (its earlier rows move the quantities first, row by row). A goods
// moved in several warehouses has the quantities of all its rows written
// first and its pairs walked after.
void MoveStockAndRewalk(const TStockKind& kind, const std::vector<TPostedRow>& rows, const QString& date);
