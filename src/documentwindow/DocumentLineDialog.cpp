/*
 * Edits one goods line of a document and writes it to the open document, to the picker's staging
 * table or to a pending document, as Mode() decides. FormActivate fills the fields from the goods,
 * the history and any existing row. After that, price, quantity and rate drive the total through
 * RecomputeAmount, while a typed total goes back into price or rate through DerivePrice. Confirm
 * stores the result. Comm::DialogValue names the goods at opening and again in Confirm, so it must
 * not change in between.
 */
#include "DocumentLineDialog.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPendingTab.h"
#include "DocumentPicker.h"
#include "DocumentWindow.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kValueWidth = 120;

} // namespace

// The kind is held by reference and must outlive the dialog. The window comes through a getter
// called at each use, so it need not exist yet when the dialog is built.
TDocumentLineDialog::TDocumentLineDialog(const TDocumentKind& k, std::function<TDocumentWindow&()> w, QWidget* parent)
    : TLineDialog(kValueWidth, parent),
      kind(k),
      window(std::move(w))
{
    resize(640, 520);
    auto* col = new QVBoxLayout(this);
    col->addWidget(BuildGoodsBox());
    col->addWidget(BuildInputs());
    history = new TDataGrid(F_DataModule->Q(kind.historyQuery));
    history->setObjectName(QStringLiteral("cxGrid1"));
    const TDocumentKind& h = HistoryKind();
    history->SetColumns({Column(h.date, h.HasSaleLines() ? QStringLiteral("销售日期") : QStringLiteral("供货日期"), 90),
                         Column(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130),
                         Column(h.price, h.HasSaleLines() ? QStringLiteral("销售单价") : QStringLiteral("采购单价"), 80),
                         Column(h.qty, QStringLiteral("数量"), 70),
                         Column(h.amount, QStringLiteral("总金额"), 90)});
    col->addWidget(history, 1);
    AddLineButtons(col, kind.Sells());
    Keys().SetEnterMovesFocus(true);
    connect(tgpjjj, &TCurrencyEdit::ValueChanged, this, [this] { RecomputeAmount(); });
    connect(tsl, &TCurrencyEdit::ValueChanged, this, [this] { RecomputeAmount(); });
    // The amount's own changes are made with its signals blocked: this is typing.
    connect(tzje, &TCurrencyEdit::ValueChanged, this, [this] { DerivePrice(); });
    connect(history, &TDataGrid::RowDoubleClicked, this, [this] { TakeHistoryRow(); });
    tsl->installEventFilter(this);
    tsl->SetValue(1);
}

QWidget* TDocumentLineDialog::BuildGoodsBox()
{
    auto* box = new QGroupBox(QStringLiteral("商品信息"));
    auto* g = new QGridLayout(box);
    // Two fields a row.
    const QList<QLabel*> fields{gsn, gname, ggname, dwname, colorname, gkc, gsccs, gbz};
    // Row is i / 2 and column 0 or 2, so gkc at index 5 lands in row 2, column 2.
    for (int i = 0; i < fields.size(); ++i)
        PlaceGoodsField(g, fields[i], i / 2, i % 2 * 2);
    return box;
}

QWidget* TDocumentLineDialog::BuildInputs()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    gscjj = ValueLabel("gscjj", kValueWidth);
    tzje = Named<TCurrencyEdit>("tzje");
    tzje->SetMaxLength(14);
    tnote = Named<QLineEdit>("tnote");
    tnote->setMaxLength(60);
    GuardText(tnote);
    auto* lastCaption = new QLabel(QStringLiteral("上次进价："));
    auto* priceCaption = new QLabel(kind.linePriceCaption);
    auto* amountCaption = new QLabel(kind.lineAmountCaption);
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
    if (kind.HasSaleLines()) {
        lastCaption->setText(QStringLiteral("预设售价："));
        BuildSellingInputs(g);
    }
    return box;
}

