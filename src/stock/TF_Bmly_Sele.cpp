/*
 * Loads the unit cost into the issue line dialog and later turns the dialog's fields into the
 * columns of an issue line. LineValues reads the cost back from tgpjjj, so LoadPrices must have
 * filled that edit first, even when it is hidden.
 */
#include "TF_Bmly_Sele.h"
#include "DeptKinds.h"
#include "TF_Bmly.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/postings/StockLedger.h"
#include "documents/DocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"

TF_Bmly_Sele* F_Bmly_Sele = nullptr;

TF_Bmly_Sele::TF_Bmly_Sele(QWidget* parent)
    : TStockLineDialog(
        DeptIssueWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bmly); }, parent)
{
    setObjectName(QStringLiteral("TF_Bmly_Sele"));
    setWindowTitle(QStringLiteral("领用商品设置"));
}

void TF_Bmly_Sele::LoadPrices(const QString& goodsSn, TQuery* row, bool staged)
{
    // A staged row keeps its price in ts_dj, an issue line in ly_dj; without a row the cost is
    // looked up for the line's warehouse and date.
    tgpjjj->SetValue(row ? row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("ly_dj")).AsFloat()
                         : GetCostPrice(goodsSn, LineWarehouseKey, LineDate()));
    tgpjjj->setVisible(Comm::ShowCostPrice);
    tgsj->hide();
}

TColumnValues TF_Bmly_Sele::LineValues() const
{
    const double qty = tsl->Value();
    // Rounded before LineAmount, so that the amount is worked out from the same price that goes
    // into ly_dj.
    const double price = RoundTo(tgpjjj->Value(), Comm::PriceDecimals);
    return {{QStringLiteral("ly_sl"), qty},
            {QStringLiteral("ly_dj"), price},
            {QStringLiteral("ly_zje"), LineAmount(qty, price)}};
}
