/*
 * Edits the counted quantity of one goods on a count. LoadPrices keeps the book quantity and price
 * in members, and LineValues combines them with the typed quantity, so loading must come first.
 */
#include "TF_Kcpd_Sele.h"
#include "CountKinds.h"
#include "TF_Kcpd.h"
#include "datalayer/sql/Query.h"
#include "datalayer/postings/StockCount.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"

TF_Kcpd_Sele* F_Kcpd_Sele = nullptr;

TF_Kcpd_Sele::TF_Kcpd_Sele(QWidget* parent)
    : TStockLineDialog(
        StockCountWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Kcpd); }, parent)
{
    setObjectName(QStringLiteral("TF_Kcpd_Sele"));
    setWindowTitle(QStringLiteral("盘点商品设置"));
    qtyCaption->setText(QStringLiteral("盘点数量："));
}

void TF_Kcpd_Sele::LoadPrices(const QString& goodsSn, TQuery* row, bool staged)
{
    tgpjjj->hide();
    tgsj->hide();
    if (row) {
        // Staged rows hold the book quantity in ts_dj and the cost in ts_dzl, as the count picker
        // writes them.
        book = row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("kc_sl")).AsFloat();
        price = row->FieldByName(staged ? QStringLiteral("ts_dzl") : QStringLiteral("pd_dj")).AsFloat();
        return;
    }
    // A new pick starts counted as the book says.
    const TBookStock stock = ReadBookStock(goodsSn, LineWarehouseKey);
    book = stock.qty;
    price = stock.cost;
    tsl->SetValue(book);
}

bool TF_Kcpd_Sele::Validate()
{
    // Zero passes, since a goods may be counted as absent.
    if (tsl->Value() < 0)
        return Refuse(tsl, QStringLiteral("数量不能为负数！"));
    return true;
}

TColumnValues TF_Kcpd_Sele::LineValues() const
{
    const double counted = tsl->Value();
    // At price 5, counting 8 against a book quantity of 10 gives -10.
    TColumnValues values{{QStringLiteral("pd_sl"), counted},
                         {QStringLiteral("pd_zje"), CountAmount(price, counted, book)}};
    // Only a new line stores book quantity and price; a change keeps those already on the line.
    if (Mode() == TLineMode::Add) {
        values.emplace_back(QStringLiteral("kc_sl"), book);
        values.emplace_back(QStringLiteral("pd_dj"), price);
    }
    return values;
}