// Runs only for kinds with sale lines. Elsewhere tdzl, lzhj, tcbj and btnSpsj stay null, so code
// using them tests HasSaleLines, Sells or the pointer first.
void TDocumentLineDialog::BuildSellingInputs(QGridLayout* g)
{
    btnSpsj = new QPushButton(QStringLiteral("…"));
    btnSpsj->setObjectName(QStringLiteral("btnSpsj"));
    btnSpsj->setFixedWidth(34);
    tdzl = Named<TCurrencyEdit>("tdzl");
    tdzl->SetMaxLength(6);
    tdzl->SetDecimals(4);
    lzhj = ValueLabel("lzhj", kValueWidth);
    tcbj = Named<TCurrencyEdit>("tcbj");
    tcbj->SetMaxLength(9);
    auto* rateCaption = new QLabel(QStringLiteral("打折率："));
    auto* hint = new QLabel(QStringLiteral("1为不打折,0.8为打8折"));
    auto* netCaption = new QLabel(QStringLiteral("折后单价："));
    auto* costCaption = new QLabel(QStringLiteral("成本价："));
    g->removeWidget(tgpjjj);
    auto* priceRow = new QHBoxLayout;
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(tgpjjj, 1);
    priceRow->addWidget(btnSpsj);
    g->addLayout(priceRow, 1, 1);
    g->addWidget(rateCaption, 3, 0);
    g->addWidget(tdzl, 3, 1);
    g->addWidget(hint, 3, 2, 1, 2);
    g->addWidget(netCaption, 4, 0);
    g->addWidget(lzhj, 4, 1);
    g->addWidget(costCaption, 4, 2);
    g->addWidget(tcbj, 4, 3);
    discountWidgets = {rateCaption, tdzl, hint, netCaption, lzhj};
    costEditWidgets = {costCaption, tcbj};
    costWidgets << btnSpsj;
    connect(btnSpsj, &QPushButton::clicked, this, [this] {
        tgpjjj->setFocus();
        PickPrice();
    });
    // A rate of 0 is passed over, so a field that is 0 for a moment while being retyped does not
    // bring the total down to 0.
    connect(tdzl, &TCurrencyEdit::ValueChanged, this, [this] {
        if (tdzl->Value() != 0)
            RecomputeAmount();
    });
}

bool TDocumentLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tsl && !kind.negativeLines && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
        return true; // not even typed where the kind refuses it
    return TLineDialog::eventFilter(watched, event);
}

TDocumentLineDialog::TLineMode TDocumentLineDialog::Mode() const
{
    return ModeOf(kind.word, kind.word + QStringLiteral("_modish"));
}

// Returns the query standing on its current record, so the list behind the dialog must stay on the
// line until Confirm has run. For nullptr FormActivate keeps the proposed values.
TQuery* TDocumentLineDialog::Row() const
{
    switch (Mode()) {
    case TLineMode::Entry:
        return &window().EntryQuery();
    case TLineMode::Staged:
        return &F_DataModule->Q(QStringLiteral("Q_Tempspxf"));
    case TLineMode::Pending:
        return &window().pendingTab->Lines();
    case TLineMode::New:
    case TLineMode::Add:
        break;
    }
    return nullptr;
}

