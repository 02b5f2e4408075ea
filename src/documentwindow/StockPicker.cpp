#include "StockPicker.h"
#include "StockDocumentWindow.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/NumText.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Seat.h"
#include "datalayer/SqlFunctions.h"
#include "DocumentBook.h"
#include "DocumentColumns.h"
#include "GoodsClassTree.h"
#include "StockDocumentBook.h"
#include "StockPendingTab.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

bool NegativeStockRefused()
{
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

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

TStockPicker::TStockPicker(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> w, QWidget* parent)
    : TForm(parent),
      window(std::move(w))
{
    setWindowTitle(kind.pickerCaption);
    resize(1000, 640);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    searchBar = bar;
    searchLabel = new QLabel;
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    GuardText(tkey);
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    bar->addWidget(searchLabel);
    bar->addWidget(tkey, 1);
    auto* tslCaption = new QLabel(QStringLiteral("默认添加数量："));
    bar->addWidget(tslCaption);
    bar->addWidget(tsl);
    tslCaption->setVisible(kind.defaultQuantity);
    tsl->setVisible(kind.defaultQuantity);
    btnSele = AddButton(bar, "btnSele", QStringLiteral("加入所选商品"));
    col->addLayout(bar);
    auto* split = new QSplitter;
    split->addWidget(BuildGoodsBox(kind));
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->SetMultiSelect(kind.pickSeveral);
    split->addWidget(BuildStagedBox(kind));
    split->setSizes({524, 476});
    col->addWidget(split, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("取消(Esc)"));
    col->addLayout(row);

    connect(tkey, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(tkey, &QLineEdit::textEdited, this, [this] {
        if (!IsTrueText(Comm::Param_cs_hcj))
            Search();
    });
    connect(btnSele, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { MoveIntoDocument(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    BuildKeys();
}

QWidget* TStockPicker::BuildGoodsBox(const TStockWindowKind& kind)
{
    cxPage = new QTabWidget;
    cxGridView = new TDataGrid(Q("Q_DbGoods1"));
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(GoodsColumns(kind));
    cxPage->addTab(cxGridView, QStringLiteral("商品清单"));
    auto* byClass = new QSplitter;
    DBTreeView = new QTreeWidget;
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    cxGridGoods2View = new TDataGrid(Q("Q_DbGoods2"));
    cxGridGoods2View->setObjectName(QStringLiteral("cxGridGoods2"));
    cxGridGoods2View->SetColumns(GoodsColumns(kind));
    if (kind.grids.pickerGoods.isEmpty())
        cxGridGoods2View->SetColumnCaption(QStringLiteral("kc_sl"), QStringLiteral("库存数"));
    byClass->addWidget(DBTreeView);
    byClass->addWidget(cxGridGoods2View);
    byClass->setSizes({160, 360});
    cxPage->addTab(byClass, QStringLiteral("商品列表"));
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { Pick(); });
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        connect(g, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] {
            if (IsTrueText(Comm::Param_cs_tmzdsc))
                QuickAdd();
            else
                Pick();
        });
        g->SetSortHandler([this, g](const QString& field, bool ascending) { Sort(*g, field, ascending); });
    }
    connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] { LoadList(); });
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { LoadList(); });
    return cxPage;
}

