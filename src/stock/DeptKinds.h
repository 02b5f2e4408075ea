#pragma once
#include "documents/DocumentKind.h"
#include "documentwindow/StockWindowKind.h"

// Department issues (LY) and returns (LT): two kinds of the stock document
// framework sharing jxc_bmlyd / jxc_bmlysp, told apart by ly_flag.
const TDocumentKind& DeptIssueDocumentKind();
const TDocumentKind& DeptReturnDocumentKind();
const TStockWindowKind& DeptIssueWindowKind();
const TStockWindowKind& DeptReturnWindowKind();
