#pragma once
#include "documents/DocumentKind.h"
#include "documentwindow/StockWindowKind.h"

// The stock count as the document framework's book-keeping knows it.
const TDocumentKind& StockCountDocumentKind();
// The stock count as the stock window's tabs, picker and line dialog know it.
const TStockWindowKind& StockCountWindowKind();
// 取消审核 of the query tab: the data layer's withdrawal of a count.
TWithdrawOutcome WithdrawStockCountInWindow(const QString& number);
