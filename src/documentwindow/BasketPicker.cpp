/*
 * Runs a window in which goods with a bill in jxc_plxx are picked into a basket and then moved
 * into a document. LoadList fills the goods list, ShowBill follows its current row, and picked
 * goods live as the operator's rows in jxc_tempspxf, shown by OpenStaged. Confirming goes through
 * MoveStaged, which hands the basket to a pending document or to the document window and then
 * empties the staging. The queries belong to F_DataModule and are found by name, so they outlast
 * the window. Comm::DocContext decides which document is the target, both for the move and for the
 * goods left out of the list.
 */
#include "BasketPicker.h"
#include "documents/BilledDocumentBook.h"
#include "BilledDocumentWindow.h"
#include "DocumentColumns.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Shared by the two goods grids, so both tabs show the same columns.
QList<TGridColumn> GoodsColumns()
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100, QStringLiteral("商品数：")),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
            Column(QStringLiteral("g_kc"), QStringLiteral("库存数"), 70)};
}

} // namespace

// The member kind is a reference, so the description passed in must outlive the picker.
TBasketPicker::TBasketPicker(const TBasketPickerKind& k, QWidget* parent)
    : TGoodsPicker({QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"), QStringLiteral("gg_name")},
                   {.defaultQuantity = false, .several = false, .quickPick = false}, parent),
      kind(k)
{
    setObjectName(kind.name);
    setWindowTitle(kind.caption);
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    NewSearchEdit()->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    bar->addWidget(new QLabel(kind.searchCaption));
    bar->addWidget(tkey, 1);
    btnSele = AddButton(bar, "btnSele", QStringLiteral("加入所选商品"));
    col->addLayout(bar);
    AddInstructions(col, kind.hints);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(BuildGoods());
    split->addWidget(BuildBasket());
    col->addWidget(split, 1);
    auto* row = new QHBoxLayout;
    AddStagedButtons(row);
    row->addStretch();
    AddConfirmButtons(row);
    col->addLayout(row);
    connect(tkey, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(btnSele, &QPushButton::clicked, this, [this] { Pick(); });
    // These keys are shortcuts to the same base class operations for staged rows and for moving
    // them into the document.
    Keys().Add(Qt::Key_Delete, [this] { DeleteStaged(); });
    Keys().Add(Qt::Key_F9, [this] { ModifyStaged(); });
    Keys().Add(Qt::Key_F5, [this] { MoveIntoDocument(); });
}

QWidget* TBasketPicker::BuildGoods()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Has to come first: the grids, the page control and the class tree used below are set up by
    // this call.
    BuildGoodsTabs(F_DataModule->Q(QStringLiteral("Q_GoodsXs")), "cxGridGoods",
                   F_DataModule->Q(QStringLiteral("Q_Goods2")))
        ->setStretchFactor(1, 1);
    for (TDataGrid* grid : {cxGridView, cxGridGoods2View}) {
        grid->SetColumns(GoodsColumns());
        grid->SetAutoWidth(true);
    }
    row->addWidget(cxPage, 3);
    auto* bill = new QVBoxLayout;
    bill->addWidget(new QLabel(QStringLiteral("配料明细：")));
    cxGrid2 = NamedGrid(F_DataModule->Q(QStringLiteral("Q_Cppl")), "cxGrid2");
    cxGrid2->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 90, QStringLiteral("数量：")),
                         Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 120),
                         Column(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80),
                         Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                         Column(QStringLiteral("pl_sl"), QStringLiteral("配料数量"), 70)});
    cxGrid2->SetAutoWidth(true);
    bill->addWidget(cxGrid2, 1);
    row->addLayout(bill, 2);
    // Another class in the tree means another goods list, so the query is run again rather than
    // filtered.
    connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] { LoadList(); });
    ConnectGoodsGrids();
    // Both grids are connected, so the bill follows the highlighted goods on either tab.
    for (TDataGrid* grid : {cxGridView, cxGridGoods2View})
        connect(grid, &TDataGrid::CurrentRowChanged, this, [this] { ShowBill(); });
    return box;
}

QWidget* TBasketPicker::BuildBasket()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new QLabel(QStringLiteral("所选商品")));
    cxGrid1View = NamedGrid(Basket(), "cxGrid1");
    cxGrid1View->SetColumns({TGridColumn{QStringLiteral("g_sn"), QStringLiteral("产品编号"), true, 100, {}, {},
                                         TFooterKind::Text, QStringLiteral("产品数：")},
                             Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 160),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                             Column(QStringLiteral("ts_dj"), QStringLiteral("生产成本"), 80),
                             SumColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70),
                             SumColumn(QStringLiteral("ts_zje"), QStringLiteral("生产总成本"), 90)});
    cxGrid1View->SetAutoWidth(true);
    col->addWidget(cxGrid1View, 1);
    connect(cxGrid1View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyStaged(); });
    return box;
}

// Static, so code without a picker at hand can reach the basket. It is one query of the data
// module, not one per window.
TQuery& TBasketPicker::Basket() { return F_DataModule->Q(QStringLiteral("Q_Spxf5")); }

