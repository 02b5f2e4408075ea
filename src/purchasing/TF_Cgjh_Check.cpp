/*
 * Sets up the shared check dialog for purchase receipts, handing it a function that finds the
 * receipt window when called.
 */
#include "TF_Cgjh_Check.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh.h"
#include "kit/WindowRegistry.h"

TF_Cgjh_Check* F_Cgjh_Check = nullptr;

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent)
    : TDocumentCheckDialog(
        PurchaseReceiptKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgjh); }, parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));
}
