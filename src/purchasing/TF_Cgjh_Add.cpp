/*
 * Sets up the shared goods picker for purchase receipts, handing it a function that finds the
 * receipt window when called.
 */
#include "TF_Cgjh_Add.h"
#include "PurchaseKinds.h"
#include "TF_Cgjh.h"
#include "kit/WindowRegistry.h"

TF_Cgjh_Add* F_Cgjh_Add = nullptr;

TF_Cgjh_Add::TF_Cgjh_Add(QWidget* parent)
    : TDocumentPicker(
        PurchaseReceiptKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgjh); }, {}, parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Add"));
    setWindowTitle(QStringLiteral("增加商品(采购进货)"));
}
