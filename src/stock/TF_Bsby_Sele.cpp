/*
 * Edits a loss or surplus line whose price is fixed by the warehouse's cost. LoadPrices keeps the
 * price in a member, and LineValues multiplies that member by the typed quantity.
 */
#include "TF_Bsby_Sele.h"
#include "StockKinds.h"
#include "TF_Bsby.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"

TF_Bsby_Sele* F_Bsby_Sele = nullptr;

TF_Bsby_Sele::TF_Bsby_Sele(QWidget* parent)
    : TStockLineDialog(
        LossWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bsby); }, parent)
{
    setObjectName(QStringLiteral("TF_Bsby_Sele"));
    // The price is the warehouse's cost, shown but never typed.
    tgpjjj->setEnabled(false);
    tgsj->hide();
}

void TF_Bsby_Sele::LoadPrices(const QString& goodsSn, TQuery* row, bool staged)
{
    // Held in the member as well as the edit, so that LineValues does not depend on how the edit
    // formats or rounds it.
    price = row ? row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("dj")).AsFloat()
                : WarehouseCostPrice(goodsSn, LineWarehouseKey);
    // Formatted first, so that the cost keeps its decimals.
    SetMoneyEditFormat(*tgpjjj);
    tgpjjj->SetValue(price);
    tgpjjj->setVisible(Comm::ShowCostPrice);
}

TColumnValues TF_Bsby_Sele::LineValues() const
{
    const double qty = tsl->Value();
    // The column names come from the document kind, so the same code fills loss and surplus lines.
    const TDocumentKind& book = *Kind().book;
    return {{book.qty, qty}, {book.price, price}, {book.amount, RoundTo(price * qty, 2)}};
}
