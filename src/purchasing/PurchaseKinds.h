#pragma once
#include "documents/DocumentKind.h"

class TDocumentWindow;
class TReport;

// The supplier as the party of the purchase documents.
const TDocumentParty& SupplierParty();
// The purchase receipt (CJ, jxc_jhd / jxc_jhsp).
const TDocumentKind& PurchaseReceiptKind();
// The purchase return (CT, jxc_thd / jxc_thsp): amounts stored negative,
// settlement always 1, stock taken out of the warehouse.
const TDocumentKind& PurchaseReturnKind();
// The price a purchase proposes for a goods: the average cost, or by
// cs_cgdj the last purchase price ("1") or the preset purchase price ("2").
double ProposedPurchasePrice(const QString& goodsSn);
// The report variables of the purchase document being entered.
void FillPurchaseOpenVariables(TDocumentWindow& window, TReport& report);