QWidget* TStockPicker::BuildStagedBox(const TStockWindowKind& kind)
{
    auto* box = new QGroupBox(QStringLiteral("所选商品"));
    auto* c = new QVBoxLayout(box);
    cxGrid1View = new TDataGrid(Staged());
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1"));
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
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改(F9)"));
    btnDel = AddButton(row, "btnDel", QStringLiteral("删除(Del)"));
    row->addStretch();
    c->addLayout(row);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("修改(&X)"), this, [this] { ModifyStaged(); });
    menu->addAction(QStringLiteral("删除(&Y)"), this, [this] { DeleteStaged(); });
    menu->addAction(QStringLiteral("删除全部(&Z)"), this, [this] { DeleteAllStaged(); });
    connect(cxGrid1View, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    connect(cxGrid1View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyStaged(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyStaged(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteStaged(); });
    return box;
}

void TStockPicker::BuildKeys()
{
    Keys().Add(Qt::Key_F5, [this] { MoveIntoDocument(); });
    Keys().Add(Qt::Key_F8, [this] { Pick(); });
    Keys().Add(Qt::Key_F9, [this] { ModifyStaged(); });
    Keys().Add(Qt::Key_Delete, [this] { DeleteStaged(); }, [this] { return !tkey->hasFocus(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

TDataGrid& TStockPicker::GoodsGrid() const { return cxPage->currentIndex() == 0 ? *cxGridView : *cxGridGoods2View; }
TQuery& TStockPicker::Goods() const { return GoodsGrid().Query(); }
TQuery& TStockPicker::StagedQuery() { return Q("Q_Spxf"); }
bool TStockPicker::Pending() const { return Comm::DocContext == Window().Kind().pendingContext; }
const TStockWindowKind& TStockPicker::Kind() const { return Window().ContextKind(); }

QString TStockPicker::PickerDate() const
{
    if (Pending())
        return Window().pendingTab->List().FieldByName(QStringLiteral("rq")).AsString().left(10);
    return Window().DocDate();
}

void TStockPicker::FormActivate()
{
    setWindowTitle(Kind().pickerCaption);
    tkey->clear();
    tkey->setFocus();
    searchLabel->setText(IsTrueText(Comm::Param_cs_hcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                                        : QStringLiteral("输入商品编号或名称查询商品："));
    ShortageAnswer.clear();
    PickerWarehouseKey = Pending()
        ? Window().pendingTab->List().FieldByName(Kind().warehouses.front().column).AsString()
        : Window().WarehouseKey();
    orderClause.clear();
    cxPage->setCurrentIndex(0);
    {
        const QSignalBlocker quiet(DBTreeView);
        FillGoodsClassTree(*DBTreeView);
    }
    LoadList();
    ClearOperatorTemp();
    OpenStaged();
    ApplyColumns();
    SetQtyEditFormat(*tsl);
    tsl->SetValue(1);
}

void TStockPicker::ApplyColumns()
{
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    // A kind listing something else than goods in stock has its own columns.
    const auto has = [](TDataGrid& g, const char* field) { return g.ColumnIndex(QLatin1String(field)) >= 0; };
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
        for (const char* money : {"kc_cbj", "g_jj", "g_sj"})
            if (has(*g, money))
                SetMoneyColumnFormat(*g, QLatin1String(money));
        if (has(*g, "kc_sl"))
            SetQtyColumnFormat(*g, QStringLiteral("kc_sl"));
    }
    if (has(*cxGrid1View, "color_name"))
        cxGrid1View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    for (const char* money : {"ts_dj", "ts_dzl", "ts_zje"})
        if (has(*cxGrid1View, money))
            SetMoneyColumnFormat(*cxGrid1View, QLatin1String(money));
    if (has(*cxGrid1View, "ts_zje"))
        SetMoneySummaryFormat(*cxGrid1View, QStringLiteral("ts_zje"));
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_sl"));
    ShowPriceColumns();
}

void TStockPicker::ShowPriceColumns()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View, cxGrid1View})
        for (const char* cost : {"kc_cbj", "ts_dj", "ts_zje"})
            if (g->ColumnIndex(QLatin1String(cost)) >= 0)
                g->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
}

void TStockPicker::LoadList()
{
    const bool byClass = cxPage->currentIndex() == 1;
    const QString classKey = byClass && DBTreeView->currentItem()
        ? DBTreeView->currentItem()->data(0, Qt::UserRole).toString()
        : QString();
    OpenList(Goods(), classKey, byClass, orderClause);
    Search();
}

void TStockPicker::OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order)
{
    QString sql = QStringLiteral("select a.*,b.kc_sl,b.ck_sn,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn "
                                 "and a.g_jy=0 and a.g_sn<>'00000000' and b.ck_sn=? ");
    QVariantList params{PickerWarehouseKey};
    if (byClass) {
        sql += QStringLiteral("and a.gc_sn=? ");
        params << classKey;
    }
    if (Kind().pickerHidesEmptyStock && NegativeStockRefused())
        sql += QStringLiteral("and b.kc_sl>0 ");
    sql += order.isEmpty() ? (byClass ? QStringLiteral("order by a.g_sn desc") : QStringLiteral("order by b.id")) : order;
    OpenQuery(list, sql, params);
}

QString TStockPicker::SortExpression(const QString& field) const
{
    // Stock columns sort by the stock table, all others by the goods.
    const QString alias = field == QLatin1String("kc_sl") || field == QLatin1String("kc_cbj") ? QStringLiteral("b.")
                                                                                               : QStringLiteral("a.");
    return alias + field;
}

void TStockPicker::Sort(TDataGrid& grid, const QString& field, bool ascending)
{
    // No sorted column left: the list in its default order again.
    orderClause = field.isEmpty() ? QString()
                                  : QStringLiteral("order by ") + SortExpression(field)
            + (ascending ? QString() : QStringLiteral(" desc"));
    if (&grid == &GoodsGrid())
        LoadList();
}

void TStockPicker::Search()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->ClearFilter();
    const QString text = tkey->text().trimmed().toUpper();
    if (!text.isEmpty())
        GoodsGrid().SetQuickFilter(text, {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                          QStringLiteral("g_sptm"), QStringLiteral("gg_name")});
}

