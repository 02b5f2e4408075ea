#include "TF_Kcdb_Add.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "TKcdbPendingTab.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/NumText.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "documentwindow/DocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/GoodsClassTree.h"
#include "documentwindow/StockDocumentBook.h"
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

TF_Kcdb_Add* F_Kcdb_Add = nullptr;

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

bool NegativeStockRefused()
{
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

QList<TGridColumn> GoodsColumns()
{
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

// The staged columns the transfer's lines take.
const TStagedColumns kStagedColumns{{QStringLiteral("db_sl"), QStringLiteral("ts_sl")},
                                    {QStringLiteral("db_dj"), QStringLiteral("ts_dj")},
                                    {QStringLiteral("db_zje"), QStringLiteral("ts_zje")},
                                    {QStringLiteral("db_sj"), QStringLiteral("ts_dzl")}};

} // namespace

TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Kcdb_Add"));
    setWindowTitle(QStringLiteral("增加商品(库存调拨)"));
    resize(1000, 640);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    searchLabel = new QLabel;
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    GuardText(tkey);
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    bar->addWidget(searchLabel);
    bar->addWidget(tkey, 1);
    bar->addWidget(new QLabel(QStringLiteral("默认添加数量：")));
    bar->addWidget(tsl);
    btnSele = AddButton(bar, "btnSele", QStringLiteral("加入所选商品"));
    col->addLayout(bar);
    auto* split = new QSplitter;
    split->addWidget(BuildGoodsBox());
    split->addWidget(BuildStagedBox());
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
    connect(btnOK, &QPushButton::clicked, this, [this] { MoveIntoTransfer(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    BuildKeys();
}

QWidget* TF_Kcdb_Add::BuildGoodsBox()
{
    cxPage = new QTabWidget;
    cxGridView = new TDataGrid(Q("Q_DbGoods1"));
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(GoodsColumns());
    cxPage->addTab(cxGridView, QStringLiteral("商品清单"));
    auto* byClass = new QSplitter;
    DBTreeView = new QTreeWidget;
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    cxGridGoods2View = new TDataGrid(Q("Q_DbGoods2"));
    cxGridGoods2View->setObjectName(QStringLiteral("cxGridGoods2"));
    cxGridGoods2View->SetColumns(GoodsColumns());
    cxGridGoods2View->SetColumnCaption(QStringLiteral("kc_sl"), QStringLiteral("库存数"));
    byClass->addWidget(DBTreeView);
    byClass->addWidget(cxGridGoods2View);
    byClass->setSizes({160, 360});
    cxPage->addTab(byClass, QStringLiteral("商品列表"));
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { Pick(); });
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetMultiSelect(true);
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

QWidget* TF_Kcdb_Add::BuildStagedBox()
{
    auto* box = new QGroupBox(QStringLiteral("所选商品"));
    auto* c = new QVBoxLayout(box);
    cxGrid1View = new TDataGrid(Staged());
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1View->SetColumns({CountColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 110, QStringLiteral("商品数:")),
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

void TF_Kcdb_Add::BuildKeys()
{
    Keys().Add(Qt::Key_F5, [this] { MoveIntoTransfer(); });
    Keys().Add(Qt::Key_F9, [this] { ModifyStaged(); });
    Keys().Add(Qt::Key_Delete, [this] { DeleteStaged(); }, [this] { return !tkey->hasFocus(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

TDataGrid& TF_Kcdb_Add::GoodsGrid() const { return cxPage->currentIndex() == 0 ? *cxGridView : *cxGridGoods2View; }
TQuery& TF_Kcdb_Add::Goods() const { return GoodsGrid().Query(); }
TQuery& TF_Kcdb_Add::Staged() const { return Q("Q_Spxf"); }
bool TF_Kcdb_Add::Pending() const { return Comm::DocContext == QLatin1String("kcdbsh"); }

QString TF_Kcdb_Add::PickerDate() const
{
    if (Pending())
        return F_Kcdb->pendingTab->List().FieldByName(QStringLiteral("db_dbrq")).AsString().left(10);
    return F_Kcdb->DocDate();
}

void TF_Kcdb_Add::FormActivate()
{
    tkey->clear();
    tkey->setFocus();
    searchLabel->setText(IsTrueText(Comm::Param_cs_hcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                                        : QStringLiteral("输入商品编号或名称查询商品："));
    ShortageAnswer.clear();
    PickerWarehouseKey = Pending() ? F_Kcdb->pendingTab->List().FieldByName(QStringLiteral("ck_out")).AsString()
                                   : F_Kcdb->OutWarehouseKey();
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

void TF_Kcdb_Add::ApplyColumns()
{
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    const bool bySale = TransferPricedBySale();
    const bool byPurchase = Comm::Param_cs_dbdj == QLatin1String("2");
    for (TDataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
        g->SetColumnVisible(QStringLiteral("kc_cbj"), !bySale && !byPurchase && Comm::ShowCostPrice);
        g->SetColumnVisible(QStringLiteral("g_jj"), byPurchase && Comm::ShowCostPrice);
        g->SetColumnVisible(QStringLiteral("g_sj"), bySale);
        for (const char* money : {"kc_cbj", "g_jj", "g_sj"})
            SetMoneyColumnFormat(*g, QLatin1String(money));
        SetQtyColumnFormat(*g, QStringLiteral("kc_sl"));
    }
    cxGrid1View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_dj"), !bySale && Comm::ShowCostPrice);
    cxGrid1View->SetColumnVisible(QStringLiteral("ts_dzl"), bySale);
    SetMoneyColumnFormat(*cxGrid1View, QStringLiteral("ts_dj"));
    SetMoneyColumnFormat(*cxGrid1View, QStringLiteral("ts_dzl"));
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_sl"));
    SetQtySummaryFormat(*cxGrid1View, QStringLiteral("ts_sl"));
}

void TF_Kcdb_Add::LoadList()
{
    const bool byClass = cxPage->currentIndex() == 1;
    QString sql = QStringLiteral("select a.*,b.kc_sl,b.ck_sn,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn "
                                 "and a.g_jy=0 and a.g_sn<>'00000000' and b.ck_sn=? ");
    QVariantList params{PickerWarehouseKey};
    if (byClass) {
        sql += QStringLiteral("and a.gc_sn=? ");
        params << (DBTreeView->currentItem() ? DBTreeView->currentItem()->data(0, Qt::UserRole).toString() : QString());
    }
    sql += orderClause.isEmpty() ? (byClass ? QStringLiteral("order by a.g_sn desc") : QStringLiteral("order by b.id"))
                                 : orderClause;
    OpenQuery(Goods(), sql, params);
    Search();
}

void TF_Kcdb_Add::Sort(TDataGrid& grid, const QString& field, bool ascending)
{
    // Stock columns sort by the stock table, all others by the goods.
    const QString alias = field == QLatin1String("kc_sl") || field == QLatin1String("kc_cbj") ? QStringLiteral("b.")
                                                                                               : QStringLiteral("a.");
    orderClause = QStringLiteral("order by ") + alias + field + (ascending ? QString() : QStringLiteral(" desc"));
    if (&grid == &GoodsGrid())
        LoadList();
}

void TF_Kcdb_Add::Search()
{
    for (TDataGrid* g : {cxGridView, cxGridGoods2View})
        g->ClearFilter();
    const QString text = tkey->text().trimmed().toUpper();
    if (!text.isEmpty())
        GoodsGrid().SetQuickFilter(text, {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                          QStringLiteral("g_sptm"), QStringLiteral("gg_name")});
}

void TF_Kcdb_Add::OpenStaged()
{
    OpenQuery(Staged(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a,jxc_goods b "
                             "where a.g_sn=b.g_sn and a.a_name=? order by a.id"),
              {Comm::OperatorName});
}

bool TF_Kcdb_Add::DefaultQuantityValid()
{
    if (tsl->Value() > 0)
        return true;
    ShowMsg(QStringLiteral("默认添加数量必须大于0！"));
    return false;
}

void TF_Kcdb_Add::AddGoods(const QString& goodsSn, double stock)
{
    if (stock < 1) {
        if (ShortageAnswer == QLatin1String("1"))
            return;
        if (ShortageAnswer.isEmpty()) {
            if (NegativeStockRefused()) {
                ShowMsg(QStringLiteral("调拨数量不能大于库存数量，重新输入！"));
                ShortageAnswer = QStringLiteral("1");
                return;
            }
            if (!AskYesNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"))) {
                ShortageAnswer = QStringLiteral("1");
                return;
            }
        }
        ShortageAnswer = QStringLiteral("2");
    }
    const double qty = tsl->Value();
    const double price = TransferPrice(goodsSn, PickerWarehouseKey, PickerDate());
    const double sale = GoodsSalePrice(goodsSn);
    StageRow({{QStringLiteral("g_sn"), goodsSn},
              {QStringLiteral("ts_dj"), price},
              {QStringLiteral("ts_sl"), qty},
              {QStringLiteral("ts_zje"), LineAmount(qty, TransferPricedBySale() ? sale : price)},
              {QStringLiteral("ts_dzl"), sale}});
}

void TF_Kcdb_Add::Pick()
{
    ShortageAnswer.clear();
    if (!Goods().Active() || Goods().IsEmpty())
        return;
    const QList<int> rows = GoodsGrid().SelectedRows();
    if (rows.size() >= 2) {
        if (!DefaultQuantityValid())
            return;
        const int sn = Goods().FieldIndex(QStringLiteral("g_sn"));
        const int stock = Goods().FieldIndex(QStringLiteral("kc_sl"));
        for (int row : rows)
            AddGoods(Goods().CellText(row, sn), Goods().CellText(row, stock).toDouble());
        OpenStaged();
        return;
    }
    {
        TSlotGuard handOver;
        handOver.Set(Comm::DialogValue, Goods().FieldByName(QStringLiteral("g_sn")).AsString())
            .Set(Comm::EditMode, QStringLiteral("kcdb_add"));
        ShowFormModal(QStringLiteral("TF_Kcdb_Sele"));
    }
    OpenStaged();
    tkey->setFocus();
}

void TF_Kcdb_Add::QuickAdd()
{
    ShortageAnswer.clear();
    if (!DefaultQuantityValid() || !Goods().Active() || Goods().IsEmpty())
        return;
    AddGoods(Goods().FieldByName(QStringLiteral("g_sn")).AsString(), Goods().FieldByName(QStringLiteral("kc_sl")).AsFloat());
    OpenStaged();
}

void TF_Kcdb_Add::ModifyStaged()
{
    if (!Staged().Active() || Staged().IsEmpty())
        return;
    {
        TSlotGuard handOver;
        handOver.Set(Comm::DialogValue, Staged().FieldByName(QStringLiteral("g_sn")).AsString())
            .Set(Comm::EditMode, QStringLiteral("kcdb_modi"));
        ShowFormModal(QStringLiteral("TF_Kcdb_Sele"));
    }
    OpenStaged();
    tkey->setFocus();
}

void TF_Kcdb_Add::DeleteStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where id=? and a_name=?"),
                {Staged().FieldByName(QStringLiteral("id")).AsInteger(), Comm::OperatorName});
    OpenStaged();
}

void TF_Kcdb_Add::DeleteAllStaged()
{
    if (!Staged().Active() || Staged().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    ClearOperatorTemp();
    OpenStaged();
}

void TF_Kcdb_Add::MoveIntoTransfer()
{
    TransferStaged();
    accept();
}

void TF_Kcdb_Add::TransferStaged()
{
    const TDocumentKind& kind = TransferDocumentKind();
    TF_Kcdb& w = *F_Kcdb;
    if (Pending()) {
        if (!MoveStagedIntoPending(kind, w.pendingTab->CurrentNumber(), kStagedColumns))
            ShowMsg(QStringLiteral("单据") + w.pendingTab->CurrentNumber() + QStringLiteral("已不是待审核单据，不能增加商品！"));
    } else {
        w.ShowNumber(MoveStagedStockLines(kind, w.DocNo(), w.DocDate(), kStagedColumns));
        w.comUser->setFocus();
        w.LinesAdded();
    }
    OpenStaged();
}

bool TF_Kcdb_Add::FormCloseQuery()
{
    if (!Staged().Active() || Staged().IsEmpty())
        return true;
    return CloseUnsavedDocument([this] { TransferStaged(); }, [] { ClearOperatorTemp(); },
                                QStringLiteral("所选商品还未保存，是否保存？"));
}

void TF_Kcdb_Add::FormClose()
{
    for (const char* name : {"ADOQueryGoodsClass2", "Q_DbGoods1", "Q_DbGoods2", "Q_Spxf"})
        Q(name).Close();
}
