#include "TF_Sctk.h"
#include "ScKinds.h"
#include "kit/DataGrid.h"

TF_Sctk* F_Sctk = nullptr;

TF_Sctk::TF_Sctk(QWidget* parent) : TScDocumentWindow(ProductionReturnWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Sctk"));
    // A return's lines change through 修改 only.
    disconnect(cxGridView, &TDataGrid::RowDoubleClicked, this, nullptr);
}