// Works in a fixed order: warehouse and party, goods and proposals, the stored figures of an
// existing row over them, then total, formats and visibility. The warehouse comes first because
// LineCost looks the cost up by it.
void TDocumentLineDialog::FormActivate()
{
    // While this is 1 DerivePrice returns at once; otherwise resetting the total to 0 below would
    // rewrite the price or the rate.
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
    // The same flag decides below whether a stored cost is loaded and whether the cost field is
    // shown, so what is hidden is also not taken from the old line.
    const bool costEditable = kind.Sells() && !gift && IsTrueText(Comm::Param_cs_cs002) && Comm::CanEditSaleCost;
    if (kind.HasSaleLines()) {
        // A new sales line proposes one, not the quantity of the line before.
        tsl->SetValue(1);
        tdzl->SetValue(1);
        tcbj->SetValue(LineCost());
    }
    if (TQuery* row = Row()) {
        const bool staged = Mode() == TLineMode::Staged;
        tgpjjj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_dj") : kind.price).AsFloat());
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : kind.qty).AsFloat());
        tnote->setText(row->FieldByName(QStringLiteral("t_ph")).AsString());
        if (kind.HasSaleLines()) {
            // A return line copied from a discounted sale keeps its rate (none stored: full price).
            const double rate = row->FieldByName(staged ? QStringLiteral("ts_dzl") : kind.rate).AsFloat();
            // A stored 0 turns into 1 only where the kind does not sell. A selling kind shows the
            // 0, and SellingChecks refuses it.
            tdzl->SetValue(rate != 0 || kind.Sells() ? rate : 1);
            // Without the right to edit it, a changed line takes today's cost.
            if (kind.Sells() && costEditable)
                tcbj->SetValue(row->FieldByName(staged ? QStringLiteral("ts_cbj") : kind.unitCost).AsFloat());
        }
    }
    RecomputeAmount();
    tsl->setFocus();
    tsl->selectAll();
    LineDialogLoading = QStringLiteral("0");
    ApplyLineFormats();
    SetMoneyEditFormat(*tzje);
    SetMoneyColumnFormat(*history, HistoryKind().price);
    SetMoneyColumnFormat(*history, HistoryKind().amount);
    SetQtyColumnFormat(*history, HistoryKind().qty);
    for (QWidget* w : costWidgets)
        w->setVisible(*kind.showPrices && !gift);
    // Hiding the rate does not reset it: tdzl still counts in RecomputeAmount and, gifts aside, is
    // still written by Confirm.
    for (QWidget* w : discountWidgets)
        w->setVisible(kind.Sells() && *kind.showPrices && !gift && IsTrueText(Comm::Param_cs_jhzk));
    for (QWidget* w : costEditWidgets)
        w->setVisible(costEditable);
    if (kind.HasSaleLines()) {
        const bool priceEditable = IsTrueText(Comm::Param_cs_xgdj);
        tgpjjj->setEnabled(priceEditable);
        btnSpsj->setEnabled(priceEditable);
    }
    history->SetColumnVisible(HistoryKind().price, *kind.showPrices);
    history->SetColumnVisible(HistoryKind().amount, *kind.showPrices);
    for (QWidget* w : noteWidgets)
        w->setVisible(IsNotFalseText(Comm::Param_cs_possk));
}

// ShowGoods hands over the goods' query, from which the preset price is taken: g_sj for sale
// lines, g_scjj otherwise, blank for unknown goods. The price field is filled separately with the
// window's proposal.
void TDocumentLineDialog::LoadGoods(const QString& goodsSn)
{
    ShowGoods(goodsSn, [this](TQuery& g) {
        const QString preset = g.IsEmpty() ? QString() : g.FieldByName(kind.HasSaleLines() ? QStringLiteral("g_sj")
                                                                                         : QStringLiteral("g_scjj"))
                                                             .AsString();
        gscjj->setText(Comm::Param_cs_hbfh + preset + QStringLiteral("元"));
    });
    tgpjjj->SetValue(window().ProposedPrice(goodsSn));
}

