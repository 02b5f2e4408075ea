/*
 * Extends the stock line dialog with a total that is tied to quantity and unit cost. A change of
 * cost or quantity recalculates the total, and a typed total recalculates the cost. Since each
 * handler sets a field that triggers the other, the quiet flag stops them from answering one
 * another. LineValues hands over all three values when the line is written.
 */
#include "TF_Scrk_Sele.h"
#include "ScBook.h"
#include "ScKinds.h"
#include "TF_Scrk_Add.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QFormLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Scrk_Sele* F_Scrk_Sele = nullptr;

TF_Scrk_Sele::TF_Scrk_Sele(QWidget* parent) : TStockLineDialog(ProductionReceiptWindowKind(), &ScWindowOfContext, parent)
{
    setObjectName(QStringLiteral("TF_Scrk_Sele"));
    priceCaption->setText(QStringLiteral("成本价："));
    tzje = new TCurrencyEdit;
    tzje->setObjectName(QStringLiteral("tzje"));
    tzje->SetMaxLength(14);
    totalCaption = new QLabel(QStringLiteral("总金额："));
    auto* total = new QFormLayout;
    total->addRow(totalCaption, tzje);
    auto* col = static_cast<QVBoxLayout*>(layout());
    // Inserting before the last item keeps that item at the bottom of the dialog.
    col->insertLayout(col->count() - 1, total);
    connect(tgpjjj, &TCurrencyEdit::ValueChanged, this, [this] { CostOrQtyChanged(); });
    connect(tsl, &TCurrencyEdit::ValueChanged, this, [this] { CostOrQtyChanged(); });
    connect(tzje, &TCurrencyEdit::ValueChanged, this, [this] { TotalChanged(); });
}

void TF_Scrk_Sele::FormActivate()
{
    // The base fills cost and quantity one after the other; without the flag a total would be
    // worked out from a half-filled dialog.
    quiet = true;
    TStockLineDialog::FormActivate();
    setWindowTitle(Comm::HandOverValue == QLatin1String("sctk") ? QStringLiteral("生产退库商品设置")
                                                                 : QStringLiteral("生产入库商品设置"));
    // A stored total that is not cost × quantity gives way to the product.
    quiet = false;
    // Called by hand because the changes made during loading were ignored. A line stored as 3 at
    // 3.33 with total 10 therefore reopens with 9.99.
    CostOrQtyChanged();
    SetMoneyEditFormat(*tzje);
    tzje->setVisible(Comm::ShowCostPrice);
    totalCaption->setVisible(Comm::ShowCostPrice);
    tsl->setFocus();
}

void TF_Scrk_Sele::LoadPrices(const QString& goodsSn, TQuery* row, bool staged)
{
    // Without a row the goods' current cost is proposed; with one its own price is kept, which a
    // staged row holds in ts_dj and a document line in dj.
    tgpjjj->SetValue(row ? row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("dj")).AsFloat()
                         : ScCostOf(goodsSn).price);
    if (row && staged && tnote)
        tnote->setText(row->FieldByName(QStringLiteral("t_ph")).AsString());
    tgpjjj->setVisible(Comm::ShowCostPrice);
    tgsj->hide();
    if (tnote)
        tnote->setVisible(IsNotFalseText(Comm::Param_cs_possk));
}

void TF_Scrk_Sele::CostOrQtyChanged()
{
    if (quiet)
        return;
    quiet = true;
    const double amount = tsl->Value() * tgpjjj->Value();
    // 3 × 1.234 gives 3.702, shown as 3.7 if rounding is on with 2 decimals.
    tzje->SetValue(IsTrueText(Comm::Param_cs_zjews) ? RoundTo(amount, Comm::Param_cs_jews.toInt()) : amount);
    quiet = false;
}

void TF_Scrk_Sele::TotalChanged()
{
    // With quantity 0 there is nothing to divide by, so the cost stays as it is and the typed
    // total remains.
    if (quiet || tsl->Value() == 0)
        return;
    quiet = true;
    tgpjjj->SetValue(tzje->Value() / tsl->Value());
    quiet = false;
}

TColumnValues TF_Scrk_Sele::LineValues() const
{
    // Only the unit cost is rounded here. A total of 10 for 3 pieces is stored with cost 3.33 at 2
    // price decimals, and the total stays as typed instead of becoming 9.99.
    return {{QStringLiteral("sc_sl"), tsl->Value()},
            {QStringLiteral("sc_dj"), RoundTo(tgpjjj->Value(), Comm::PriceDecimals)},
            {QStringLiteral("sc_zje"), tzje->Value()}};
}
