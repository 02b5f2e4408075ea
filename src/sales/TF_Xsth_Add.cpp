/*
 * Sets up the shared picker for returns with the default quantity off; unlike the gift picker, it
 * leaves the other option alone.
 */
#include "TF_Xsth_Add.h"
#include "SalesReturnKind.h"
#include "TF_Xsth.h"
#include "kit/WindowRegistry.h"

TF_Xsth_Add* F_Xsth_Add = nullptr;

TF_Xsth_Add::TF_Xsth_Add(QWidget* parent)
    : TDocumentPicker(
        SalesReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Xsth); },
        {.defaultQuantity = false}, parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Add"));
    setWindowTitle(QStringLiteral("增加商品(销售退货)"));
}
