/*
 * Stages goods for a transfer with both their transfer price and their sale price, and shows the
 * price columns that match the pricing rule in force.
 */
#include "TF_Kcdb_Add.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "datalayer/sql/Comm.h"
#include "documents/DocumentBook.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_Kcdb_Add* F_Kcdb_Add = nullptr;

TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent)
    : TStockPicker(
        TransferWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Kcdb); }, parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Add"));
}

TColumnValues TF_Kcdb_Add::StagedValues(const QString& goodsSn, double qty)
{
    const double price = TransferPrice(goodsSn, PickerWarehouseKey, PickerDate());
    const double sale = GoodsSalePrice(goodsSn);
    // The amount follows the pricing rule: for 4 pieces with transfer price 6 and sale price 9 it
    // is LineAmount(4, 9) by sale, else LineAmount(4, 6). ts_dzl carries the sale price here, so
    // it is the column shown under sale pricing.
    return {{QStringLiteral("ts_dj"), price},
            {QStringLiteral("ts_zje"), LineAmount(qty, TransferPricedBySale() ? sale : price)},
            {QStringLiteral("ts_dzl"), sale}};
}

void TF_Kcdb_Add::ShowPriceColumns()
{
    const bool bySale = TransferPricedBySale();
    const bool byPurchase = Comm::Param_cs_dbdj == QLatin1String("2");
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        // The average cost gives way to the purchase price g_jj or the sale price g_sj when the
        // rule uses one of those. Both cost columns also need the cost right.
        g->SetColumnVisible(QStringLiteral("kc_cbj"), !bySale && !byPurchase && Comm::ShowCostPrice);
        g->SetColumnVisible(QStringLiteral("g_jj"), byPurchase && Comm::ShowCostPrice);
        g->SetColumnVisible(QStringLiteral("g_sj"), bySale);
    }
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_dj"), !bySale && Comm::ShowCostPrice);
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_dzl"), bySale);
}
