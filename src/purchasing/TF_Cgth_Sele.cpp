/*
 * Sets up the shared line dialog for purchase returns, handing it a function that finds the return
 * window when called.
 */
#include "TF_Cgth_Sele.h"
#include "PurchaseKinds.h"
#include "TF_Cgth.h"
#include "kit/WindowRegistry.h"

TF_Cgth_Sele* F_Cgth_Sele = nullptr;

TF_Cgth_Sele::TF_Cgth_Sele(QWidget* parent)
    : TDocumentLineDialog(
        PurchaseReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgth); }, parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Sele"));
    setWindowTitle(QStringLiteral("商品信息(采购退货)"));
}
