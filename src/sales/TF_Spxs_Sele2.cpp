/*
 * Turns the shared line dialog into the gift version by calling SetGift once the base is built.
 */
#include "TF_Spxs_Sele2.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "kit/WindowRegistry.h"

TF_Spxs_Sele2* F_Spxs_Sele2 = nullptr;

TF_Spxs_Sele2::TF_Spxs_Sele2(QWidget* parent)
    : TDocumentLineDialog(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); }, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Sele2"));
    setWindowTitle(QStringLiteral("商品信息(商品赠送)"));
    SetGift();
}
