#include "StockLineDialog.h"
#include "StockDocumentWindow.h"
#include "StockPicker.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/NumText.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include "DocumentBook.h"
#include "StockDocumentBook.h"
#include "StockPendingTab.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QGridLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TStockLineDialog::TStockLineDialog(const TStockWindowKind& k, std::function<TStockDocumentWindow&()> w,
                                   QWidget* parent)
    : TDialogForm(parent),
      kind(k),
      window(std::move(w))
{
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
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(60);
    GuardText(tnote);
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
    if (!kind.book->lineNote.isEmpty()) {
        g->addWidget(new QLabel(QStringLiteral("备注：")), row, 0);
        g->addWidget(tnote, row++, 1);
    } else {
        tnote->hide();
    }
    col->addLayout(g);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
}

bool TStockLineDialog::Mode(const QString& suffix) const
{
    if (suffix == QLatin1String("pending"))
        return Comm::EditMode == kind.pendingLineMode;
    return Comm::EditMode == kind.LineWord() + suffix;
}

TQuery* TStockLineDialog::Row() const
{
    if (Mode(QString()))
        return &window().EntryQuery();
    if (Mode(QStringLiteral("pending")))
        return &window().pendingTab->Lines();
    if (Mode(QStringLiteral("_modi")))
        return &TStockPicker::StagedQuery();
    return nullptr;
}

QString TStockLineDialog::LineDate() const
{
    if (Comm::DocContext == kind.pendingContext)
        return window().pendingTab->List().FieldByName(kind.book->date).AsString().left(10);
    return window().DocDate();
}

TColumnValues TStockLineDialog::StagedValues(const TColumnValues& line) const
{
    TColumnValues staged;
    for (const auto& [column, value] : line)
        for (const auto& [lineColumn, stagedColumn] : kind.stagedColumns)
            if (lineColumn == column)
                staged.emplace_back(stagedColumn, value);
    return staged;
}

void TStockLineDialog::FormActivate()
{
    LineWarehouseKey = Comm::DocContext == kind.pendingContext
        ? window().pendingTab->List().FieldByName(kind.warehouses.front().column).AsString()
        : window().WarehouseKey();
    const QString goodsSn = LineGoods();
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
    TQuery* row = Row();
    const bool staged = Mode(QStringLiteral("_modi"));
    tnote->clear();
    if (row) {
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : kind.book->qty).AsFloat());
        if (!kind.book->lineNote.isEmpty())
            tnote->setText(row->FieldByName(staged ? QStringLiteral("t_ph") : kind.book->lineNote).AsString());
    }
    LoadPrices(goodsSn, row, staged);
    SetMoneyEditFormat(*tgpjjj);
    SetMoneyEditFormat(*tgsj);
    SetQtyEditFormat(*tsl);
    const bool color = IsTrueText(Comm::Param_cs_ys);
    colorCaption->setVisible(color);
    colorname->setVisible(color);
    tsl->setFocus();
}

bool TStockLineDialog::Validate()
{
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    if (tsl->Value() > gkc->text().toDouble()) {
        if (Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False"))
            return Refuse(tsl, kind.pickShortageRefusal);
        if (!AskYesNo(kind.pickShortageQuestion)) {
            tsl->setFocus();
            return false;
        }
    }
    return true;
}

QString TStockLineDialog::LineGoods() const { return Comm::DialogValue; }

QString TStockLineDialog::NoteText() const { return SafeSqlText(tnote->text().trimmed()); }

void TStockLineDialog::Confirm()
{
    const TColumnValues values = LineValues();
    if (Mode(QStringLiteral("_add"))) {
        TColumnValues row{{QStringLiteral("g_sn"), LineGoods()}};
        const TColumnValues staged = StagedValues(values);
        row.insert(row.end(), staged.begin(), staged.end());
        StageRow(row);
        return;
    }
    TQuery& row = *Row();
    const qint64 id = row.FieldByName(QStringLiteral("id")).AsInteger();
    if (Mode(QStringLiteral("_modi"))) {
        UpdateStagedRow(id, StagedValues(values));
        return;
    }
    TStockDocumentWindow& w = window();
    if (Mode(QString())) {
        UpdateOwnLine(*kind.book, id, values);
        w.openGridViewData(w.DocNo());
        w.EntryQuery().Locate(QStringLiteral("id"), {id});
        return;
    }
    if (!UpdatePendingLine(*kind.book, w.pendingTab->CurrentNumber(), id, values))
        ShowMsg(kApprovedMeanwhile);
}
