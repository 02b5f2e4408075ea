#include "BasketPicker.h"
#include "BilledDocumentBook.h"
#include "BilledDocumentWindow.h"
#include "DocumentColumns.h"
#include "GoodsClassTree.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Seat.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QList<TGridColumn> GoodsColumns()
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100, QStringLiteral("商品数：")),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
            Column(QStringLiteral("g_kc"), QStringLiteral("库存数"), 70)};
}

} // namespace

TBasketPicker::TBasketPicker(const TBasketPickerKind& k, QWidget* parent) : TForm(parent), kind(k)
{
    setObjectName(kind.name);
    setWindowTitle(kind.caption);
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tkey = new QLineEdit;
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    GuardText(tkey);
    bar->addWidget(new QLabel(QStringLiteral("查询：")));
    bar->addWidget(tkey, 1);
    btnSele = AddButton(bar, "btnSele", QStringLiteral("加入所选商品"));
    col->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(BuildGoods());
    split->addWidget(BuildBasket());
    col->addWidget(split, 1);
    auto* row = new QHBoxLayout;
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改(F9)"));
    btnDel = AddButton(row, "btnDel", QStringLiteral("删除(Del)"));
    row->addStretch();
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("取消(Esc)"));
    col->addLayout(row);
    connect(tkey, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(btnSele, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyBasketRow(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteBasketRow(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Keys().Add(Qt::Key_Delete, [this] { DeleteBasketRow(); });
    Keys().Add(Qt::Key_F9, [this] { ModifyBasketRow(); });
    Keys().Add(Qt::Key_F5, [this] { Confirm(); });
}

QWidget* TBasketPicker::BuildGoods()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGridGoods = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_GoodsXs")));
    cxGridGoods->setObjectName(QStringLiteral("cxGridGoods"));
    cxGridGoods->SetColumns(GoodsColumns());
    cxGridGoods->SetAutoWidth(true);
    cxPage->addTab(cxGridGoods, QStringLiteral("商品清单"));
    auto* byClass = new QSplitter;
    DBTreeView = new QTreeWidget;
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    cxGridGoods2 = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_Goods2")));
    cxGridGoods2->setObjectName(QStringLiteral("cxGridGoods2"));
    cxGridGoods2->SetColumns(GoodsColumns());
    cxGridGoods2->SetAutoWidth(true);
    byClass->addWidget(DBTreeView);
    byClass->addWidget(cxGridGoods2);
    byClass->setStretchFactor(1, 1);
    cxPage->addTab(byClass, QStringLiteral("商品列表"));
    row->addWidget(cxPage, 3);
    auto* bill = new QVBoxLayout;
    bill->addWidget(new QLabel(QStringLiteral("配料明细：")));
    cxGrid2 = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_Cppl")));
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 90, QStringLiteral("数量：")),
                         Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 120),
                         Column(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80),
                         Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                         Column(QStringLiteral("pl_sl"), QStringLiteral("配料数量"), 70)});
    cxGrid2->SetAutoWidth(true);
    bill->addWidget(cxGrid2, 1);
    row->addLayout(bill, 2);
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { LoadList(); });
    connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] { LoadList(); });
    for (TDataGrid* grid : {cxGridGoods, cxGridGoods2}) {
        connect(grid, &TDataGrid::CurrentRowChanged, this, [this] { ShowBill(); });
        connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { Pick(); });
    }
    return box;
}

QWidget* TBasketPicker::BuildBasket()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new QLabel(QStringLiteral("所选商品")));
    cxGrid1 = new TDataGrid(Basket());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetColumns({TGridColumn{QStringLiteral("g_sn"), QStringLiteral("产品编号"), true, 100, {}, {},
                                     TFooterKind::Text, QStringLiteral("产品数：")},
                         Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 160),
                         Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                         Column(QStringLiteral("ts_dj"), QStringLiteral("生产成本"), 80),
                         SumColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70),
                         SumColumn(QStringLiteral("ts_zje"), QStringLiteral("生产总成本"), 90)});
    cxGrid1->SetAutoWidth(true);
    col->addWidget(cxGrid1, 1);
    connect(cxGrid1, &TDataGrid::RowDoubleClicked, this, [this] { ModifyBasketRow(); });
    return box;
}

TQuery& TBasketPicker::Basket() { return F_DataModule->Q(QStringLiteral("Q_Spxf5")); }

TQuery& TBasketPicker::Goods() const { return GoodsGrid().Query(); }

TDataGrid& TBasketPicker::GoodsGrid() const { return cxPage->currentIndex() == 0 ? *cxGridGoods : *cxGridGoods2; }

void TBasketPicker::FormActivate()
{
    tkey->clear();
    tkey->setFocus();
    {
        const QSignalBlocker quiet(cxPage);
        cxPage->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quiet(DBTreeView);
        FillGoodsClassTree(*DBTreeView);
    }
    ClearOperatorTemp();
    LoadList();
    OpenBasket();
    ApplyFormats();
}

void TBasketPicker::ApplyFormats()
{
    for (TDataGrid* grid : {cxGridGoods, cxGridGoods2})
        SetQtyColumnFormat(*grid, QStringLiteral("g_kc"));
    SetQtyColumnFormat(*cxGrid2, QStringLiteral("pl_sl"));
    SetQtyColumnFormat(*cxGrid1, QStringLiteral("ts_sl"));
    SetMoneyColumnFormat(*cxGrid1, QStringLiteral("ts_dj"));
    SetMoneyColumnFormat(*cxGrid1, QStringLiteral("ts_zje"));
    cxGrid1->SetColumnVisible(QStringLiteral("ts_dj"), Comm::ShowCostPrice);
    cxGrid1->SetColumnVisible(QStringLiteral("ts_zje"), Comm::ShowCostPrice);
}

