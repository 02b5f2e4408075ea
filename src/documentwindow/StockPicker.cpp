/*
 * Lets the operator find goods of one warehouse, stage them with quantity and price, and move the
 * staged rows into a document together. Goods come from jxc_goods joined with the stock table
 * jxc_kcsp; a listed pick passes the refusal and shortage checks of AddGoods before it becomes a
 * staged row, and MoveStaged hands the rows to the entered or the pending document.
 * Comm::DocContext decides which of the two it is. FormActivate has to run before the lists are
 * opened, because it sets the warehouse they are read for.
 */
#include "StockPicker.h"
#include "StockDocumentWindow.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "documents/StockDocumentBook.h"
#include "StockPendingTab.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

// Only the exact texts 0 and False refuse negative stock; any other value, an empty one included,
// permits it.
bool NegativeStockRefused()
{
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

// A kind's own set replaces these columns whole; nothing is merged.
QList<TGridColumn> GoodsColumns(const TStockWindowKind& kind)
{
    if (!kind.grids.pickerGoods.isEmpty())
        return kind.grids.pickerGoods;
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80, QStringLiteral("商品数：")),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 130),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 45),
            Column(QStringLiteral("kc_cbj"), QStringLiteral("单价"), 60),
            Column(QStringLiteral("g_jj"), QStringLiteral("单价"), 60),
            Column(QStringLiteral("g_sj"), QStringLiteral("售价"), 60),
            Column(QStringLiteral("kc_sl"), QStringLiteral("库存量"), 60)};
}

} // namespace

// The kind passed here fixes the grids, hints and pick options for the picker's life. Caption and
// search prompt are refreshed in FormActivate, and the rules for picking are read through Kind()
// at the time of use.
TStockPicker::TStockPicker(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> w, QWidget* parent)
    : TGoodsPicker({QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"), QStringLiteral("g_sptm"),
                    QStringLiteral("gg_name")},
                   {.defaultQuantity = kind.defaultQuantity, .several = kind.pickSeveral}, parent),
      window(std::move(w))
{
    setWindowTitle(kind.pickerCaption);
    resize(1000, 640);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    searchBar = bar;
    searchLabel = new QLabel;
    NewSearchEdit();
    bar->addWidget(searchLabel);
    bar->addWidget(tkey, 1);
    AddDefaultQuantity(bar);
    btnSele = AddButton(bar, "btnSele", QStringLiteral("加入所选商品"));
    col->addLayout(bar);
    AddInstructions(col, kind.pickerHints);
    auto* split = new QSplitter;
    split->addWidget(BuildGoodsBox(kind));
    split->addWidget(BuildStagedBox(kind));
    // The two sizes add up to the 1000 pixels of the window's width set above, giving the goods
    // side slightly more room.
    split->setSizes({524, 476});
    col->addWidget(split, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    AddConfirmButtons(row);
    col->addLayout(row);

    connect(tkey, &QLineEdit::returnPressed, this, [this] { Search(); });
    SearchWhileTyping();
    connect(btnSele, &QPushButton::clicked, this, [this] { Pick(); });
    BindPickerKeys();
}

QWidget* TStockPicker::BuildGoodsBox(const TStockWindowKind& kind)
{
    BuildGoodsTabs(Q("Q_DbGoods1"), "cxGrid", Q("Q_DbGoods2"))->setSizes({160, 360});
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->SetColumns(GoodsColumns(kind));
    // Only for the default columns, since a kind's own set need not contain kc_sl.
    if (kind.grids.pickerGoods.isEmpty())
        cxGridGoods2View->SetColumnCaption(QStringLiteral("kc_sl"), QStringLiteral("库存数"));
    AddGoodsMenu();
    ConnectGoodsGrids();
    // The class is a condition of the query, so choosing another one has to open the list again.
    connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] { LoadList(); });
    return cxPage;
}

QWidget* TStockPicker::BuildStagedBox(const TStockWindowKind& kind)
{
    auto* box = new QGroupBox(QStringLiteral("所选商品"));
    auto* c = new QVBoxLayout(box);
    cxGrid1View = NamedGrid(Staged(), "cxGrid1");
    cxGrid1View->SetColumns(!kind.grids.pickerStaged.isEmpty()
                                ? kind.grids.pickerStaged
                                : QList<TGridColumn>{CountColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 110,
                                                                 QStringLiteral("商品数:")),
                                                     Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
                                                     Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70),
                                                     Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 45),
                                                     Column(QStringLiteral("ts_dj"), QStringLiteral("单价"), 60),
                                                     Column(QStringLiteral("ts_dzl"), QStringLiteral("售价"), 60),
                                                     SumColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 60)});
    c->addWidget(cxGrid1View, 1);
    auto* row = new QHBoxLayout;
    AddStagedButtons(row);
    row->addStretch();
    c->addLayout(row);
    AddStagedMenu();
    return box;
}

