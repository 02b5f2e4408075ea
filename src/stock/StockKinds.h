#pragma once
#include "documents/DocumentKind.h"
#include "documentwindow/StockWindowKind.h"

// The transfer as the document framework's book-keeping knows it: numbering,
// line moves, line and header columns.
const TDocumentKind& TransferDocumentKind();
// The transfer as the stock window's pending and query tabs know it.
const TStockWindowKind& TransferWindowKind();

// The loss and the surplus, entered in one window: the same shape on their
// own tables, columns, texts and postings.
const TDocumentKind& LossDocumentKind();
const TDocumentKind& SurplusDocumentKind();
const TStockWindowKind& LossWindowKind();
const TStockWindowKind& SurplusWindowKind();
// A goods' cost price in a warehouse (kc_cbj), which prices its losses and surpluses.
double WarehouseCostPrice(const QString& goodsSn, const QString& warehouseSn);

// The transfer price mode cs_dbdj: "1" prices the amount by the preset sale
// price, "2" takes the preset purchase price, otherwise the average cost.
bool TransferPricedBySale();
// The price a transfer line of the goods carries: g_jj with cs_dbdj "2", else
// the goods' average cost in the sending warehouse as of the date.
double TransferPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date);
// The sale price (g_sj) of a goods.
double GoodsSalePrice(const QString& goodsSn);
