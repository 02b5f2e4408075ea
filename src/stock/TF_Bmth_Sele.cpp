/*
 * Edits one line of a department return against the issue line whose id is in Comm::DialogValue.
 * FormActivate shows what was issued, returned and left over, and keeps the remainder in
 * outstanding. Validate holds the typed quantity to that remainder, and LineValues then writes
 * quantity, price and the link back to the issue line. DialogValue is read again at each of these
 * steps except Validate, so it must keep the same id while the dialog is open.
 */
#include "TF_Bmth_Sele.h"
#include "DeptKinds.h"
#include "TF_Bmth.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/DeptPostings.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QGridLayout>
#include <tuple>
#include <QVBoxLayout>

TF_Bmth_Sele* F_Bmth_Sele = nullptr;

TF_Bmth_Sele::TF_Bmth_Sele(QWidget* parent)
    : TStockLineDialog(
        DeptReturnWindowKind(), []() -> TStockDocumentWindow& { return FormInstance(F_Bmth); }, parent)
{
    setObjectName(QStringLiteral("TF_Bmth_Sele"));
    setWindowTitle(QStringLiteral("退回商品设置"));
    auto* g = new QGridLayout;
    int row = 0;
    // Each tuple ends with the address of a label member, so the loop both creates the label and
    // stores it in that member.
    for (auto [caption, name, label] : {std::tuple{"领用单号：", "tgldjh", &tgldjh}, std::tuple{"领用数量：", "tlysl", &tlysl},
                                        std::tuple{"已退回数：", "thhsl", &thhsl}, std::tuple{"剩余数量：", "tsysl", &tsysl}}) {
        *label = new QLabel;
        (*label)->setObjectName(QLatin1String(name));
        g->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        g->addWidget(*label, row++, 1);
    }
    // Index 0 puts the figures above the base dialog's own fields. The cast requires the base
    // dialog's top layout to be a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, g);
}

// The goods number is looked up from the issue line, because DialogValue holds a line id here and
// not a goods number.
QString TF_Bmth_Sele::LineGoods() const
{
    return GetSqlValue(QStringLiteral("select g_sn from jxc_bmlysp where id=? and ly_flag=1"), {Comm::DialogValue.toLongLong()});
}

void TF_Bmth_Sele::FormActivate()
{
    TStockLineDialog::FormActivate();
    const qint64 issueLine = Comm::DialogValue.toLongLong();
    // coalesce turns a null returned quantity into 0, so a line without returns shows 0.
    TQuery& line = OpenSelect(QStringLiteral("select gl_djh,ly_sl,coalesce(ly_hhsl,0) as hhsl from jxc_bmlysp where id=? "
                                             "and ly_flag=1"),
                              {issueLine});
    tgldjh->setText(line.FieldByName(QStringLiteral("gl_djh")).AsString());
    tlysl->setText(QString::number(line.FieldByName(QStringLiteral("ly_sl")).AsFloat()));
    thhsl->setText(QString::number(line.FieldByName(QStringLiteral("hhsl")).AsFloat()));
    line.Close();
    // The remainder comes from OutstandingQty and not from subtracting the two labels, since
    // write-offs reduce it too. The same value is shown here and checked in Validate.
    outstanding = OutstandingQty(issueLine);
    tsysl->setText(QString::number(outstanding));
    // A new line offers the whole remainder; in other modes the quantity set by the base
    // activation is left alone.
    if (Mode() == TLineMode::Add)
        tsl->SetValue(outstanding);
}

void TF_Bmth_Sele::LoadPrices(const QString&, TQuery* row, bool staged)
{
    // A new return line takes the price of the issue line itself, so the goods come back at the
    // cost they went out at and not at today's average.
    tgpjjj->SetValue(row ? row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("ly_dj")).AsFloat()
                         : GetSqlValue(QStringLiteral("select ly_dj from jxc_bmlysp where id=?"),
                                       {Comm::DialogValue.toLongLong()})
                               .toDouble());
    tgpjjj->setVisible(Comm::ShowCostPrice);
    tgsj->hide();
}

// Held to what is outstanding on the issue line: nothing written off or
// returned already comes back again.
bool TF_Bmth_Sele::Validate()
{
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    // The margin of 5e-7 absorbs floating-point noise: with 3 outstanding, 3.0000004 passes and
    // 3.000001 is refused.
    if (tsl->Value() > outstanding + 5e-7)
        return Refuse(tsl, QStringLiteral("退回数量不能大于剩余数量！"));
    return true;
}

TColumnValues TF_Bmth_Sele::LineValues() const
{
    const double qty = tsl->Value();
    const double price = tgpjjj->Value();
    // id2 holds the id of the issue line and gl_djh2 the issue's number. The number is read from
    // the label, so FormActivate must have run before.
    return {{QStringLiteral("ly_sl"), qty},
            {QStringLiteral("ly_dj"), price},
            {QStringLiteral("ly_zje"), LineAmount(qty, price)},
            {QStringLiteral("id2"), Comm::DialogValue.toLongLong()},
            {QStringLiteral("gl_djh2"), tgldjh->text()}};
}