// Lists earlier lines of the goods from documents whose status is 1, highest number first. Names
// from the kind go into the text, while goods and party are bound, so each added condition must
// append its value in the same order.
void TDocumentLineDialog::OpenHistory(const QString& goodsSn, const QString& partySn)
{
    const TDocumentKind& h = HistoryKind();
    QString sql = QStringLiteral("select b.%1,a.* from %2 a,%3 b where b.%4=1 and a.gl_djh=b.gl_djh and a.g_sn=? ")
                      .arg(h.date, h.lines, h.header, h.status);
    QVariantList params{goodsSn};
    // The sales history follows the customer switch, the purchase history the supplier one.
    if (IsNotFalseText(h.HasSaleLines() ? Comm::Param_cs_activate : Comm::Param_cs_employ)) {
        sql += QStringLiteral("and b.%1=? ").arg(h.party->sn);
        params << partySn;
    }
    const int rows = kind.Sells() ? 20 : 10;
    OpenQuery(history->Query(), sql + QStringLiteral("order by a.gl_djh desc,a.id desc limit %1").arg(rows), params);
}

void TDocumentLineDialog::TakeHistoryRow()
{
    TQuery& row = history->Query();
    if (row.IsEmpty())
        return;
    if (kind.HasSaleLines()) {
        // A sales line takes the price only, and the typed total no longer
        // rewrites price or rate until the next opening.
        LineDialogLoading = QStringLiteral("1");
        tgpjjj->SetValue(row.FieldByName(HistoryKind().price).AsFloat());
        return;
    }
    tgpjjj->SetValue(row.FieldByName(HistoryKind().price).AsFloat());
    tsl->SetValue(row.FieldByName(HistoryKind().qty).AsFloat());
}

// The total is quantity × price × rate: 3 at 10 with rate 0.8 shows a net price of 8 and a total
// of 24. tzje is silenced meanwhile, since its signal would start DerivePrice and rewrite the
// price just entered.
void TDocumentLineDialog::RecomputeAmount()
{
    const QSignalBlocker block(tzje);
    const double rate = kind.HasSaleLines() ? tdzl->Value() : 1;
    if (kind.HasSaleLines())
        lzhj->setText(QString::number(tgpjjj->Value() * rate));
    tzje->SetValue(LineAmount(tsl->Value(), tgpjjj->Value() * rate));
}

QString TDocumentLineDialog::ContextDate() const
{
    if (Comm::DocContext == kind.PendingWord())
        return window().pendingTab->List().FieldByName(kind.date).AsString().left(10);
    return window().DocDate().left(10);
}

// Depends on the gsn label and LineWarehouseKey, both set up by FormActivate. A kind without a
// costPrice function costs 0.
double TDocumentLineDialog::LineCost() const
{
    return kind.costPrice ? kind.costPrice(gsn->text(), LineWarehouseKey, ContextDate()) : 0;
}

void TDocumentLineDialog::DerivePrice()
{
    if (LineDialogLoading == QLatin1String("1") || tsl->Value() == 0)
        return;
    const double amount = tzje->Value();
    if (kind.Sells() && IsTrueText(Comm::Param_cs_jhzk)) {
        if (tgpjjj->Value() != 0)
            tdzl->SetValue(amount / (tgpjjj->Value() * tsl->Value()));
    } else {
        const double rate = kind.HasSaleLines() && tdzl->Value() != 0 ? tdzl->Value() : 1;
        tgpjjj->SetValue(amount / (tsl->Value() * rate));
    }
    // Setting price or rate runs RecomputeAmount, which may write back a rounded total: 100 for 3
    // gives 33.33 at two decimals and then 99.99. The typed amount is put back, silently so as not
    // to start over.
    const QSignalBlocker block(tzje);
    tzje->SetValue(amount);
}

