/*
 * Serves losses and surpluses in one stock document window by handing both kinds to the base
 * class, and ties price columns and amounts to Comm::ShowCostPrice.
 */
#include "TF_Bsby.h"
#include "StockKinds.h"
#include "datalayer/sql/Comm.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_Bsby* F_Bsby = nullptr;

TF_Bsby::TF_Bsby(QWidget* parent) : TStockDocumentWindow(TStockWindowKinds{&LossWindowKind(), &SurplusWindowKind()}, parent)
{
    setObjectName(QStringLiteral("TF_Bsby"));
}

// Static, so a caller needs no window at hand; FormInstance supplies it.
void TF_Bsby::FillHandlers(QComboBox& combo) { FormInstance(F_Bsby).FillUsers(combo); }

void TF_Bsby::ShowPriceColumns(TDataGrid& grid)
{
    grid.SetColumnVisible(QStringLiteral("dj"), Comm::ShowCostPrice);
    grid.SetColumnVisible(QStringLiteral("zje"), Comm::ShowCostPrice);
}

bool TF_Bsby::AmountsShown() { return Comm::ShowCostPrice; }
