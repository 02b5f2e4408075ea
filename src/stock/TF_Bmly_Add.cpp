/*
 * Lets the general stock picker stage goods for a department issue, priced at cost. The lambda
 * fetches the issue window when the picker asks for it, not at construction.
 */
#include "TF_Bmly_Add.h"
#include "DeptKinds.h"
#include "TF_Bmly.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/StockLedger.h"
#include "documents/DocumentBook.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_Bmly_Add* F_Bmly_Add = nullptr;

TF_Bmly_Add::TF_Bmly_Add(QWidget* parent)
    : TStockPicker(
        DeptIssueWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bmly); }, parent)
{
    setObjectName(QStringLiteral("TF_Bmly_Add"));
}

TColumnValues TF_Bmly_Add::StagedValues(const QString& goodsSn, double qty)
{
    // Cost depends on warehouse and date, so both come from the picker's current state.
    const double cost = GetCostPrice(goodsSn, PickerWarehouseKey, PickerDate());
    return {{QStringLiteral("ts_dj"), cost}, {QStringLiteral("ts_zje"), LineAmount(qty, cost)}, {QStringLiteral("ts_note"), QString()}};
}

