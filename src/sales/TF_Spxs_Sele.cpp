/*
 * Opens the shared line dialog for sales lines and adds the choice of a preset price.
 */
#include "TF_Spxs_Sele.h"
#include "SalesKinds.h"
#include "TF_Spxs.h"
#include "TF_Price.h"
#include "datalayer/sql/Comm.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

TF_Spxs_Sele* F_Spxs_Sele = nullptr;

TF_Spxs_Sele::TF_Spxs_Sele(QWidget* parent)
    : TDocumentLineDialog(
        SalesKind(), []() -> TDocumentWindow& { return FormInstance(F_Spxs); }, parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品销售)"));
}

// The guard needs a name: it must live until the modal price window returns, as ModeFlag tells
// that window whose price field to fill.
void TF_Spxs_Sele::PickPrice()
{
    const TSlotGuard opener(Comm::ModeFlag, QStringLiteral("spxs"));
    ShowFormModal(FormInstance(F_Price));
}
