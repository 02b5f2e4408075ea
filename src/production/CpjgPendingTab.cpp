/*
 * Builds and fills the tab of assembly documents that wait for approval. Search loads the document
 * list, and setShspList then loads the lines of the selected document or closes them when nothing
 * is selected. Both grids read named datasets of the shared data module, which the static List and
 * Lines return. Buttons and menus mostly lead to actions of the base class; this class supplies
 * the words, the statements, the cost rights and the approval of a single document through the
 * assembly window.
 */
#include "CpjgPendingTab.h"
#include "TF_Cpjg.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documents/DocumentQueries.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// List and Lines are static, so they can be called here for the base class before this object is
// constructed.
TCpjgPendingTab::TCpjgPendingTab(TF_Cpjg& w) : TBilledPendingTab(w, TF_Cpjg::Kind(), List(), Lines()), window(w)
{
    words.word = QStringLiteral("cpjg");
    words.pendingContext = QStringLiteral("cpjg_wsh");
    words.lineMode = QStringLiteral("cpjg_modi2");
    words.lineForm = QStringLiteral("TF_Cpjg_Sele");
    words.dateField = QStringLiteral("jg_scrq");
    auto* col = new QVBoxLayout(this);
    AddSearchBar(*col, QStringLiteral("单号、仓库或备注："));
    cxGrid2View->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 110),
                             Column(QStringLiteral("jg_scrq"), QStringLiteral("开单日期"), 80),
                             Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 90),
                             Column(QStringLiteral("de_name"), QStringLiteral("生产部门"), 90),
                             SumColumn(QStringLiteral("zsl"), QStringLiteral("总数量"), 70),
                             SumColumn(QStringLiteral("zcb"), QStringLiteral("总成本"), 90),
                             Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 70),
                             Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 70),
                             Column(QStringLiteral("jg_note"), QStringLiteral("备注"), 150)});
    cxGrid2View->SetAutoWidth(true);
    col->addWidget(cxGrid2View, 1);
    // Must come before ConnectActions: BuildLines creates btnTab2Modi and btnDele, which are
    // handed over there.
    col->addWidget(BuildLines(), 1);
    auto* help = new QLabel(QStringLiteral("说明：“待审核”的加工单只有变成“已审核”状态后，才会使库存量、帐务等信息发生变化。"
                                           "“已审核”状态的单据不允许再修改，“待审核”的单据允许修改"));
    help->setWordWrap(true);
    col->addWidget(help);
    auto* row = new QHBoxLayout;
    btn_ChaKan = AddButton(row, "btn_ChaKan", QStringLiteral("查看单据"));
    btn_Dele = AddButton(row, "btn_Dele", QStringLiteral("删除单据"));
    btn_Check = AddButton(row, "btn_Check", QStringLiteral("审核全部"));
    btn_Date = AddButton(row, "btn_Date", QStringLiteral("更改"));
    btn_Prin = AddButton(row, "btn_Prin", QStringLiteral("打印"));
    btn_Export = AddButton(row, "btn_Export", QStringLiteral("导出"));
    row->addStretch();
    btn_Exit = AddButton(row, "btn_Exit", QStringLiteral("退出"));
    col->addLayout(row);
    listPrint = {QStringLiteral("cpjgdsh.fr3"), QStringLiteral("cpjgdsh")};
    ConnectActions({.search = btnSearch2, .view = btn_ChaKan, .print = btn_Prin, .exportList = btn_Export,
                    .approveAll = btn_Check, .remove = btn_Dele, .exit = btn_Exit, .modifyLine = btnTab2Modi,
                    .deleteLine = btnDele});
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeHeader(QStringLiteral("TF_ModiDateLy"), QStringLiteral("cpjg")); });
    // Runs last because the menus attach to both grids and to the export and print buttons created
    // above.
    BuildMenus();
}

// Returns the lower half of the tab: the line grid with its own buttons. Besides the returned box
// it sets cxGrid3View, btnAdd, btnTab2Modi and btnDele, which the menus, the rights and
// setShspList use later.
QWidget* TCpjgPendingTab::BuildLines()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    // Bound to the dataset that setShspList reopens for each selected document, so the grid needs
    // no reference to the document itself.
    cxGrid3View = new TDataGrid(Lines());
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3View->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 110),
                             Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                             Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                             Column(QStringLiteral("jg_cb"), QStringLiteral("单价"), 80),
                             SumColumn(QStringLiteral("jg_sl"), QStringLiteral("数量"), 70),
                             SumColumn(QStringLiteral("jg_zcb"), QStringLiteral("总成本"), 90),
                             Column(QStringLiteral("jg_ddh"), QStringLiteral("订单号"), 100)});
    cxGrid3View->SetAutoWidth(true);
    col->addWidget(cxGrid3View, 1);
    auto* row = new QHBoxLayout;
    btnAdd = AddButton(row, "btnAdd", QStringLiteral("新增商品"));
    btnTab2Modi = AddButton(row, "btnTab2Modi", QStringLiteral("修改商品"));
    btnDele = AddButton(row, "btnDele", QStringLiteral("删除商品"));
    row->addStretch();
    col->addLayout(row);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddLinesByForm(QStringLiteral("TF_Cpjg_Add")); });
    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    return box;
}

