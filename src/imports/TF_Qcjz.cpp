/*
 * Sets goods from a catalogue against the opening stock of one warehouse and lets dialogs add,
 * change or delete the entries. The warehouse box drives both sides: its key goes into each list
 * query and each dialog, and a new choice reloads both lists. A command copies the current row
 * into a dialog, shows it modally, then reloads and, for single goods, finds the row again. While
 * FormActivate fills the controls, the flag activating keeps the change handlers from loading
 * lists too early.
 */
#include "TF_Qcjz.h"
#include "TF_Qcjz_Add.h"
#include "TF_Qcjz_Dele.h"
#include "TF_Qcjz_Pl.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassTree.h"
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

// Both quick filters search these fields. Neither grid has a column for g_jm or g_sptm, so a row
// can match by a value that is not visible.
const QStringList kSearchFields = {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                   QStringLiteral("g_sptm"), QStringLiteral("gg_name")};

// Shared by both catalogue grids, which therefore look alike. The footer text under the first
// column labels the count under the second.
QList<TGridColumn> CatalogueColumns()
{
    return {
        {.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 110,
         .footer = TFooterKind::Text, .footerText = QStringLiteral("商品合计：")},
        {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 160, .footer = TFooterKind::Count},
        {.field = QStringLiteral("dw_name"), .caption = QStringLiteral("单位"), .width = 50},
        {.field = QStringLiteral("gg_name"), .caption = QStringLiteral("规格"), .width = 80},
        {.field = QStringLiteral("color_name"), .caption = QStringLiteral("颜色"), .visible = false},
    };
}

// Rows whose marker column is not empty are drawn in the colour: goods entered
// in the warehouse red in the catalogue, goods with business green in the stock.
void MarkRows(TDataGrid* grid, const QString& marker, const QColor& color)
{
    // The grid keeps this function and calls it later, so everything is captured by value.
    grid->SetRowTextColor([grid, marker, color](int row) {
        const TQuery& q = grid->Query();
        // Looked up at each call, because the query is closed and reopened under the grid. A
        // missing column gives a negative index, and an invalid QColor then names no colour of its
        // own.
        const int field = q.FieldIndex(marker);
        return field >= 0 && !q.CellText(row, field).isEmpty() ? color : QColor();
    });
}

TDataGrid* NewGrid(TQuery& query, const char* name, const QList<TGridColumn>& columns)
{
    auto* grid = new TDataGrid(query);
    grid->setObjectName(QLatin1String(name));
    grid->SetColumns(columns);
    grid->SetFooterVisible(true);
    return grid;
}

} // namespace

TF_Qcjz::TF_Qcjz(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));
    // Qt holds back the resize event of a hidden window until it is shown. By then stockSide,
    // which resizeEvent uses, has been created below.
    resize(1024, 700);
    auto* column = new QVBoxLayout(this);
    auto* halves = new QHBoxLayout;
    halves->addWidget(BuildCatalogueSide(), 1);
    stockSide = BuildStockSide();
    stockSide->setFixedWidth(569);
    halves->addWidget(stockSide);
    column->addLayout(halves);
    Keys().Add(Qt::Key_F2, [this] { btnAddClick(); });
    Keys().Add(Qt::Key_F3, [this] { btnModiClick(); });
    Keys().Add(Qt::Key_F4, [this] { btnSearchClick(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

// The stock side keeps 569 pixels up to a window 1300 wide, then half the width and 100 more.
void TF_Qcjz::resizeEvent(QResizeEvent* event)
{
    // A width of 1300 gives 569, and 1301 gives 650 + 100 = 750, so the side jumps at the limit
    // and then grows by half a pixel for each pixel of the window.
    stockSide->setFixedWidth(width() <= 1300 ? 569 : width() / 2 + 100);
    TForm::resizeEvent(event);
}

// Each tab has its own grid and query, while the search box above serves whichever tab is visible.
// The order of the addTab calls matters: VisibleCatalogue and LoadCatalogue take index 0 for the
// plain list.
QWidget* TF_Qcjz::BuildCatalogueSide()
{
    auto* group = new QGroupBox(QStringLiteral("未建账商品信息"));
    auto* col = new QVBoxLayout(group);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("商品编号或名称：")));
    tKey = new QLineEdit;
    tKey->setObjectName(QStringLiteral("tKey"));
    GuardText(tKey);
    bar->addWidget(tKey, 1);
    QPushButton* add = AddButton(bar, "btnAdd", QStringLiteral("增加到仓库(F2)"));
    QPushButton* batch = AddButton(bar, "btnPl", QStringLiteral("批量建账"));
    col->addLayout(bar);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    goodsGrid1 = NewGrid(Q("Q_Goods1"), "cxGrid1", CatalogueColumns());
    cxPage->addTab(goodsGrid1, QStringLiteral("商品信息清单"));
    auto* classSide = new QSplitter;
    classTree = new TGoodsClassTree;
    goodsGrid2 = NewGrid(Q("Q_Goods2"), "cxGrid2", CatalogueColumns());
    classSide->addWidget(classTree);
    classSide->addWidget(goodsGrid2);
    classSide->setSizes({140, 300});
    cxPage->addTab(classSide, QStringLiteral("商品分类表"));
    MarkRows(goodsGrid1, QStringLiteral("gsn"), Qt::red);
    MarkRows(goodsGrid2, QStringLiteral("gsn"), Qt::red);
    col->addWidget(cxPage, 1);
    connect(add, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(batch, &QPushButton::clicked, this, [this] { btnPlClick(); });
    connect(tKey, &QLineEdit::textChanged, this, [this] { FilterCatalogue(); });
    // Switching tabs loads the list of the tab now visible. During activation this is skipped,
    // because FormActivate sets the tab and then loads the list itself.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] {
        if (!activating)
            LoadCatalogue();
    });
    classTree->onClassClicked = [this] { LoadCatalogue(); };
    for (TDataGrid* grid : {goodsGrid1, goodsGrid2})
        connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btnAddClick(); });
    return group;
}

