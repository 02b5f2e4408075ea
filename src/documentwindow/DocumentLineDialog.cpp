#include "DocumentLineDialog.h"
#include "DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPendingTab.h"
#include "DocumentPicker.h"
#include "DocumentWindow.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/NumText.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include "datalayer/Transaction.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel* ValueLabel(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TDocumentLineDialog::TDocumentLineDialog(const TDocumentKind& k, std::function<TDocumentWindow&()> w, QWidget* parent)
    : TDialogForm(parent),
      kind(k),
      window(std::move(w))
{
    resize(640, 520);
    auto* col = new QVBoxLayout(this);
    col->addWidget(BuildGoodsBox());
    col->addWidget(BuildInputs());
    history = new TDataGrid(F_DataModule->Q(kind.historyQuery));
    history->setObjectName(QStringLiteral("cxGrid1"));
    history->SetColumns({Column(kind.date, QStringLiteral("供货日期"), 90),
                         Column(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130),
                         Column(kind.price, QStringLiteral("采购单价"), 80),
                         Column(kind.qty, QStringLiteral("数量"), 70),
                         Column(kind.amount, QStringLiteral("总金额"), 90)});
    col->addWidget(history, 1);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    Keys().SetEnterMovesFocus(true);
    connect(tgpjjj, &TCurrencyEdit::ValueChanged, this, [this] { RecomputeAmount(); });
    connect(tsl, &TCurrencyEdit::ValueChanged, this, [this] { RecomputeAmount(); });
    connect(tzje, &QLineEdit::textEdited, this, [this] { DerivePrice(); });
    connect(history, &TDataGrid::RowDoubleClicked, this, [this] {
        TQuery& h = history->Query();
        tgpjjj->SetValue(h.FieldByName(kind.price).AsFloat());
        tsl->SetValue(h.FieldByName(kind.qty).AsFloat());
    });
    tsl->installEventFilter(this);
    tsl->SetValue(1);
}

QWidget* TDocumentLineDialog::BuildGoodsBox()
{
    auto* box = new QGroupBox(QStringLiteral("商品信息"));
    auto* g = new QGridLayout(box);
    gsn = ValueLabel("gsn");
    gname = ValueLabel("gname");
    ggname = ValueLabel("ggname");
    dwname = ValueLabel("dwname");
    colorname = ValueLabel("colorname");
    colorCaption = new QLabel(QStringLiteral("颜色："));
    gbz = ValueLabel("gbz");
    gsccs = ValueLabel("gsccs");
    gkc = ValueLabel("gkc");
    g->addWidget(new QLabel(QStringLiteral("商品编号：")), 0, 0);
    g->addWidget(gsn, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("商品名称：")), 0, 2);
    g->addWidget(gname, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("规格型号：")), 1, 0);
    g->addWidget(ggname, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("单位：")), 1, 2);
    g->addWidget(dwname, 1, 3);
    g->addWidget(colorCaption, 2, 0);
    g->addWidget(colorname, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("当前库存：")), 2, 2);
    g->addWidget(gkc, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("生产厂商：")), 3, 0);
    g->addWidget(gsccs, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("备注：")), 3, 2);
    g->addWidget(gbz, 3, 3);
    return box;
}

QWidget* TDocumentLineDialog::BuildInputs()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    gscjj = ValueLabel("gscjj");
    tgpjjj = new TCurrencyEdit;
    tgpjjj->setObjectName(QStringLiteral("tgpjjj"));
    tgpjjj->SetMaxLength(9);
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    tzje = new TCurrencyEdit;
    tzje->setObjectName(QStringLiteral("tzje"));
    tzje->SetMaxLength(14);
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(60);
    GuardText(tnote);
    auto* lastCaption = new QLabel(QStringLiteral("上次进价："));
    auto* priceCaption = new QLabel(QStringLiteral("参考进价："));
    auto* amountCaption = new QLabel(QStringLiteral("总金额："));
    auto* noteCaption = new QLabel(QStringLiteral("备注："));
    g->addWidget(lastCaption, 0, 0);
    g->addWidget(gscjj, 0, 1);
    g->addWidget(priceCaption, 1, 0);
    g->addWidget(tgpjjj, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("数量：")), 1, 2);
    g->addWidget(tsl, 1, 3);
    g->addWidget(amountCaption, 2, 0);
    g->addWidget(tzje, 2, 1);
    g->addWidget(noteCaption, 2, 2);
    g->addWidget(tnote, 2, 3);
    costWidgets = {lastCaption, gscjj, priceCaption, tgpjjj, amountCaption, tzje};
    noteWidgets = {noteCaption, tnote};
    return box;
}

