#include "TF_Spxs_Add.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "kit/WindowRegistry.h"

TF_Spxs_Add* F_Spxs_Add = nullptr;

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent)
    : TDocumentPicker(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); }, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品销售)"));
}
