/*
 * Prices goods staged for a loss or surplus at the cost in the picker's warehouse.
 */
#include "TF_Bsby_Add.h"
#include "StockKinds.h"
#include "TF_Bsby.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_Bsby_Add* F_Bsby_Add = nullptr;

TF_Bsby_Add::TF_Bsby_Add(QWidget* parent)
    : TStockPicker(
        LossWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bsby); }, parent)
{
    setObjectName(QStringLiteral("TF_Bsby_Add"));
}

TColumnValues TF_Bsby_Add::StagedValues(const QString& goodsSn, double qty)
{
    // The price is staged unrounded and the amount alone goes to two decimals: 3 at 2.346 gives
    // 7.038, staged as 7.04 beside a price of 2.346.
    const double price = WarehouseCostPrice(goodsSn, PickerWarehouseKey);
    return {{QStringLiteral("ts_dj"), price},
            {QStringLiteral("ts_zje"), RoundTo(price * qty, 2)},
            {QStringLiteral("ts_dzl"), 0},
            {QStringLiteral("ts_note"), QString()}};
}