bool TDocumentLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tsl && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
        return true; // a quantity is never typed negative
    return TDialogForm::eventFilter(watched, event);
}

TDocumentLineDialog::TMode TDocumentLineDialog::Mode() const
{
    const QString suffix = Comm::EditMode.mid(kind.word.size());
    if (suffix == QLatin1String("_new"))
        return TMode::New;
    if (suffix == QLatin1String("_add"))
        return TMode::Add;
    if (suffix == QLatin1String("_modi"))
        return TMode::Staged;
    if (suffix == QLatin1String("_modish"))
        return TMode::Pending;
    return TMode::Entry;
}

TQuery* TDocumentLineDialog::Row() const
{
    switch (Mode()) {
    case TMode::Entry:
        return &window().EntryQuery();
    case TMode::Staged:
        return &F_DataModule->Q(QStringLiteral("Q_Tempspxf"));
    case TMode::Pending:
        return &window().pendingTab->Lines();
    case TMode::New:
    case TMode::Add:
        break;
    }
    return nullptr;
}

void TDocumentLineDialog::FormActivate()
{
    LineDialogLoading = QStringLiteral("1");
    QString partySn;
    if (Comm::DocContext == kind.word) {
        partySn = window().PartySn();
        LineWarehouseKey = window().WarehouseKey();
    } else if (Comm::DocContext == kind.PendingWord()) {
        TQuery& list = window().pendingTab->List();
        partySn = list.FieldByName(kind.party->sn).AsString();
        LineWarehouseKey = list.FieldByName(QStringLiteral("ck_sn")).AsString();
    }
    tzje->SetValue(0);
    LoadGoods(Comm::DialogValue);
    tnote->clear();
    OpenHistory(Comm::DialogValue, partySn);
    if (TQuery* row = Row()) {
        const bool staged = Mode() == TMode::Staged;
        tgpjjj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dj") : kind.price).AsFloat());
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : kind.qty).AsFloat());
        tnote->setText(row->FieldByName(QStringLiteral("t_ph")).AsString());
    }
    RecomputeAmount();
    tsl->setFocus();
    tsl->selectAll();
    LineDialogLoading = QStringLiteral("0");
    SetMoneyEditFormat(*tgpjjj);
    SetMoneyEditFormat(*tzje);
    SetQtyEditFormat(*tsl);
    SetMoneyColumnFormat(*history, kind.price);
    SetMoneyColumnFormat(*history, kind.amount);
    SetQtyColumnFormat(*history, kind.qty);
    for (QWidget* w : costWidgets)
        w->setVisible(*kind.showPrices);
    history->SetColumnVisible(kind.price, *kind.showPrices);
    history->SetColumnVisible(kind.amount, *kind.showPrices);
    for (QWidget* w : noteWidgets)
        w->setVisible(IsNotFalseText(Comm::Param_cs_possk));
    colorname->setVisible(IsTrueText(Comm::Param_cs_ys));
    colorCaption->setVisible(IsTrueText(Comm::Param_cs_ys));
}

void TDocumentLineDialog::LoadGoods(const QString& goodsSn)
{
    TQuery& g = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {goodsSn});
    const auto text
        = [&g](const char* f) { return g.IsEmpty() ? QString() : g.FieldByName(QLatin1String(f)).AsString(); };
    gsn->setText(text("g_sn"));
    gname->setText(text("g_name"));
    ggname->setText(text("gg_name"));
    dwname->setText(text("dw_name"));
    colorname->setText(text("color_name"));
    gbz->setText(text("g_bz"));
    gsccs->setText(text("g_sccs"));
    gscjj->setText(Comm::Param_cs_hbfh + text("g_scjj") + QStringLiteral("元"));
    g.Close();
    tgpjjj->SetValue(window().ProposedPrice(goodsSn));
    gkc->setText(GetStockQty(LineWarehouseKey, goodsSn));
}

