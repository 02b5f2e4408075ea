#include "CpjgPendingTab.h"
#include "TF_Cpjg.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/BilledDocumentBook.h"
#include "documentwindow/DocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/DocumentQueries.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>
#include <vector>

TCpjgPendingTab::TCpjgPendingTab(TF_Cpjg& w) : TBilledPendingTab(w, List(), Lines()), window(w)
{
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
    connect(btn_ChaKan, &QPushButton::clicked, this, [this] { View(); });
    connect(btn_Dele, &QPushButton::clicked, this, [this] { DeleteDocument(); });
    connect(btn_Check, &QPushButton::clicked, this, [this] { ApproveAll(); });
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeHeader(); });
    ConnectListButtons({QStringLiteral("cpjgdsh.fr3"), QStringLiteral("cpjgdsh")});
    connect(cxGrid2View, &TDataGrid::CurrentRowChanged, this, [this] { setShList(); });
    connect(cxGrid2View, &TDataGrid::RowDoubleClicked, this, [this] {
        if (btn_ChaKan->isEnabled())
            View();
    });
    BuildMenus();
}

QWidget* TCpjgPendingTab::BuildLines()
{
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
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
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddLines(); });
    connect(btnTab2Modi, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDele, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    return box;
}

void TCpjgPendingTab::BuildMenus()
{
    auto* listMenu = new QMenu(this);
    listMenu->addAction(QStringLiteral("单据审核(&W)"), this, [this] { ApproveSelected(); });
    listMenu->addAction(QStringLiteral("查看单据(&X)"), this, [this] { View(); });
    listMenu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { DeleteDocument(); });
    listMenu->addAction(QStringLiteral("导出Excel表(&E)"), btn_Export, &QPushButton::click);
    listMenu->addAction(QStringLiteral("打印(&Z)"), btn_Prin, &QPushButton::click);
    connect(cxGrid2View, &TDataGrid::ContextMenuRequested, listMenu, [listMenu](const QPoint& at) { listMenu->popup(at); });
    auto* lineMenu = new QMenu(this);
    lineMenu->addAction(QStringLiteral("增加商品(&X)"), this, [this] { AddLines(); });
    lineMenu->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { ModifyLine(); });
    lineMenu->addAction(QStringLiteral("删除商品(&Z)"), this, [this] { DeleteLine(); });
    connect(cxGrid3View, &TDataGrid::ContextMenuRequested, lineMenu, [lineMenu](const QPoint& at) { lineMenu->popup(at); });
}

TQuery& TCpjgPendingTab::List() { return F_DataModule->Q(QStringLiteral("Q_Scjgdwsh")); }
TQuery& TCpjgPendingTab::Lines() { return F_DataModule->Q(QStringLiteral("Q_Scjgdwshlb")); }

QString TCpjgPendingTab::SelectedNumber() { return NumberOf(List()); }

bool TCpjgPendingTab::HasRows() const { return List().Active() && !List().IsEmpty(); }

void TCpjgPendingTab::ApplyRights()
{
    btn_ChaKan->setEnabled(HasRight(QStringLiteral("qtcz"), 15));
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
    const QString key = QStringLiteral("%") + tchkKey->text().trimmed() + QStringLiteral("%");
    OpenQuery(List(),
              QStringLiteral("select a.*,b.ck_name,c.u_name,d.zsl,d.zcb,e.de_name from jxc_scjgd a join jxc_ckxx b on "
                             "a.ck_sn=b.ck_sn join jxc_user c on a.u_sn=c.u_sn join (select gl_djh,sum(jg_sl) as zsl,"
                             "sum(jg_zcb) as zcb from jxc_scjgdlb group by gl_djh) d on a.gl_djh=d.gl_djh join jxc_dept e "
                             "on a.de_sn=e.de_sn where a.jg_status=0 ")
                  + WarehouseBinding(QStringLiteral("b"))
                  + QStringLiteral(" and (a.gl_djh like ? or b.ck_name like ? or b.ck_sn like ? or a.jg_note like ?) "
                                   "order by a.gl_djh"),
              {key, key, key, key});
    setShList();
}

