/*
 * Sets up the shared line dialog for purchase receipts, handing it a function that finds the
 * receipt window when called.
 */
#include "TF_Cgjh_Sele.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh.h"
#include "kit/WindowRegistry.h"

TF_Cgjh_Sele* F_Cgjh_Sele = nullptr;

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent)
    : TDocumentLineDialog(
        PurchaseReceiptKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgjh); }, parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Sele"));
    setWindowTitle(QStringLiteral("商品信息(采购进货)"));
}