QWidget* TF_Qcjz::BuildStockSide()
{
    auto* group = new QGroupBox(QStringLiteral("库存商品"));
    auto* col = new QVBoxLayout(group);
    auto* bar1 = new QHBoxLayout;
    bar1->addWidget(new QLabel(QStringLiteral("选择仓库：")));
    comCkxx = new QComboBox;
    comCkxx->setObjectName(QStringLiteral("comCkxx"));
    bar1->addWidget(comCkxx, 1);
    col->addLayout(bar1);
    auto* bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("商品相关信息：")));
    tkey2 = new QLineEdit;
    tkey2->setObjectName(QStringLiteral("tkey2"));
    GuardText(tkey2);
    bar2->addWidget(tkey2, 1);
    QPushButton* search = AddButton(bar2, "btnSearch", QStringLiteral("商品查询(F4)"));
    QPushButton* modi = AddButton(bar2, "btnModi", QStringLiteral("修改数量或成本价(F3)"));
    QPushButton* exit = AddButton(bar2, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(bar2);
    stockGrid = NewGrid(Q("Q_Kcsp"), "cxGrid3",
                        {{.field = QStringLiteral("g_sn"), .caption = QStringLiteral("商品编号"), .width = 100,
                          .footer = TFooterKind::Text, .footerText = QStringLiteral("合计：")},
                         {.field = QStringLiteral("g_name"), .caption = QStringLiteral("商品名称"), .width = 130,
                          .footer = TFooterKind::Count},
                         {.field = QStringLiteral("gc_name"), .caption = QStringLiteral("类别"), .width = 70},
                         {.field = QStringLiteral("dw_name"), .caption = QStringLiteral("单位"), .width = 40},
                         {.field = QStringLiteral("gg_name"), .caption = QStringLiteral("规格型号"), .width = 70},
                         {.field = QStringLiteral("color_name"), .caption = QStringLiteral("颜色"), .visible = false},
                         {.field = QStringLiteral("kc_sl"), .caption = QStringLiteral("库存数量"), .width = 65},
                         {.field = QStringLiteral("kc_cbj"), .caption = QStringLiteral("成本价"), .width = 65}});
    // Several rows can be selected for DeleteSelected; btnModiClick and ShowClass work on the
    // query's current row.
    stockGrid->SetMultiSelect(true);
    MarkRows(stockGrid, QStringLiteral("ggsn"), QColor(0, 128, 0));
    stockGrid->setToolTip(QStringLiteral("文字为绿色的商品，表示已经发生过业务。"));
    col->addWidget(stockGrid, 1);
    popup = new QMenu(this);
    popup->addAction(QStringLiteral("修改数量或成本价(&W)"), this, [this] { btnModiClick(); });
    popup->addAction(QStringLiteral("显示该类别商品(&X)"), this, [this] { ShowClass(); });
    popup->addAction(QStringLiteral("删除所选商品(&Y)"), this, [this] { DeleteSelected(); });
    popup->addAction(QStringLiteral("显示所有商品(&Z)"), this, [this] { ShowAll(); });
    connect(stockGrid, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { popup->popup(at); });
    connect(stockGrid, &TDataGrid::RowDoubleClicked, this, [this] { btnModiClick(); });
    connect(search, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(modi, &QPushButton::clicked, this, [this] { btnModiClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    // Filling the box and choosing its first entry also change the index. The flag keeps those
    // changes from starting loads that FormActivate does once at its end.
    connect(comCkxx, &QComboBox::currentIndexChanged, this, [this] {
        if (activating)
            return;
        LoadCatalogue();
        LoadStock();
    });
    return group;
}

// Read from the box at each use, so queries and dialogs follow the current choice without a stored
// copy.
QString TF_Qcjz::WarehouseSn() const { return GetCxComboKey(comCkxx, comCkxx->currentIndex()); }

void TF_Qcjz::FormActivate()
{
    activating = true;
    FillKeyedComboBox(comCkxx, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("id"),
                      QStringLiteral("ck_sn"));
    comCkxx->setCurrentIndex(comCkxx->count() > 0 ? 0 : -1);
    withoutWarehouses = comCkxx->count() == 0;
    // Without a warehouse no list can be loaded. The flag is cleared before the warehouse window
    // opens, since this path never reaches the end of the method, and both lists stay unloaded.
    if (withoutWarehouses) {
        activating = false;
        ShowMsg(QStringLiteral("没有仓库信息，需要先添加仓库信息！"));
        ShowFormModal(QStringLiteral("TF_Ckgl"));
        return;
    }
    // The tree must be filled before SelectFirstLeaf searches it.
    classTree->Reload();
    cxPage->setCurrentIndex(0);
    LoadCatalogue();
    LoadStock();
    // Gives the second tab a class to show when it is first opened, since only the first tab's
    // list has been loaded so far.
    SelectFirstLeaf();
    activating = false;
    SetMoneyColumnFormat(*stockGrid, QStringLiteral("kc_cbj"));
    SetQtyColumnFormat(*stockGrid, QStringLiteral("kc_sl"));
}

// The iterator goes down into children before siblings, so a tree of A with child A1 and then B
// selects A1. A top item without children counts as a leaf, and an empty tree keeps no selection.
void TF_Qcjz::SelectFirstLeaf()
{
    for (QTreeWidgetItemIterator it(classTree); *it; ++it)
        if ((*it)->childCount() == 0) {
            classTree->setCurrentItem(*it);
            return;
        }
}

void TF_Qcjz::FormClose()
{
    for (const char* name : {"Q_Goods1", "Q_Goods2", "Q_Kcsp"})
        Q(name).Close();
}

TDataGrid* TF_Qcjz::VisibleCatalogue() const { return cxPage->currentIndex() == 0 ? goodsGrid1 : goodsGrid2; }

TQuery& TF_Qcjz::VisibleCatalogueQuery() const { return VisibleCatalogue()->Query(); }

// Loads only the visible tab; the other one is loaded when it is switched to. The class query
// takes its parameters in the order class, warehouse, with an empty class code while nothing is
// chosen in the tree.
void TF_Qcjz::LoadCatalogue()
{
    if (cxPage->currentIndex() == 0)
        OpenQuery(Q("Q_Goods1"), OpeningCatalogueSql(false), {WarehouseSn()});
    else
        OpenQuery(Q("Q_Goods2"), OpeningCatalogueSql(true),
                  {classTree->HasCurrent() ? classTree->CurrentSn() : QString(), WarehouseSn()});
    // Applied again after each load so that the list keeps to the text still standing in the
    // search box.
    FilterCatalogue();
}

void TF_Qcjz::LoadStock()
{
    const TSqlText list = OpeningStockList(WarehouseSn());
    OpenQuery(Q("Q_Kcsp"), list.sql, list.params);
}

void TF_Qcjz::FilterCatalogue() { VisibleCatalogue()->SetQuickFilter(tKey->text().trimmed(), kSearchFields); }

// The text of tkey2 takes effect only through this call, whereas tKey filters at each change of
// its text.
void TF_Qcjz::btnSearchClick() { stockGrid->SetQuickFilter(tkey2->text().trimmed(), kSearchFields); }

void TF_Qcjz::ShowAll()
{
    // Clearing the box does not filter by itself, so the search is run once more with the empty
    // text.
    tkey2->clear();
    btnSearchClick();
}

void TF_Qcjz::ShowClass()
{
    TQuery& stock = Q("Q_Kcsp");
    if (stock.IsEmpty())
        return;
    // Taken from the current row before the filter changes which rows are shown.
    const QString classSn = stock.FieldByName(QStringLiteral("gc_sn")).AsString();
    tkey2->clear();
    // The code may stand anywhere in the field: "01" becomes "%01%", which matches "01" and
    // "0102".
    stockGrid->SetLikeFilter(QStringLiteral("gc_sn"), QStringLiteral("%") + classSn + QStringLiteral("%"));
}

void TF_Qcjz::btnAddClick()
{
    TQuery& goods = VisibleCatalogueQuery();
    if (!goods.Active() || goods.IsEmpty())
        return;
    // Copied before the dialog, because the reload reopens the query and the row has to be found
    // again by this code.
    const QString goodsSn = goods.FieldByName(QStringLiteral("g_sn")).AsString();
    // Goods can be entered once per warehouse. Goods already there are changed through
    // btnModiClick.
    if (OpeningStockEntered(goodsSn, WarehouseSn())) {
        ShowMsg(QStringLiteral("当前仓库中已存在该商品，不能重复建账！"));
        return;
    }
    TF_Qcjz_Add& dialog = FormInstance(F_Qcjz_Add);
    // The same dialog serves both commands: "1" marks a new entry here, and btnModiClick sets "2"
    // for a change.
    dialog.btnFlag = QStringLiteral("1");
    dialog.warehouseSn = WarehouseSn();
    dialog.gsn->setText(goodsSn);
    dialog.dwname->setText(goods.FieldByName(QStringLiteral("dw_name")).AsString());
    dialog.gname->setText(goods.FieldByName(QStringLiteral("g_name")).AsString());
    dialog.ckname->setText(comCkxx->currentText());
    // The goods' g_jj is offered as the cost price of the new entry.
    dialog.tcbj->SetValue(goods.FieldByName(QStringLiteral("g_jj")).AsFloat());
    ShowFormModal(dialog);
    // The dialog's outcome is not examined, so both lists are reloaded after a cancel as well.
    LoadCatalogue();
    LoadStock();
    // The reference still names the query that was reopened: the modal dialog keeps the user from
    // switching tabs in between.
    goods.Locate(QStringLiteral("g_sn"), {goodsSn});
}

void TF_Qcjz::btnModiClick()
{
    TQuery& stock = Q("Q_Kcsp");
    if (!stock.Active() || stock.IsEmpty())
        return;
    // A filled ggsn marks goods that already have business, whose opening quantity and cost may no
    // longer change.
    if (!stock.FieldByName(QStringLiteral("ggsn")).AsString().isEmpty()) {
        ShowMsg(QStringLiteral("该商品发生过业务，不能修改建账信息！"));
        return;
    }
    const QString goodsSn = stock.FieldByName(QStringLiteral("g_sn")).AsString();
    TF_Qcjz_Add& dialog = FormInstance(F_Qcjz_Add);
    dialog.btnFlag = QStringLiteral("2");
    dialog.warehouseSn = WarehouseSn();
    dialog.gsn->setText(goodsSn);
    dialog.dwname->setText(stock.FieldByName(QStringLiteral("dw_name")).AsString());
    dialog.gname->setText(stock.FieldByName(QStringLiteral("g_name")).AsString());
    dialog.ckname->setText(comCkxx->currentText());
    dialog.tsl->SetValue(stock.FieldByName(QStringLiteral("kc_sl")).AsFloat());
    dialog.tcbj->SetValue(stock.FieldByName(QStringLiteral("kc_cbj")).AsFloat());
    ShowFormModal(dialog);
    // The catalogue shows neither quantity nor opening cost, so only the stock side needs
    // reloading.
    LoadStock();
    stock.Locate(QStringLiteral("g_sn"), {goodsSn});
}

void TF_Qcjz::btnPlClick()
{
    TQuery& goods = VisibleCatalogueQuery();
    if (!goods.Active() || goods.IsEmpty())
        return;
    // The guard must stay a named local until the method ends, because the dialog runs within its
    // lifetime and the code is handed over through Comm::DialogValue.
    const TSlotGuard value(Comm::DialogValue, goods.FieldByName(QStringLiteral("g_sn")).AsString());
    TF_Qcjz_Pl& dialog = FormInstance(F_Qcjz_Pl);
    dialog.warehouseSn = WarehouseSn();
    dialog.ckname->setText(comCkxx->currentText());
    ShowFormModal(dialog);
    // Nothing is reloaded when the dialog reports no written entries, which leaves both lists and
    // their current rows alone.
    if (dialog.written > 0) {
        LoadCatalogue();
        LoadStock();
    }
}

void TF_Qcjz::DeleteSelected()
{
    TQuery& stock = Q("Q_Kcsp");
    if (!stock.Active() || stock.IsEmpty())
        return;
    TF_Qcjz_Dele& dialog = FormInstance(F_Qcjz_Dele);
    dialog.warehouseSn = WarehouseSn();
    // The dialog instance may have been used before, so codes from an earlier deletion must go
    // first.
    dialog.selected.clear();
    // The column positions are the same for all rows, so they are looked up once before the loop.
    const int sn = stock.FieldIndex(QStringLiteral("g_sn"));
    const int name = stock.FieldIndex(QStringLiteral("g_name"));
    // Each selected row is handed over as a pair of code and name, so the dialog does not depend
    // on the grid's row numbers.
    for (int row : stockGrid->SelectedRows())
        dialog.selected.append({stock.CellText(row, sn), stock.CellText(row, name)});
    ShowFormModal(dialog);
    LoadStock();
}