TQuery& TBasketPicker::Staged() const { return Basket(); }

// Formats are applied on activation rather than in the constructor, so the current setting of
// ShowCostPrice is taken up each time.
void TBasketPicker::FormActivate()
{
    StartPicking();
    ApplyFormats();
}

void TBasketPicker::ApplyFormats()
{
    for (TDataGrid* grid : {cxGridView, cxGridGoods2View})
        SetQtyColumnFormat(*grid, QStringLiteral("g_kc"));
    SetQtyColumnFormat(*cxGrid2, QStringLiteral("pl_sl"));
    SetQtyColumnFormat(*cxGrid1View, QStringLiteral("ts_sl"));
    // The unit cost and the total cost are shown or hidden together, since either one with the
    // quantity would reveal the other.
    for (const char* cost : {"ts_dj", "ts_zje"}) {
        SetMoneyColumnFormat(*cxGrid1View, QLatin1String(cost));
        cxGrid1View->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
    }
}

void TBasketPicker::LoadList()
{
    const bool byClass = cxPage->currentIndex() == 1;
    // Values are bound in the order the question marks stand in the finished text, not by the %n
    // numbers: the one in OwnRow (%4) comes first, then the target number, then the class, which
    // exists on the second tab alone.
    QVariantList params{Comm::OperatorName, TargetNumber()};
    QString classCondition;
    if (byClass) {
        classCondition = QStringLiteral(" and a.gc_sn=?");
        params << ClassKey();
    }
    // Both "g_sn is not null" conditions matter: a single null inside a "not in" subquery makes
    // the test unknown for goods it does not contain, and the list would come out empty. The
    // user's sort order, when there is one, replaces that of the kind.
    OpenQuery(Goods(),
              QStringLiteral("select a.* from jxc_goods a where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn in (select g_sn from "
                             "jxc_plxx) and a.g_sn not in (select g_sn from jxc_tempspxf where "
                             "%4 and g_sn is not null) and a.g_sn not in (select g_sn from %1 where gl_djh=? and "
                             "g_sn is not null)%2 order by %3")
                  .arg(kind.book->products, classCondition, SortOrder().isEmpty() ? kind.goodsOrder : SortOrder(),
                       OwnRow()),
              params);
    // The reopened list has to be searched again with the text still in the field, and its current
    // goods may have changed, so the bill is read again as well.
    Search();
    ShowBill();
}

// With no goods listed the query is closed, so that the bill of the previous goods does not stay
// on screen. The inner joins leave out a material whose goods or warehouse record is missing.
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

// Sorted by falling id, so the product staged last stands at the top.
void TBasketPicker::OpenStaged()
{
    OpenQuery(Basket(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a join jxc_goods b "
                             "on a.g_sn=b.g_sn where %1 order by a.id desc")
                  .arg(OwnRow(QStringLiteral("a"))),
              {Comm::OperatorName});
}

bool TBasketPicker::HasLineDialog() const { return FormClassExists(kind.lineForm); }

QString TBasketPicker::LineMode(bool add) const { return add ? kind.addMode : kind.modiMode; }

void TBasketPicker::ShowLineDialog() { ShowFormModal(kind.lineForm); }

// The goods query leaves out what is staged, so running it again takes the picked product off the
// list.
void TBasketPicker::Picked()
{
    OpenStaged();
    LoadList();
}

// Reopening the query loses the current row, so it is found again by its id. The goods list stays
// as it is, because a changed row still holds its product.
void TBasketPicker::StagedChanged(qint64 stagedId)
{
    OpenStaged();
    Basket().Locate(QStringLiteral("id"), {stagedId});
}

// The list is read after the removal, since its query looks at the staging table to decide what to
// leave out.
void TBasketPicker::Unstage(qint64 stagedId)
{
    UnstageBilledProduct(stagedId);
    LoadList();
}

// Read anew at each call, so DocContext must keep its value from the opening of the picker until
// the basket is moved.
bool TBasketPicker::Pending() const { return Comm::DocContext == kind.pendingContext; }

// A kind whose pendingContext can occur must supply pendingNumber, as it is called without a test.
// The window function must be set as well, though it may return null.
QString TBasketPicker::TargetNumber() const
{
    if (Pending())
        return kind.pendingNumber();
    const TBilledDocumentWindow* window = kind.window();
    return window ? window->DocNo() : QString();
}

// A closed or empty basket needs no move and counts as done. After a refusal the function returns
// before the clearing, so the staged products are still there.
bool TBasketPicker::MoveStaged()
{
    if (Basket().Active() && !Basket().IsEmpty() && !MoveBasket())
        return false;
    ClearOperatorTemp();
    OpenStaged();
    return true;
}

// A refusal can come from the pending document alone, when it was approved while the picker was
// open; the user is told here, so the caller just stops.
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

QString TBasketPicker::CloseQuestion() const { return QStringLiteral("所选商品还未保存，是否保存？"); }

// The bill query lives in the data module and would stay open after the window, so it is closed
// here.
void TBasketPicker::FormClose()
{
    TGoodsPicker::FormClose();
    F_DataModule->Q(QStringLiteral("Q_Cppl")).Close();
}