TQuery& TStockPicker::StagedQuery() { return Q("Q_Spxf"); }
// Compares with the context of the kind entered in the window, whereas Kind() gives the kind of
// the document being picked for.
bool TStockPicker::Pending() const { return Comm::DocContext == Window().Kind().pendingContext; }
const TStockWindowKind& TStockPicker::Kind() const { return Window().ContextKind(); }

// A pending document keeps its own date, not the entry tab's. Only the first ten characters are
// used: 2024-05-01 08:30:00 would give 2024-05-01.
QString TStockPicker::PickerDate() const
{
    if (Pending())
        return Window().pendingTab->List().FieldByName(QStringLiteral("rq")).AsString().left(10);
    return Window().DocDate();
}

void TStockPicker::FormActivate()
{
    setWindowTitle(Kind().pickerCaption);
    searchLabel->setText(SearchPrompt());
    ShortageAnswer.clear();
    // Needed before any list is opened, as OpenList binds this key. For a pending document it
    // comes from the first warehouse column of its header, otherwise from the window's combo.
    PickerWarehouseKey = Pending()
        ? Window().pendingTab->List().FieldByName(Kind().warehouses.front().column).AsString()
        : Window().WarehouseKey();
    StartPicking();
    ApplyColumns();
}

void TStockPicker::ApplyColumns()
{
    // The flag is shared: the pending tab reads it for its own colour column. Deriving it again on
    // each activation lets a changed setting take effect the next time the picker opens.
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    // A kind listing something else than goods in stock has its own columns.
    const auto format = [](TDataGrid& g, std::initializer_list<const char*> fields,
                           void (*apply)(TDataGrid&, const QString&)) {
        for (const char* field : fields)
            if (g.ColumnIndex(QLatin1String(field)) >= 0)
                apply(g, QLatin1String(field));
    };
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
        format(*g, {"kc_cbj", "g_jj", "g_sj"}, SetMoneyColumnFormat);
        format(*g, {"kc_sl"}, SetQtyColumnFormat);
    }
    if (cxGrid1View->ColumnIndex(QStringLiteral("color_name")) >= 0)
        cxGrid1View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    format(*cxGrid1View, {"ts_dj", "ts_dzl", "ts_zje"}, SetMoneyColumnFormat);
    format(*cxGrid1View, {"ts_zje"}, SetMoneySummaryFormat);
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_sl"));
    ShowPriceColumns();
}

// Covers the cost columns of all three grids, each where present: kc_cbj among the goods, ts_dj
// and ts_zje among the staged rows. The selling prices g_sj and ts_dzl are not touched.
void TStockPicker::ShowPriceColumns()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View, cxGrid1View})
        for (const char* cost : {"kc_cbj", "ts_dj", "ts_zje"})
            if (g->ColumnIndex(QLatin1String(cost)) >= 0)
                g->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
}

// Page 1 lists by class; on any other page the class key stays empty and is not used. Search runs
// after each opening because the rows it last worked on have been replaced.
void TStockPicker::LoadList()
{
    const bool byClass = cxPage->currentIndex() == 1;
    OpenList(Goods(), byClass ? ClassKey() : QString(), byClass,
             SortOrder().isEmpty() ? QString() : QStringLiteral("order by ") + SortOrder());
    Search();
}

void TStockPicker::OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order)
{
    // The inner join leaves out goods that have no stock row in the chosen warehouse. Every
    // fragment ends in a space so the next can be appended, and the parameters have to be added in
    // the order of their question marks: warehouse, then class.
    QString sql = QStringLiteral("select a.*,b.kc_sl,b.ck_sn,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn "
                                 "and a.g_jy=0 and a.g_sn<>'00000000' and b.ck_sn=? ");
    QVariantList params{PickerWarehouseKey};
    if (byClass) {
        sql += QStringLiteral("and a.gc_sn=? ");
        params << classKey;
    }
    // Empty stock is hidden only if the kind wants it and negative stock is refused; where stock
    // may go below zero, such goods can still be picked.
    if (Kind().pickerHidesEmptyStock && NegativeStockRefused())
        sql += QStringLiteral("and b.kc_sl>0 ");
    // A chosen sort order wins. Without one, a class lists its highest goods numbers first and the
    // full list follows the stock rows' ids.
    sql += order.isEmpty() ? (byClass ? QStringLiteral("order by a.g_sn desc") : QStringLiteral("order by b.id")) : order;
    OpenQuery(list, sql, params);
}

QString TStockPicker::SortExpression(const QString& field) const
{
    // Stock columns sort by the stock table, all others by the goods.
    const QString alias = field == QLatin1String("kc_sl") || field == QLatin1String("kc_cbj") ? QStringLiteral("b.")
                                                                                               : QStringLiteral("a.");
    // The prefix is required: g_sn, for one, is in both joined tables, and without an alias the
    // database could not tell which is meant.
    return alias + field;
}