void TStockPicker::OpenStaged()
{
    OpenQuery(Staged(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a,jxc_goods b "
                             "where a.g_sn=b.g_sn and %1 order by a.id").arg(OwnRow(QStringLiteral("a")))
                  + (Kind().stagedNewestFirst ? QStringLiteral(" desc") : QString()),
              {Comm::OperatorName});
}

bool TStockPicker::DefaultQuantityValid()
{
    if (tsl->Value() > 0)
        return true;
    ShowMsg(QStringLiteral("默认添加数量必须大于0！"));
    return false;
}

bool TStockPicker::Refused(const QString& goodsSn)
{
    const QString refusal = PickRefusal(goodsSn);
    if (refusal.isEmpty())
        return false;
    // One pick of many goods tells it once.
    if (DuplicateNoticeShown.isEmpty())
        ShowMsg(refusal);
    DuplicateNoticeShown = QStringLiteral("1");
    return true;
}

void TStockPicker::AddGoods(const QString& goodsSn, double stock)
{
    if (Refused(goodsSn))
        return;
    if (stock < 1 && !Kind().pickShortageQuestion.isEmpty()) {
        if (ShortageAnswer == QLatin1String("1"))
            return;
        if (ShortageAnswer.isEmpty()) {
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
    const double qty = tsl->Value();
    TColumnValues values{{QStringLiteral("g_sn"), goodsSn}};
    const TColumnValues priced = StagedValues(goodsSn, qty);
    values.insert(values.end(), priced.begin(), priced.end());
    if (std::none_of(priced.begin(), priced.end(), [](const auto& c) { return c.first == QLatin1String("ts_sl"); }))
        values.emplace_back(QStringLiteral("ts_sl"), qty);
    StageRow(values);
}

void TStockPicker::Pick()
{
    ShortageAnswer.clear();
    DuplicateNoticeShown.clear();
    if (!Goods().Active() || Goods().IsEmpty())
        return;
    const QList<int> rows = GoodsGrid().SelectedRows();
    if (rows.size() >= 2) {
        if (!DefaultQuantityValid())
            return;
        for (int row : rows)
            StageListed(row);
        OpenStaged();
        return;
    }
    if (const QString refusal = PickRefusal(Goods().FieldByName(QStringLiteral("g_sn")).AsString());
        !refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    {
        TSlotGuard handOver;
        handOver.Set(Comm::DialogValue, Goods().FieldByName(Kind().pickKey).AsString())
            .Set(Comm::EditMode, Kind().LineWord() + QStringLiteral("_add"));
        ShowFormModal(Kind().lineForm);
    }
    OpenStaged();
    tkey->setFocus();
}

void TStockPicker::QuickAdd()
{
    ShortageAnswer.clear();
    DuplicateNoticeShown.clear();
    if (!DefaultQuantityValid() || !Goods().Active() || Goods().IsEmpty())
        return;
    StageListed(Goods().RecNo() - 1);
    OpenStaged();
}

void TStockPicker::StageListed(int row)
{
    AddGoods(Goods().CellText(row, Goods().FieldIndex(QStringLiteral("g_sn"))),
             Goods().CellText(row, Goods().FieldIndex(QStringLiteral("kc_sl"))).toDouble());
}

void TStockPicker::ModifyStaged()
{
    if (!Staged().Active() || Staged().IsEmpty())
        return;
    {
        TSlotGuard handOver;
        handOver.Set(Comm::DialogValue, Staged().FieldByName(Kind().stagedKey).AsString())
            .Set(Comm::EditMode, Kind().LineWord() + QStringLiteral("_modi"));
        ShowFormModal(Kind().lineForm);
    }
    OpenStaged();
    tkey->setFocus();
}

void TStockPicker::DeleteStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where id=? and ") + OwnRow(),
                {Staged().FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
    OpenStaged();
}

void TStockPicker::DeleteAllStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    ClearOperatorTemp();
    OpenStaged();
}

void TStockPicker::MoveIntoDocument()
{
    MoveStaged();
    accept();
}

void TStockPicker::MoveStaged()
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
}

bool TStockPicker::FormCloseQuery()
{
    if (!Staged().Active() || Staged().IsEmpty())
        return true;
    return CloseUnsavedDocument([this] { MoveStaged(); }, [] { ClearOperatorTemp(); },
                                Kind().book->pickerCloseQuestion);
}

void TStockPicker::FormClose()
{
    for (const char* name : {"ADOQueryGoodsClass2", "Q_DbGoods1", "Q_DbGoods2", "Q_Spxf"})
        Q(name).Close();
}
