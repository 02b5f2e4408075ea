#pragma once
#include "documentwindow/DocumentKind.h"

// The transfer as the document framework's book-keeping knows it: numbering,
// line moves, line and header columns.
const TDocumentKind& TransferDocumentKind();

// The transfer price mode cs_dbdj: "1" prices the amount by the preset sale
// price, "2" takes the preset purchase price, otherwise the average cost.
bool TransferPricedBySale();
// The price a transfer line of the goods carries: g_jj with cs_dbdj "2", else
// the goods' average cost in the sending warehouse as of the date.
double TransferPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date);
// The sale price (g_sj) of a goods.
double GoodsSalePrice(const QString& goodsSn);
