#include "StockLineDialog.h"
#include "LinePicture.h"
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

TStockLineDialog::TStockLineDialog(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> w,
                                   QWidget* parent)
    : TDialogForm(parent),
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
    int row = 0;
    for (const auto& [caption, widget] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"商品编号：", gsn}, {"商品名称：", gname}, {"规格型号：", ggname}, {"单位：", dwname},
             {"生产厂商：", gsccs}, {nullptr, colorname}, {"备注：", gbz}, {"当前库存：", gkc}}) {
        g->addWidget(caption ? new QLabel(QString::fromUtf8(caption)) : colorCaption, row, 0);
        g->addWidget(widget, row++, 1);
    }
    qtyCaption = new QLabel(QStringLiteral("数量："));
    priceCaption = new QLabel(QStringLiteral("单价："));
    g->addWidget(qtyCaption, row, 0);
    g->addWidget(tsl, row++, 1);
    g->addWidget(priceCaption, row, 0);
    auto* prices = new QVBoxLayout;
    prices->addWidget(tgpjjj);
    prices->addWidget(tgsj);
    g->addLayout(prices, row++, 1);
    if (!kind.book->lineNote.isEmpty()) {
        tnote = new QLineEdit;
        tnote->setObjectName(QStringLiteral("tnote"));
        tnote->setMaxLength(64);
        GuardText(tnote);
        g->addWidget(new QLabel(QStringLiteral("备注：")), row, 0);
        g->addWidget(tnote, row++, 1);
    }
    col->addLayout(g);
    QHBoxLayout* buttons = AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    if (kind.linePicture)
        AddPictureButton(*this, buttons, gsn);
}

const TStockWindowKind& TStockLineDialog::Kind() const { return window().ContextKind(); }

bool TStockLineDialog::Mode(const QString& suffix) const
{
    if (suffix == QLatin1String("pending"))
        return Comm::EditMode == Kind().pendingLineMode;
    return Comm::EditMode == Kind().LineWord() + suffix;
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
    if (Comm::DocContext == Kind().pendingContext)
        return window().pendingTab->List().FieldByName(QStringLiteral("rq")).AsString().left(10);
    return window().DocDate();
}

TColumnValues TStockLineDialog::StagedValues(const TColumnValues& line) const
{
    TColumnValues staged;
    for (const auto& [column, value] : line)
        for (const auto& [lineColumn, stagedColumn] : Kind().stagedColumns)
            if (lineColumn == column)
                staged.emplace_back(stagedColumn, value);
    return staged;
}

void TStockLineDialog::FormActivate()
{
    if (!Kind().lineCaption.isEmpty())
        setWindowTitle(Kind().lineCaption);
    LineWarehouseKey = Comm::DocContext == Kind().pendingContext
        ? window().pendingTab->List().FieldByName(Kind().warehouses.front().column).AsString()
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
    if (row)
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : QStringLiteral("sl")).AsFloat());
    if (tnote)
        tnote->setText(row ? row->FieldByName(staged ? QStringLiteral("ts_note") : QStringLiteral("dnote")).AsString()
                           : QString());
    LoadPrices(goodsSn, row, staged);
    priceCaption->setVisible(!tgpjjj->isHidden() || !tgsj->isHidden());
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
    if (tsl->Value() == 0)
        return Refuse(tsl, Kind().zeroQtyRefusal);
    if (tsl->Value() < 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    if (!Kind().pickShortageQuestion.isEmpty() && tsl->Value() > gkc->text().toDouble()) {
        if (Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False"))
            return Refuse(tsl, Kind().pickShortageRefusal);
        if (!AskYesNo(Kind().pickShortageQuestion)) {
            tsl->setFocus();
            return false;
        }
    }
    return true;
}

TColumnValues TStockLineDialog::ValuesWithNote(bool staged) const
{
    TColumnValues values = LineValues();
    if (tnote) {
        const QString note = tnote->text().trimmed();
        values.emplace_back(Kind().book->lineNote, staged ? note : SafeNameText(note));
    }
    return values;
}

QString TStockLineDialog::LineGoods() const { return Comm::DialogValue; }

void TStockLineDialog::Confirm()
{
    const bool staged = Mode(QStringLiteral("_add")) || Mode(QStringLiteral("_modi"));
    const TColumnValues values = ValuesWithNote(staged);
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
        UpdateOwnLine(*Kind().book, id, values);
        w.openGridViewData(w.DocNo());
        w.EntryQuery().Locate(QStringLiteral("id"), {id});
        return;
    }
    if (!UpdatePendingLine(*Kind().book, w.pendingTab->CurrentNumber(), id, values))
        ShowMsg(kApprovedMeanwhile);
}
