#pragma once
#include <QString>
#include <QStringList>

// The books of stock counts (jxc_kcpd / jxc_kcpdsp): what a count's save,
// approval and the withdrawal of everything after the last count test and
// write. The posting itself is the count's row of the table of stock kinds.

// The profit or loss of a counted line: price × (counted − book), rounded to
// cs_jews places when cs_zjews is on.
double CountAmount(double price, double counted, double book);

// A save refused because a count of a later date exists (any warehouse, any status).
QString LaterCountRefusal(const QString& date);
// A save refused because a goods of the operator's lines of the number moved
// after the end of the count's day.
QString CountedGoodsMovedRefusal(const QString& number, const QString& date);
// The later-business test before an approval: the refusal naming the count
// void, or empty.
QString CountLaterBusiness(const QString& number, const QString& date);

// Inside the approval's transaction: the later-business test, then id2 := id,
// each line's book quantity read again from its warehouse's stock and its
// amount recomputed, and the header's totals. Empty when the count may post.
QString PrepareCountApproval(const QString& number, const QString& date);
// The header's pd_sl and kc_sl summed again from every line of the number.
void RewriteCountTotals(const QString& number);

// The sums of the operator's own lines of the number: counted, book.
struct TCountTotals {
    double counted = 0;
    double book = 0;
};
TCountTotals OwnCountTotals(const QString& number);

// The stock row of a goods in a warehouse, as a count line starts from.
struct TBookStock {
    bool exists = false;
    double qty = 0;
    double cost = 0;
};
TBookStock ReadBookStock(const QString& goodsSn, const QString& warehouseSn);

// The approved count with the latest date (then id); empty number when none.
struct TLastCount {
    QString number, date;
};
TLastCount LastApprovedCount();
// Every approved document with a ledger row dated after the date (text
// comparison), counts and opening rows excepted, in number order.
QStringList DocumentsAfter(const QString& date);
