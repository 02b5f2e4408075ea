/*
 * Lists the product lines of plans still at jg_status 0 and, below them, the materials of the
 * selected line. The constructor builds the widgets and hands the buttons to the base class, which
 * runs the shared actions. Search loads the list and then calls setShspList, which brings the
 * caption, line buttons and materials in step with the current row. Both result sets live in named
 * queries of the data module, not in the tab. Relocate repeats the search and finds the earlier
 * row again.
 */
#include "PlanPendingTab.h"
#include "TF_Plan.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

TPlanPendingTab::TPlanPendingTab(TF_Plan& w) : TBilledPendingTab(w, PlanBilledKind(), List(), Materials())
{
    words.pendingContext = QStringLiteral("plan_wsh");
    words.lineMode = QStringLiteral("plan_wsh");
    words.lineForm = QStringLiteral("TF_Plan_Sele");
    // The name of a column that Search selects; if it is renamed in that statement, it has to
    // change here as well.
    words.dateField = QStringLiteral("jg_rq");
    words.approveQuestion = QStringLiteral("您确定要审核该单据吗！");
    words.deleteQuestion = QStringLiteral("您确定要删除该“待审核”单据吗！");
    words.lineDeleteQuestion = QStringLiteral("您确定要删除当前选中的产品吗！");
    auto* col = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    btn_ChaKan = AddButton(row, "btn_ChaKan", QStringLiteral("查看单据"));
    btn_Dele = AddButton(row, "btn_Dele", QStringLiteral("删除单据"));
    btn_Check = AddButton(row, "btn_Check", QStringLiteral("审核数据"));
    btn_Prin = AddButton(row, "btn_Prin", QStringLiteral("打印"));
    btn_Export = AddButton(row, "btn_Export", QStringLiteral("导出"));
    btn_Exit = AddButton(row, "btn_Exit", QStringLiteral("退出"));
    row->addStretch();
    col->addLayout(row);
    AddSearchBar(*col, QStringLiteral("请输入单据相关信息进行查询："));
    // The columns gl_djh, g_sn, jg_sl and a_name reach the grid only through the a.* of Search,
    // which names none of them, so narrowing that select would empty them.
    cxGrid2View->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("计划单号"), 110),
                             Column(QStringLiteral("jg_ddh"), QStringLiteral("订单号"), 90),
                             Column(QStringLiteral("jg_rq"), QStringLiteral("开单日期"), 80),
                             Column(QStringLiteral("g_sn"), QStringLiteral("产品编号"), 80),
                             Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 120),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
                             SumColumn(QStringLiteral("jg_sl"), QStringLiteral("计划数量"), 70),
                             Column(QStringLiteral("jg_jhrq"), QStringLiteral("交货日期"), 80),
                             Column(QStringLiteral("de_name"), QStringLiteral("部门名称"), 70),
                             Column(QStringLiteral("jg_note"), QStringLiteral("备注"), 90),
                             Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60),
                             Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)});
    cxGrid2View->SetAutoWidth(true);
    col->addWidget(cxGrid2View, 1);
    // Has to run before ConnectActions, because BuildMaterials creates btnTab2Modi and btnDele,
    // which are passed on there.
    col->addWidget(BuildMaterials(), 1);
    listPrint = {QStringLiteral("plandsh.fr3"), QStringLiteral("plandsh")};
    ConnectActions({.search = btnSearch2, .view = btn_ChaKan, .print = btn_Prin, .exportList = btn_Export,
                    .remove = btn_Dele, .exit = btn_Exit, .modifyLine = btnTab2Modi, .deleteLine = btnDele});
    // Approval is not among the actions handed over above, so its button is connected here, to the
    // same ApproveOne that the context menu calls.
    connect(btn_Check, &QPushButton::clicked, this, [this] { ApproveOne(); });
    BuildMenu();
}

// Builds the lower panel and sets the line buttons, the caption label and the materials grid as it
// goes. The panel is returned without a parent; the caller's layout takes it over when it is
// added.
QWidget* TPlanPendingTab::BuildMaterials()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("RzPanel_Bott"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("产品配料信息：")));
    lg_name1 = new QLabel;
    lg_name1->setObjectName(QStringLiteral("lg_name1"));
    row->addWidget(lg_name1);
    row->addStretch();
    btnAdd = AddButton(row, "btnAdd", QStringLiteral("新增商品"));
    btnTab2Modi = AddButton(row, "btnTab2Modi", QStringLiteral("修改商品"));
    btnDele = AddButton(row, "btnDele", QStringLiteral("删除商品"));
    col->addLayout(row);
    cxGrid3View = new TDataGrid(Materials());
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3View->SetColumns({CountColumn(QStringLiteral("pl_gsn"), QStringLiteral("配料编号"), 90),
                             Column(QStringLiteral("g_name"), QStringLiteral("配料名称"), 140),
                             Column(QStringLiteral("pl_sl"), QStringLiteral("单位配料"), 70),
                             SumColumn(QStringLiteral("pl_zsl"), QStringLiteral("配料总数量"), 80),
                             SumColumn(QStringLiteral("g_kc"), QStringLiteral("当前库存"), 80),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                             Column(QStringLiteral("pl_note"), QStringLiteral("备注"), 120)});
    cxGrid3View->SetAutoWidth(true);
    col->addWidget(cxGrid3View, 1);
    // Adding lines is connected here, since btnAdd is not passed to ConnectActions as the modify
    // and delete buttons are.
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddLinesByForm(QStringLiteral("TF_Plan_Add")); });
    return box;
}