// OwnRow narrows the rows to the operator's, whose name is the bound value. The optional desc
// works only while the order clause stays at the end of the text.
void TStockPicker::OpenStaged()
{
    OpenQuery(Staged(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a,jxc_goods b "
                             "where a.g_sn=b.g_sn and %1 order by a.id").arg(OwnRow(QStringLiteral("a")))
                  + (Kind().stagedNewestFirst ? QStringLiteral(" desc") : QString()),
              {Comm::OperatorName});
}

bool TStockPicker::Refused(const QString& goodsSn)
{
    const QString refusal = PickRefusal(goodsSn);
    if (refusal.isEmpty())
        return false;
    // One pick of many goods tells it once.
    if (DuplicateNoticeShown.isEmpty())
        ShowMsg(refusal);
    // Set on every refusal, so later refused goods of the same pick are skipped silently until
    // StartPick clears it.
    DuplicateNoticeShown = QStringLiteral("1");
    return true;
}

// ShortageAnswer carries one decision through a pick: empty means not asked, 1 skips short goods,
// 2 stages them. Take stocks of 0, 5 and 0.5: the first brings the question. After a yes all three
// are staged and 0.5 asks nothing more; after a no only the 5 is staged. Stock below 1 counts as
// short, whatever the default quantity is.
void TStockPicker::AddGoods(const QString& goodsSn, double stock)
{
    if (Refused(goodsSn))
        return;
    if (stock < 1 && !Kind().pickShortageQuestion.isEmpty()) {
        if (ShortageAnswer == QLatin1String("1"))
            return;
        if (ShortageAnswer.isEmpty()) {
            // Where negative stock is refused there is nothing to ask: the refusal is shown once,
            // and the rest of the pick is treated as after a no.
            if (NegativeStockRefused()) {
                ShowMsg(Kind().pickShortageRefusal);
                ShortageAnswer = QStringLiteral("1");
                return;
            }
            if (!AskYesNo(Kind().pickShortageQuestion)) {
                ShortageAnswer = QStringLiteral("1");
                return;
            }
        }
        ShortageAnswer = QStringLiteral("2");
    }
    const double qty = DefaultQuantity();
    TColumnValues values{{QStringLiteral("g_sn"), goodsSn}};
    const TColumnValues priced = StagedValues(goodsSn, qty);
    values.insert(values.end(), priced.begin(), priced.end());
    // A kind may set the quantity itself in StagedValues. The default is added only when it did
    // not, so ts_sl is never given twice in one row.
    if (std::none_of(priced.begin(), priced.end(), [](const auto& c) { return c.first == QLatin1String("ts_sl"); }))
        values.emplace_back(QStringLiteral("ts_sl"), qty);
    StageRow(values);
}

// Has to run at the start of each pick; otherwise an earlier no would go on skipping short goods
// without a word.
void TStockPicker::StartPick()
{
    ShortageAnswer.clear();
    DuplicateNoticeShown.clear();
}

// Unlike Refused, this shows the refusal every time and leaves the notice flag alone.
bool TStockPicker::MayPick(const QString& goodsSn)
{
    const QString refusal = PickRefusal(goodsSn);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}

QString TStockPicker::PickedValue() const { return Goods().FieldByName(Kind().pickKey).AsString(); }

QString TStockPicker::StagedValue() const { return Staged().FieldByName(Kind().stagedKey).AsString(); }

// The line dialog tells a new staged row from a changed one by these endings, so they have to
// match what its Mode() recognises.
QString TStockPicker::LineMode(bool add) const
{
    return Kind().LineWord() + (add ? QStringLiteral("_add") : QStringLiteral("_modi"));
}

void TStockPicker::ShowLineDialog() { ShowFormModal(Kind().lineForm); }

// Reads the given row directly, without relying on the cursor, so several selected rows can be
// staged in turn. A stock text that is not a number, such as an empty one, converts to 0 and
// therefore counts as short.
void TStockPicker::StageListed(int row)
{
    AddGoods(Goods().CellText(row, Goods().FieldIndex(QStringLiteral("g_sn"))),
             Goods().CellText(row, Goods().FieldIndex(QStringLiteral("kc_sl"))).toDouble());
}

// A pending document may have been approved while the picker was open; the move then returns false
// and a message is shown. In the entry case the number returned by the move is displayed, since it
// is the one the lines now belong to. Either way the staged rows are read again and the result is
// true.
bool TStockPicker::MoveStaged()
{
    TStockDocumentWindow& w = Window();
    if (Pending()) {
        if (!MoveStagedIntoPending(*Kind().book, w.pendingTab->CurrentNumber(), Kind().stagedColumns))
            ShowMsg(kApprovedMeanwhile);
    } else {
        w.ShowNumber(MoveStagedStockLines(*Kind().book, w.DocNo(), w.DocDate(), Kind().stagedColumns));
        w.comUser->setFocus();
        w.LinesAdded();
    }
    OpenStaged();
    return true;
}

QString TStockPicker::CloseQuestion() const { return Kind().book->pickerCloseQuestion; }