void TBasketPicker::LoadList()
{
    const bool byClass = cxPage->currentIndex() == 1;
    QVariantList params{Comm::OperatorName, TargetNumber()};
    QString classCondition;
    if (byClass) {
        classCondition = QStringLiteral(" and a.gc_sn=?");
        params << (DBTreeView->currentItem() ? DBTreeView->currentItem()->data(0, Qt::UserRole).toString() : QString());
    }
    OpenQuery(Goods(),
              QStringLiteral("select a.* from jxc_goods a where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn in (select g_sn from "
                             "jxc_plxx) and a.g_sn not in (select g_sn from jxc_tempspxf where "
                             "%4 and g_sn is not null) and a.g_sn not in (select g_sn from %1 where gl_djh=? and "
                             "g_sn is not null)%2 order by %3")
                  .arg(kind.book->products, classCondition, kind.goodsOrder, OwnRow()),
              params);
    Search();
    ShowBill();
}

void TBasketPicker::ShowBill()
{
    TQuery& bill = F_DataModule->Q(QStringLiteral("Q_Cppl"));
    if (Goods().IsEmpty()) {
        bill.Close();
        return;
    }
    OpenQuery(bill,
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,c.ck_name from jxc_plxx a join "
                             "jxc_goods b on a.pl_gsn=b.g_sn join jxc_ckxx c on a.ck_sn=c.ck_sn where a.g_sn=? order by a.id"),
              {Goods().FieldByName(QStringLiteral("g_sn")).AsString()});
}

void TBasketPicker::Search()
{
    GoodsGrid().SetQuickFilter(tkey->text().trimmed(), {QStringLiteral("g_name"), QStringLiteral("g_jm"),
                                                        QStringLiteral("g_sn"), QStringLiteral("gg_name")});
}

void TBasketPicker::OpenBasket()
{
    OpenQuery(Basket(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a join jxc_goods b "
                             "on a.g_sn=b.g_sn where %1 order by a.id desc")
                  .arg(OwnRow(QStringLiteral("a"))),
              {Comm::OperatorName});
}

void TBasketPicker::Pick()
{
    if (Goods().IsEmpty() || !FormClassExists(kind.lineForm))
        return;
    {
        const TSlotGuard value(Comm::DialogValue, Goods().FieldByName(QStringLiteral("g_sn")).AsString());
        const TSlotGuard mode(Comm::EditMode, kind.addMode);
        ShowFormModal(kind.lineForm);
    }
    tkey->setFocus();
    OpenBasket();
    LoadList();
}

void TBasketPicker::ModifyBasketRow()
{
    if (!Basket().Active() || Basket().IsEmpty() || !FormClassExists(kind.lineForm))
        return;
    const qint64 id = Basket().FieldByName(QStringLiteral("id")).AsInteger();
    {
        const TSlotGuard value(Comm::DialogValue, Basket().FieldByName(QStringLiteral("g_sn")).AsString());
        const TSlotGuard mode(Comm::EditMode, kind.modiMode);
        ShowFormModal(kind.lineForm);
    }
    tkey->setFocus();
    OpenBasket();
    Basket().Locate(QStringLiteral("id"), {id});
}

void TBasketPicker::DeleteBasketRow()
{
    if (!Basket().Active() || Basket().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    UnstageBilledProduct(Basket().FieldByName(QStringLiteral("id")).AsInteger());
    OpenBasket();
    LoadList();
}

bool TBasketPicker::Pending() const { return Comm::DocContext == kind.pendingContext; }

QString TBasketPicker::TargetNumber() const
{
    if (Pending())
        return kind.pendingNumber();
    const TBilledDocumentWindow* window = kind.window();
    return window ? window->DocNo() : QString();
}

bool TBasketPicker::MoveBasket()
{
    if (!Pending()) {
        if (TBilledDocumentWindow* window = kind.window())
            window->TakeBasket();
        return true;
    }
    if (MoveBasketIntoPending(*kind.book, kind.pendingNumber()))
        return true;
    ShowMsg(kApprovedMeanwhile);
    return false;
}

void TBasketPicker::Confirm()
{
    if (Basket().Active() && !Basket().IsEmpty() && !MoveBasket())
        return;
    ClearOperatorTemp();
    OpenBasket();
    accept();
}

bool TBasketPicker::FormCloseQuery()
{
    if (!Basket().Active() || Basket().IsEmpty())
        return true;
    switch (AskYesNoCancel(QStringLiteral("所选商品还未保存，是否保存？"))) {
    case TAnswer::Yes:
        if (!MoveBasket())
            return false;
        ClearOperatorTemp();
        OpenBasket();
        return true;
    case TAnswer::No:
        ClearOperatorTemp();
        OpenBasket();
        return true;
    default:
        return false;
    }
}

void TBasketPicker::FormClose()
{
    for (const char* name : {"Q_Cppl", "Q_Goods2", "Q_GoodsXs", "Q_Spxf5"})
        F_DataModule->Q(QString::fromLatin1(name)).Close();
}
