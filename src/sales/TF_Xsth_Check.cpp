/*
 * Binds the shared check dialog to the return kind and looks up the return window through a lambda
 * when needed.
 */
#include "TF_Xsth_Check.h"
#include "SalesReturnKind.h"
#include "TF_Xsth.h"
#include "kit/WindowRegistry.h"

TF_Xsth_Check* F_Xsth_Check = nullptr;

TF_Xsth_Check::TF_Xsth_Check(QWidget* parent)
    : TDocumentCheckDialog(
        SalesReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Xsth); }, parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Check"));
    setWindowTitle(QStringLiteral("单据审核确认"));
}