void TDocumentLineDialog::OpenHistory(const QString& goodsSn, const QString& partySn)
{
    QString sql = QStringLiteral("select b.%1,a.* from %2 a,%3 b where b.%4=1 and a.gl_djh=b.gl_djh and a.g_sn=? ")
                      .arg(kind.date, kind.lines, kind.header, kind.status);
    QVariantList params{goodsSn};
    if (IsTrueText(Comm::Param_cs_employ)) {
        sql += QStringLiteral("and b.%1=? ").arg(kind.party->sn);
        params << partySn;
    }
    OpenQuery(history->Query(), sql + QStringLiteral("order by a.gl_djh desc,a.id desc limit 10"), params);
}

void TDocumentLineDialog::RecomputeAmount()
{
    const QSignalBlocker block(tzje);
    tzje->SetValue(LineAmount(tsl->Value(), tgpjjj->Value()));
}

void TDocumentLineDialog::DerivePrice()
{
    if (LineDialogLoading == QLatin1String("1") || tsl->Value() == 0)
        return;
    const double amount = tzje->Value();
    tgpjjj->SetValue(amount / tsl->Value());
    const QSignalBlocker block(tzje);
    tzje->SetValue(amount);
}

bool TDocumentLineDialog::Validate()
{
    if (tsl->Value() == 0)
        return Refuse(tsl, QStringLiteral("数量不能为0！"));
    return true;
}

void TDocumentLineDialog::Confirm()
{
    const double price = RoundTo(tgpjjj->Value(), Comm::PriceDecimals);
    const double amount = tzje->Value();
    const double qty = tsl->Value();
    const QString note = SafeSqlText(tnote->text().trimmed());
    TDocumentWindow& w = window();
    switch (Mode()) {
    case TMode::New: {
        TTransaction tx;
        const QString number = KeepNumberOwn(kind, w.DocNo(), w.DocDate());
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,%5) values (?,?,?,?,?,?,?)")
                        .arg(kind.lines, kind.price, kind.qty, kind.amount, kind.lineNote),
                    {number, price, qty, amount, Comm::DialogValue, Comm::OperatorName, note});
        tx.Commit();
        w.ShowNumber(number);
        break;
    }
    case TMode::Add:
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,t_ph) "
                                   "values (?,?,?,?,1,?,?)"),
                    {Comm::DialogValue, price, qty, amount, Comm::OperatorName, note});
        StagedChanged();
        break;
    case TMode::Staged:
        ExecSqlText(
            QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=?,t_ph=? where id=? and a_name=?"),
            {price, qty, amount, note, Row()->FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
        StagedChanged();
        break;
    case TMode::Entry:
        ExecSqlText(
            QStringLiteral("update %1 set %2=?,%3=?,%4=?,%5=? where id=? and a_name=?")
                .arg(kind.lines, kind.price, kind.qty, kind.amount, kind.lineNote),
            {price, qty, amount, note, Row()->FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
        Row()->Requery();
        break;
    case TMode::Pending: {
        TTransaction tx;
        ExecSqlText(
            QStringLiteral("update %1 set %2=?,%3=?,%4=?,%5=?,a_name=? where id=?")
                .arg(kind.lines, kind.price, kind.qty, kind.amount, kind.lineNote),
            {price, qty, amount, note, Comm::OperatorName, Row()->FieldByName(QStringLiteral("id")).AsInteger()});
        tx.Commit();
        Row()->Requery();
        w.updateCheckShdjYfje();
        break;
    }
    }
}

void TDocumentLineDialog::StagedChanged()
{
    if (auto* picker = qobject_cast<TDocumentPicker*>(&window().Picker()))
        picker->OpenStaged();
}

void TDocumentLineDialog::FormClose() { history->Query().Close(); }