void TPlanPendingTab::BuildMenu()
{
    QMenu* menu = ContextMenu(*cxGrid2View);
    menu->addAction(QStringLiteral("查看单据(&X)"), this, [this] { ViewDocument(); })->setObjectName(QStringLiteral("btnRChakan"));
    menu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { DeleteDocument(); })
        ->setObjectName(QStringLiteral("btnRDele"));
    menu->addAction(QStringLiteral("审核单据(&Z)"), this, [this] { ApproveOne(); })->setObjectName(QStringLiteral("btnRChk"));
}

// Looked up by name on each call, so whoever asks the data module for the same name shares this
// result set and its current row. Being static, both can be used before the tab exists, as the
// constructor does when it passes them to the base class.
TQuery& TPlanPendingTab::List() { return F_DataModule->Q(QStringLiteral("Q_Plansh")); }
TQuery& TPlanPendingTab::Materials() { return F_DataModule->Q(QStringLiteral("Q_Plansh2")); }

QString TPlanPendingTab::SelectedNumber() { return NumberOf(List()); }

void TPlanPendingTab::ApplyFormats()
{
    SetQtyColumnFormat(*cxGrid2View, QStringLiteral("jg_sl"));
    for (const char* qty : {"pl_sl", "pl_zsl", "g_kc"})
        SetQtyColumnFormat(*cxGrid3View, QLatin1String(qty));
}

void TPlanPendingTab::Search()
{
    // The trimmed key is matched anywhere in the text: " A1 " becomes "%A1%". An empty key becomes
    // "%%", which matches any value that is not null, so it lists the pending plans without
    // narrowing them.
    const QString key = QStringLiteral("%") + tchkKey->text().trimmed() + QStringLiteral("%");
    // The one key is bound three times, once for each question mark: product number, name and
    // g_jm. Sorting by plan and then line id keeps the lines of a plan together.
    OpenQuery(List(),
              QStringLiteral("select a.*,b.jg_rq,b.jg_jhrq,b.kh_sn,b.jg_note,d.u_name,c.de_name,e.g_name,e.dw_name,"
                             "e.gg_name,b.jg_ddh from jxc_planlb a join jxc_plan b on a.gl_djh=b.gl_djh join jxc_dept c "
                             "on b.de_sn=c.de_sn join jxc_user d on b.u_sn=d.u_sn join jxc_goods e on a.g_sn=e.g_sn "
                             "where b.jg_status=0 and (e.g_sn like ? or e.g_name like ? or e.g_jm like ?) order by "
                             "b.gl_djh,a.id"),
              {key, key, key});
    // The reopened list may stand on another row or be empty, so everything that depends on the
    // selection has to follow.
    setShspList();
}

void TPlanPendingTab::setShspList()
{
    const QString number = SelectedNumber();
    lg_name1->clear();
    for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele})
        b->setEnabled(!number.isEmpty());
    // With no row selected the materials are closed, otherwise those of the previous selection
    // would stay on screen under an empty caption.
    if (number.isEmpty()) {
        Materials().Close();
        return;
    }
    lg_name1->setText(List().FieldByName(QStringLiteral("g_name")).AsString());
    // Both keys are needed: the plan number alone would bring in the materials of the plan's other
    // products.
    OpenQuery(Materials(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_kc,b.g_bz from jxc_planpl a join "
                             "jxc_goods b on a.pl_gsn=b.g_sn where a.gl_djh=? and a.g_sn=? order by a.id"),
              {number, List().FieldByName(QStringLiteral("g_sn")).AsString()});
}

void TPlanPendingTab::Relocate(const QString& number)
{
    // Taken before Search, which reopens the list and loses the current row. Without a selected
    // row the id is 0, and unless a line has that id the plan number decides.
    const qint64 id = List().Active() && !List().IsEmpty() ? List().FieldByName(QStringLiteral("id")).AsInteger() : 0;
    Search();
    if (!List().Locate(QStringLiteral("id"), {id}))
        List().Locate(QStringLiteral("gl_djh"), {number});
    // Search already did this for the row it opened on; after the move the caption and materials
    // have to be loaded again for the row found.
    setShspList();
}

// The date offered by the base class is not used; ApprovePlan works from the number alone, and its
// text goes back to the caller unchanged.
QString TPlanPendingTab::ApproveListed(const QString& number, const QString&) { return ApprovePlan(number); }
