#pragma once
#include "DocumentKind.h"
#include <QString>

// The kind's rule on which goods a document may hold for its party
// (TPartyGoodsRule). Each answer is empty when the rule lets the goods in,
// else the refusal naming the goods and the party. The pseudo goods, a
// copied document's discount, is never refused.

// One goods entering the document (the barcode entry).
QString PartyGoodsRefusal(const TDocumentKind& kind, const QString& partySn, const QString& goodsSn);
// The first goods of the number's lines (only the operator's own with
// `ownOnly`: the unsaved document) the rule refuses to the party.
QString DocumentGoodsRefusal(const TDocumentKind& kind, const QString& number, const QString& partySn,
                             bool ownOnly = false);
