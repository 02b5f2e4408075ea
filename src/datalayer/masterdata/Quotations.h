#pragma once
#include <QString>

// A customer's quoted price of one goods item (jxc_khbj), one row per pair.

bool QuotationExists(const QString& customerSn, const QString& goodsSn);
// False (nothing written) when the customer already has a row for the goods.
bool AddQuotation(const QString& customerSn, const QString& goodsSn, double price, const QString& note);
// Changes the price and note and dates the row today; the operator who added it stays.
void ModifyQuotation(qint64 id, double price, const QString& note);