void TCpjgPendingTab::setShList()
{
    const QString number = SelectedNumber();
    for (QPushButton* b : {btnAdd, btnTab2Modi, btnDele})
        b->setEnabled(!number.isEmpty());
    if (number.isEmpty()) {
        Lines().Close();
        return;
    }
    OpenQuery(Lines(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_scjgdlb a join jxc_goods b "
                             "on a.g_sn=b.g_sn where a.gl_djh=? order by a.id"),
              {number});
}

void TCpjgPendingTab::Relocate(const QString& number)
{
    Search();
    List().Locate(QStringLiteral("gl_djh"), {number});
    setShList();
}

void TCpjgPendingTab::AddLines()
{
    const QString number = SelectedNumber();
    if (number.isEmpty() || !FormClassExists(QStringLiteral("TF_Cpjg_Add")))
        return;
    {
        const TSlotGuard context(Comm::DocContext, QStringLiteral("cpjg_wsh"));
        ShowFormModal(QStringLiteral("TF_Cpjg_Add"));
    }
    Comm::DocContext = QStringLiteral("cpjg");
    Relocate(number);
}

void TCpjgPendingTab::ModifyLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !FormClassExists(QStringLiteral("TF_Cpjg_Sele")))
        return;
    const qint64 id = Lines().FieldByName(QStringLiteral("id")).AsInteger();
    {
        const TSlotGuard mode(Comm::EditMode, QStringLiteral("cpjg_modi2"));
        const TSlotGuard context(Comm::DocContext, QStringLiteral("cpjg_wsh"));
        const TSlotGuard value(Comm::DialogValue, Lines().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(QStringLiteral("TF_Cpjg_Sele"));
    }
    Comm::DocContext = QStringLiteral("cpjg");
    Relocate(SelectedNumber());
    // Approved meanwhile by another operator: the dialog said so, and the list no longer holds it.
    if (Lines().Active())
        Lines().Locate(QStringLiteral("id"), {id});
}

void TCpjgPendingTab::DeleteLine()
{
    const QString number = SelectedNumber();
    if (!Lines().Active() || Lines().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    DeleteProductLine(TF_Cpjg::Kind(), Lines().FieldByName(QStringLiteral("id")).AsInteger(), number);
    Relocate(number);
}

void TCpjgPendingTab::DeleteDocument()
{
    const QString number = SelectedNumber();
    if (number.isEmpty()) {
        Lines().Close();
        return;
    }
    if (!AskYesNo(QStringLiteral("您确定要删除“待审核”单据吗！")))
        return;
    if (!DeletePendingBilled(TF_Cpjg::Kind(), number))
        ShowMsg(kApprovedMeanwhile);
    Search();
}

void TCpjgPendingTab::ApproveSelected()
{
    const QString number = SelectedNumber();
    if (number.isEmpty() || !AskYesNo(QStringLiteral("您确定要审核当前选中的单据吗！")))
        return;
    const QString answer = CheckApproveAllowed(number, List().FieldByName(QStringLiteral("jg_scrq")).AsString());
    if (answer != QLatin1String("ok"))
        ShowMsg(answer);
    else
        window.checkDj(number);
    Search();
}

void TCpjgPendingTab::ApproveAll()
{
    if (!HasRows()
        || !AskYesNo(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）")))
        return;
    std::vector<std::pair<QString, QString>> documents;
    for (List().First(); !List().Eof(); List().Next())
        documents.emplace_back(SelectedNumber(), List().FieldByName(QStringLiteral("jg_scrq")).AsString());
    for (const auto& [number, date] : documents) {
        const QString answer = CheckApproveAllowed(number, date);
        if (answer != QLatin1String("ok"))
            ShowMsg(answer);
        else
            window.checkDj(number);
    }
    Search();
}

void TCpjgPendingTab::ChangeHeader()
{
    if (!HasRows() || !FormClassExists(QStringLiteral("TF_ModiDateLy")))
        return;
    const TSlotGuard kind(Comm::DocKind, QStringLiteral("cpjg"));
    ShowFormModal(QStringLiteral("TF_ModiDateLy"));
}

void TCpjgPendingTab::View()
{
    if (!HasRows() || !Lines().Active() || Lines().IsEmpty())
        return;
    PrintDocumentNumber(SelectedNumber(), TPrintOutput::Preview, {}, &window);
}
