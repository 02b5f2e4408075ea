#include "TF_Kcdb_Sele.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "TF_Kcdb_Add.h"
#include "TKcdbPendingTab.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/NumText.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include "documentwindow/DocumentBook.h"
#include "documentwindow/StockDocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QGridLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Kcdb_Sele* F_Kcdb_Sele = nullptr;

namespace {

bool Mode(const char* mode) { return Comm::EditMode == QLatin1String(mode); }
bool PendingContext() { return Comm::DocContext == QLatin1String("kcdbsh"); }

} // namespace

TF_Kcdb_Sele::TF_Kcdb_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Sele"));
    setWindowTitle(QStringLiteral("商品信息(库存调拨)"));
    auto* col = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto label = [this](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(140);
        return l;
    };
    gsn = label("gsn");
    gname = label("gname");
    ggname = label("ggname");
    dwname = label("dwname");
    gsccs = label("gsccs");
    colorname = label("colorname");
    gbz = label("gbz");
    gkc = label("gkc");
    colorCaption = new QLabel(QStringLiteral("颜色："));
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    tgpjjj = new TCurrencyEdit;
    tgpjjj->setObjectName(QStringLiteral("tgpjjj"));
    tgpjjj->SetMaxLength(9);
    tgsj = new TCurrencyEdit;
    tgsj->setObjectName(QStringLiteral("tgsj"));
    tgsj->setEnabled(false);
    int row = 0;
    for (const auto& [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"商品编号：", gsn}, {"商品名称：", gname}, {"规格型号：", ggname}, {"单位：", dwname},
             {"生产厂商：", gsccs}, {nullptr, colorname}, {"备注：", gbz}, {"当前库存：", gkc}}) {
        g->addWidget(caption ? new QLabel(QString::fromUtf8(caption)) : colorCaption, row, 0);
        g->addWidget(widget, row++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("数量：")), row, 0);
    g->addWidget(tsl, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("单价：")), row, 0);
    auto* prices = new QVBoxLayout;
    prices->addWidget(tgpjjj);
    prices->addWidget(tgsj);
    g->addLayout(prices, row++, 1);
    col->addLayout(g);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
}

TQuery* TF_Kcdb_Sele::Row() const
{
    if (Mode("kcdb"))
        return &F_Kcdb->EntryQuery();
    if (Mode("modish"))
        return &F_Kcdb->pendingTab->Lines();
    if (Mode("kcdb_modi"))
        return &F_Kcdb_Add->Staged();
    return nullptr;
}

QString TF_Kcdb_Sele::LineDate() const
{
    if (PendingContext())
        return F_Kcdb->pendingTab->List().FieldByName(QStringLiteral("db_dbrq")).AsString().left(10);
    return F_Kcdb->DocDate();
}

void TF_Kcdb_Sele::FormActivate()
{
    LineWarehouseKey = PendingContext() ? F_Kcdb->pendingTab->List().FieldByName(QStringLiteral("ck_out")).AsString()
                                        : F_Kcdb->OutWarehouseKey();
    const QString goodsSn = Comm::DialogValue;
    TQuery& goods = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {goodsSn});
    const auto text = [&goods](const char* field) { return goods.FieldByName(QLatin1String(field)).AsString(); };
    gsn->setText(text("g_sn"));
    gname->setText(text("g_name"));
    ggname->setText(text("gg_name"));
    dwname->setText(text("dw_name"));
    gsccs->setText(text("g_sccs"));
    colorname->setText(text("color_name"));
    gbz->setText(text("g_bz"));
    tgpjjj->SetValue(goods.FieldByName(QStringLiteral("g_jj")).AsFloat());
    tgsj->SetValue(goods.FieldByName(QStringLiteral("g_sj")).AsFloat());
    goods.Close();
    gkc->setText(GetStockQty(LineWarehouseKey, goodsSn));
    tsl->SetValue(1);
    if (Mode("kcdb_add")) {
        tgpjjj->SetValue(TransferPrice(goodsSn, LineWarehouseKey, LineDate()));
    } else if (TQuery* row = Row()) {
        const bool staged = Mode("kcdb_modi");
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : QStringLiteral("db_sl")).AsFloat());
        tgpjjj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dj") : QStringLiteral("db_dj")).AsFloat());
        tgsj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dzl") : QStringLiteral("db_sj")).AsFloat());
    }
    const bool bySale = TransferPricedBySale();
    tgpjjj->setVisible(!bySale && Comm::ShowCostPrice);
    tgsj->setVisible(bySale);
    SetMoneyEditFormat(*tgpjjj);
    SetMoneyEditFormat(*tgsj);
    SetQtyEditFormat(*tsl);
    const bool color = IsTrueText(Comm::Param_cs_ys);
    colorCaption->setVisible(color);
    colorname->setVisible(color);
    tsl->setFocus();
}

bool TF_Kcdb_Sele::Validate()
{
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    if (tsl->Value() > gkc->text().toDouble()) {
        if (Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False"))
            return Refuse(tsl, QStringLiteral("调拨数量不能大于库存数量，重新输入！"));
        if (!AskYesNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"))) {
            tsl->setFocus();
            return false;
        }
    }
    return true;
}

void TF_Kcdb_Sele::Confirm()
{
    const double qty = tsl->Value();
    const double price = RoundTo(tgpjjj->Value(), Comm::PriceDecimals);
    const double sale = RoundTo(tgsj->Value(), Comm::PriceDecimals);
    const double total = LineAmount(qty, TransferPricedBySale() ? sale : price);
    const TDocumentKind& kind = TransferDocumentKind();
    if (Mode("kcdb_add")) {
        StageRow({{QStringLiteral("g_sn"), Comm::DialogValue},
                  {QStringLiteral("ts_sl"), qty},
                  {QStringLiteral("ts_dj"), price},
                  {QStringLiteral("ts_dzl"), sale},
                  {QStringLiteral("ts_zje"), total}});
        return;
    }
    TQuery& row = *Row();
    const qint64 id = row.FieldByName(QStringLiteral("id")).AsInteger();
    if (Mode("kcdb_modi")) {
        ExecSqlText(QStringLiteral("update jxc_tempspxf set ts_sl=?,ts_dj=?,ts_dzl=?,ts_zje=? where id=? and a_name=?"),
                    {qty, price, sale, total, id, Comm::OperatorName});
        return;
    }
    const TColumnValues values{{QStringLiteral("db_sl"), qty},
                               {QStringLiteral("db_dj"), price},
                               {QStringLiteral("db_sj"), sale},
                               {QStringLiteral("db_zje"), total}};
    if (Mode("kcdb")) {
        UpdateOwnLine(kind, id, values);
        F_Kcdb->openGridViewData(F_Kcdb->DocNo());
        F_Kcdb->EntryQuery().Locate(QStringLiteral("id"), {id});
        return;
    }
    const QString number = F_Kcdb->pendingTab->CurrentNumber();
    if (!UpdatePendingLine(kind, number, id, values))
        ShowMsg(QStringLiteral("单据") + number + QStringLiteral("已不是待审核单据，不能修改！"));
}