// The range check skips the fields a kind does not have. Gifts are told apart before selling
// kinds, because price and rate do not matter for them. What remains splits by whether the kind
// takes stock. Refuse supplies the false that stops the line.
bool TDocumentLineDialog::Validate()
{
    // A figure derived from the others (an amount after a discount, a price
    // from an amount) may leave the books' range even when each typed one fits.
    for (TCurrencyEdit* field : {tsl, tgpjjj, tzje, tdzl, tcbj})
        if (field && !FitsBooks(field->Value()))
            return Refuse(field, QStringLiteral("数值超出允许范围，重新输入！"));
    if (gift)
        return GiftChecks();
    if (kind.Sells())
        return SellingChecks();
    if (!kind.TakesStock()) {
        if (tsl->Value() == 0)
            return Refuse(tsl, QStringLiteral("数量不能为0！"));
        return kind.negativeLines || tsl->Value() > 0 || Refuse(tsl, QStringLiteral("数量不能为负数！"));
    }
    if (tsl->Value() <= 0)
        return Refuse(tsl, kind.stockOut.qtyRefusal);
    // The quantity against the stock of the document's warehouse shown in the dialog.
    return StockSuffices(kind.stockOut.lineRefuse, kind.stockOut.lineAsk);
}

// Plain refusals stand before the checks that may ask, so the operator is questioned only about an
// otherwise acceptable line. The last one compares discounted price and cost: 10 at 0.8 asks
// against 8.50 but not against 8.00.
bool TDocumentLineDialog::SellingChecks()
{
    const double rate = tdzl->Value();
    if (rate <= 0)
        return Refuse(tdzl, QStringLiteral("打折率错误，重新输入！"));
    if (tsl->Value() == 0)
        return Refuse(tsl, QStringLiteral("数量不能为0，重新输入！"));
    // An empty parameter means no lower limit. With 0.7 a rate of 0.65 is refused and 0.7 itself
    // passes.
    if (!Comm::Param_cs_zdzk.isEmpty() && rate < Comm::Param_cs_zdzk.toDouble())
        return Refuse(tdzl, QStringLiteral("商品的最低折扣为：“") + Comm::Param_cs_zdzk
                                + QStringLiteral("”，\r\n\r\n打折率不能低于最低折扣！"));
    if (!StockSuffices(kind.stockOut.lineRefuse, kind.stockOut.lineAsk))
        return false;
    // Compared in cents whatever the price decimals are.
    if (RoundTo(tgpjjj->Value() * rate, 2) < RoundTo(tcbj->Value(), 2)
        && !AskYesNo(QStringLiteral("打折后售价小于进价，继续销售吗?")))
        return false;
    return true;
}

// Stock is read from the gkc label, so the figure compared is the one on screen; text that is no
// number counts as 0. A yes lets the stock go negative.
bool TDocumentLineDialog::GiftChecks()
{
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("数量不能为0或负数，重新输入！"));
    return tsl->Value() <= gkc->text().toDouble()
        || AskYesNo(QStringLiteral("库存数量小于赠送数量，赠送后将产生负库存，继续赠送吗?"));
}

