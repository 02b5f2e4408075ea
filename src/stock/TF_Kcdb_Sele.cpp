/*
 * Prices one goods for a transfer line on top of the shared stock line dialog. LoadPrices fills
 * the price edits from a stored or staged row, or asks TransferPrice for a new pick, and
 * LineValues turns the edits into the line's columns. In both, TransferPricedBySale decides
 * whether cost or sale price counts.
 */
#include "TF_Kcdb_Sele.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "documents/DocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"

TF_Kcdb_Sele* F_Kcdb_Sele = nullptr;

TF_Kcdb_Sele::TF_Kcdb_Sele(QWidget* parent)
    : TStockLineDialog(
        TransferWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Kcdb); }, parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Sele"));
    setWindowTitle(QStringLiteral("商品信息(库存调拨)"));
}

void TF_Kcdb_Sele::LoadPrices(const QString& goodsSn, TQuery* row, bool staged)
{
    if (!row)
        tgpjjj->SetValue(TransferPrice(goodsSn, LineWarehouseKey, LineDate()));
    else {
        tgpjjj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("db_dj")).AsFloat());
        tgsj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dzl") : QStringLiteral("db_sj")).AsFloat());
    }
    const bool bySale = TransferPricedBySale();
    // The cost price stays hidden without the cost right, yet its value still goes into the line.
    tgpjjj->setVisible(!bySale && Comm::ShowCostPrice);
    tgsj->setVisible(bySale);
}

TColumnValues TF_Kcdb_Sele::LineValues() const
{
    const double qty = tsl->Value();
    // Rounded before the amount is worked out, so amount and stored price agree.
    const double price = RoundTo(tgpjjj->Value(), Comm::PriceDecimals);
    const double sale = RoundTo(tgsj->Value(), Comm::PriceDecimals);
    return {{QStringLiteral("db_sl"), qty},
            {QStringLiteral("db_dj"), price},
            {QStringLiteral("db_sj"), sale},
            {QStringLiteral("db_zje"), LineAmount(qty, TransferPricedBySale() ? sale : price)}};
}
