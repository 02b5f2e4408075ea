/*
 * Sets up the shared check dialog for purchase returns, handing it a function that finds the
 * return window when called.
 */
#include "TF_Cgth_Check.h"
#include "PurchaseKinds.h"
#include "TF_Cgth.h"
#include "kit/WindowRegistry.h"

TF_Cgth_Check* F_Cgth_Check = nullptr;

TF_Cgth_Check::TF_Cgth_Check(QWidget* parent)
    : TDocumentCheckDialog(
        PurchaseReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgth); }, parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));
}