void TCpjgPendingTab::BuildMenus()
{
    QMenu* listMenu = ContextMenu(*cxGrid2View);
    listMenu->addAction(QStringLiteral("单据审核(&W)"), this, [this] { ApproveOne(); });
    listMenu->addAction(QStringLiteral("查看单据(&X)"), this, [this] { ViewDocument(); });
    listMenu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { DeleteDocument(); });
    // Export and print go through the button's click, which does nothing while the button is
    // disabled. The menu entry for printing thus follows the right set in ApplyRights.
    listMenu->addAction(QStringLiteral("导出Excel表(&E)"), btn_Export, &QPushButton::click);
    listMenu->addAction(QStringLiteral("打印(&Z)"), btn_Prin, &QPushButton::click);
    QMenu* lineMenu = ContextMenu(*cxGrid3View);
    lineMenu->addAction(QStringLiteral("增加商品(&X)"), this, [this] { AddLinesByForm(QStringLiteral("TF_Cpjg_Add")); });
    lineMenu->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { ModifyLine(); });
    lineMenu->addAction(QStringLiteral("删除商品(&Z)"), this, [this] { DeleteLine(); });
}

TQuery& TCpjgPendingTab::List() { return F_DataModule->Q(QStringLiteral("Q_Scjgdwsh")); }
TQuery& TCpjgPendingTab::Lines() { return F_DataModule->Q(QStringLiteral("Q_Scjgdwshlb")); }

QString TCpjgPendingTab::SelectedNumber() { return NumberOf(List()); }

// Applies the user's rights to the built controls, so it needs the constructor to have finished.
// Cost figures are hidden in both grids by one switch: the document total zcb above, the unit cost
// jg_cb and line total jg_zcb below.
void TCpjgPendingTab::ApplyRights()
{
    btn_ChaKan->setEnabled(HasRight(QStringLiteral("qtcz"), 15));
    // The printed list is tied to the same switch as the cost columns.
    btn_Prin->setEnabled(Comm::ShowCostPrice);
    cxGrid2View->SetColumnVisible(QStringLiteral("zcb"), Comm::ShowCostPrice);
    cxGrid3View->SetColumnVisible(QStringLiteral("jg_cb"), Comm::ShowCostPrice);
    cxGrid3View->SetColumnVisible(QStringLiteral("jg_zcb"), Comm::ShowCostPrice);
    SetMoneyColumnFormat(*cxGrid2View, QStringLiteral("zcb"));
    SetMoneyColumnFormat(*cxGrid3View, QStringLiteral("jg_cb"));
    SetMoneyColumnFormat(*cxGrid3View, QStringLiteral("jg_zcb"));
    SetQtyColumnFormat(*cxGrid2View, QStringLiteral("zsl"));
    SetQtyColumnFormat(*cxGrid3View, QStringLiteral("jg_sl"));
}

void TCpjgPendingTab::Search()
{
    // A blank key becomes "%%", which matches any document number, so an empty search lists every
    // pending document the other conditions let through.
    const QString key = QStringLiteral("%") + tchkKey->text().trimmed() + QStringLiteral("%");
    // The totals come from a subquery grouped by document: lines with jg_sl 3 and 5 give zsl 8.
    // Because it is an inner join, a document without lines is not listed. The four likes stand in
    // brackets so that their "or" cannot lift the pending status or the warehouse restriction, and
    // each takes one of the four bound keys.
    OpenQuery(List(),
              QStringLiteral("select a.*,b.ck_name,c.u_name,d.zsl,d.zcb,e.de_name from jxc_scjgd a join jxc_ckxx b on "
                             "a.ck_sn=b.ck_sn join jxc_user c on a.u_sn=c.u_sn join (select gl_djh,sum(jg_sl) as zsl,"
                             "sum(jg_zcb) as zcb from jxc_scjgdlb group by gl_djh) d on a.gl_djh=d.gl_djh join jxc_dept e "
                             "on a.de_sn=e.de_sn where a.jg_status=0 ")
                  + WarehouseBinding(QStringLiteral("b"))
                  + QStringLiteral(" and (a.gl_djh like ? or b.ck_name like ? or b.ck_sn like ? or a.jg_note like ?) "
                                   "order by a.gl_djh"),
              {key, key, key, key});
    // The new result has a new current row, so the lines and their buttons must be brought in step
    // with it.
    setShspList();
}

// Brings the lower grid in step with the selected document. It runs after a search and relies on
// the list's current row.
void TCpjgPendingTab::setShspList()
{
    const QString number = SelectedNumber();
    for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele})
        b->setEnabled(!number.isEmpty());
    // Closing the dataset keeps the previous document's lines from staying on screen, and it makes
    // ViewAllowed return false.
    if (number.isEmpty()) {
        Lines().Close();
        return;
    }
    // Sorted by the line id, so the lines keep a stable order when the dataset is reopened after a
    // change.
    OpenQuery(Lines(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_scjgdlb a join jxc_goods b "
                             "on a.g_sn=b.g_sn where a.gl_djh=? order by a.id"),
              {number});
}

QString TCpjgPendingTab::ApproveListed(const QString& number, const QString& date)
{
    // The check comes first because checkDj changes the document. A document that does not pass is
    // left pending, and the returned text is empty in both cases.
    if (ApprovalAllowed(number, date))
        window.checkDj(number);
    return {};
}

// Active is tested before IsEmpty because setShspList closes the dataset when no document is
// selected.
bool TCpjgPendingTab::ViewAllowed() const { return Lines().Active() && !Lines().IsEmpty(); }
