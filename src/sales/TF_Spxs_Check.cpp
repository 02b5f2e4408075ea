/*
 * Binds the shared check dialog to the sales kind and the sales window, adding only its name and
 * title.
 */
#include "TF_Spxs_Check.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "kit/WindowRegistry.h"

TF_Spxs_Check* F_Spxs_Check = nullptr;

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent)
    : TDocumentCheckDialog(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); }, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));
}
