/*
 * Sets up the shared goods picker for purchase returns; unlike the receipt's picker it switches
 * the defaultQuantity option off.
 */
#include "TF_Cgth_Add.h"
#include "PurchaseKinds.h"
#include "TF_Cgth.h"
#include "kit/WindowRegistry.h"

TF_Cgth_Add* F_Cgth_Add = nullptr;

TF_Cgth_Add::TF_Cgth_Add(QWidget* parent)
    : TDocumentPicker(
        PurchaseReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Cgth); },
        {.defaultQuantity = false}, parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Add"));
    setWindowTitle(QStringLiteral("增加商品(采购退货)"));
}
