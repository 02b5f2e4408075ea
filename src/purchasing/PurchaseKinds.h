#pragma once
#include "documentwindow/DocumentKind.h"

// The supplier as the party of the purchase documents.
const TDocumentParty& SupplierParty();
// The purchase receipt (CJ, jxc_jhd / jxc_jhsp).
const TDocumentKind& PurchaseReceiptKind();
// The price a purchase proposes for a goods: the average cost, or by
// cs_cgdj the last purchase price ("1") or the preset purchase price ("2").
double ProposedPurchasePrice(const QString& goodsSn);
