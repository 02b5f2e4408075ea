#pragma once
#include <QString>

// The book-keeping of production receipts and returns beyond the stock
// document framework's.

// A pending document's paid amount follows its total (sc_sfje = sc_yfje)
// once its lines changed.
void KeepScPaidWithTotal(const QString& number);
// The unit cost a new production line carries: the goods' average cost
// rounded to PriceDecimals, and the amount of one at that cost (to cs_jews
// places when cs_zjews is on).
struct TScCost {
    double price = 0;
    double amount = 0;
};
TScCost ScCostOf(const QString& goodsSn);