// Collects the figures in v, then writes them as the mode requires. The SQL binds by position, so
// a column added to sets or staged needs its counterpart in the other and in values at the same
// place.
void TDocumentLineDialog::Confirm()
{
    TLineValues v;
    v.goodsSn = Comm::DialogValue;
    // Only the price is rounded here. The total is taken as displayed instead of being recomputed,
    // so a typed 100 for 3 stays 100 although 3 × 33.33 is 99.99.
    v.price = gift ? 0 : RoundTo(tgpjjj->Value(), Comm::PriceDecimals);
    v.amount = gift ? 0 : tzje->Value();
    v.qty = tsl->Value();
    v.note = SafeSqlText(tnote->text().trimmed());
    if (kind.HasSaleLines()) {
        // A sales return's line is at full price and costs what the goods cost in its warehouse.
        const bool selling = kind.Sells() && !gift;
        v.rate = gift ? 1 : tdzl->Value();
        v.cost = selling ? tcbj->Value() : LineCost();
        v.gift = gift ? QStringLiteral("(赠品)") : QString();
    }
    TDocumentWindow& w = window();
    // The columns every mode writes; the selling ones only where the kind has them.
    QStringList sets{kind.price, kind.qty, kind.amount, kind.lineNote};
    QVariantList values{v.price, v.qty, v.amount, v.note};
    QStringList staged{QStringLiteral("ts_dj"), QStringLiteral("ts_sl"), QStringLiteral("ts_zje"), QStringLiteral("t_ph")};
    if (kind.HasSaleLines()) {
        sets << kind.rate << kind.unitCost << kind.lineCost;
        staged << QStringLiteral("ts_dzl") << QStringLiteral("ts_cbj") << QStringLiteral("ts_zcb");
        values << v.rate << v.cost << LineAmount(v.qty, v.cost);
    }
    if (!kind.giftMark.isEmpty()) {
        sets << kind.giftMark;
        staged << QStringLiteral("t_zp");
        values << v.gift;
    }
    // Makes the SET list: a,b becomes a=?,b=?. A copy is used because replaceInStrings changes the
    // list it is called on.
    const auto assignments = [](const QStringList& columns) {
        return QStringList(columns).replaceInStrings(QRegularExpression(QStringLiteral("$")), QStringLiteral("=?"))
            .join(QLatin1Char(','));
    };
    switch (Mode()) {
    // KeepNumberOwn may settle on another number than the window shows, so the line is stored
    // under its result and the window learns it only after the commit.
    case TLineMode::New: {
        TTransaction tx;
        v.number = KeepNumberOwn(kind, w.DocNo(), w.DocDate());
        InsertLine(kind, v);
        tx.Commit();
        w.ShowNumber(v.number);
        break;
    }
    // Kinds without sale lines have no ts_dzl in their list yet, so it is added with a rate of 1;
    // for the others it would be named twice.
    case TLineMode::Add:
        if (!kind.HasSaleLines()) {
            staged << QStringLiteral("ts_dzl");
            values << 1;
        }
        ExecSqlText(QStringLiteral("insert into jxc_tempspxf (g_sn,a_name,a_seat,%1) values (?,?,seat(),%2)")
                        .arg(staged.join(QLatin1Char(',')),
                             QStringList(staged.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    QVariantList{v.goodsSn, Comm::OperatorName} + values);
        StagedChanged();
        break;
    case TLineMode::Staged:
        ExecSqlText(QStringLiteral("update jxc_tempspxf set %1 where id=? and %2").arg(assignments(staged), OwnRow()),
                    values + QVariantList{Row()->FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
        StagedChanged();
        break;
    case TLineMode::Entry:
        ExecSqlText(QStringLiteral("update %1 set %2 where id=? and %3").arg(kind.lines, assignments(sets), OwnRow()),
                    values + QVariantList{Row()->FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
        Row()->Requery();
        break;
    // The pending check and the update share one transaction, so a document found approved is left
    // unchanged. The line may belong to another operator, so it is matched by id and number
    // instead of OwnRow(), and a_name passes to the present one.
    case TLineMode::Pending: {
        const QString number = Row()->FieldByName(QStringLiteral("gl_djh")).AsString();
        bool written = false;
        {
            TTransaction tx;
            if (StillPending(kind, number)) {
                ExecSqlText(QStringLiteral("update %1 set %2,a_name=? where id=? and gl_djh=?")
                                .arg(kind.lines, assignments(sets)),
                            values
                                + QVariantList{Comm::OperatorName, Row()->FieldByName(QStringLiteral("id")).AsInteger(),
                                               number});
                tx.Commit();
                written = true;
            }
        }
        // Shown after the transaction's scope has closed, so none stays open while the message
        // waits for the operator.
        if (!written) {
            ShowMsg(kApprovedMeanwhile);
            w.pendingTab->Search();
            break;
        }
        Row()->Requery();
        w.updateCheckShdjYfje();
        break;
    }
    }
}

// The cast gives null for a picker of another type, and then there is no staged list to refresh.
void TDocumentLineDialog::StagedChanged()
{
    if (auto* picker = qobject_cast<TDocumentPicker*>(&window().Picker()))
        picker->OpenStaged();
}

void TDocumentLineDialog::FormClose() { history->Query().Close(); }
