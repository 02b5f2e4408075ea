#pragma once
#include "documentwindow/StockWindowKind.h"

// Production receipts (SC) and returns (ST): the document kinds and the
// windows' descriptions on the stock document framework. Both share the
// tables jxc_scrkd and jxc_scrksp, told apart by sc_flag.
const TDocumentKind& ProductionReceiptDocumentKind();
const TDocumentKind& ProductionReturnDocumentKind();
const TStockWindowKind& ProductionReceiptWindowKind();
const TStockWindowKind& ProductionReturnWindowKind();
