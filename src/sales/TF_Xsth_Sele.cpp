/*
 * Opens the shared line dialog for return lines, with the same preset price window as a sale.
 */
#include "TF_Xsth_Sele.h"
#include "SalesReturnKind.h"
#include "TF_Price.h"
#include "TF_Xsth.h"
#include "datalayer/sql/Comm.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

TF_Xsth_Sele* F_Xsth_Sele = nullptr;

TF_Xsth_Sele::TF_Xsth_Sele(QWidget* parent)
    : TDocumentLineDialog(
        SalesReturnKind(), []() -> TDocumentWindow& { return FormInstance(F_Xsth); }, parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Sele"));
    setWindowTitle(QStringLiteral("商品信息(销售退货)"));
}

// "xsth" marks the return line as the opener, and the named guard holds it until the modal window
// closes.
void TF_Xsth_Sele::PickPrice()
{
    const TSlotGuard opener(Comm::ModeFlag, QStringLiteral("xsth"));
    ShowFormModal(FormInstance(F_Price));
}
