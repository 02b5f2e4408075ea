/*
 * Shows two grids, issues above and the lines of the current issue below, and offers actions on
 * that issue. Search opens the upper query with the filter bar's values and then the lower one;
 * each row change above reloads the lower through LoadLines. The rows sit in two queries of the
 * shared data module, fetched by name at each use, so the tab keeps no copy. The actions take
 * their issue from CurrentIssue, where an empty string means there is nothing to act on.
 */
#include "DeptAwaitingTab.h"
#include "DeptBook.h"
#include "DeptFilterBar.h"
#include "TF_Bmth.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentColumns.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

// The grids are built over the data module's queries, so F_DataModule must exist before the tab is
// made. No query is opened here; the lists fill at the first Search.
TDeptAwaitingTab::TDeptAwaitingTab(TF_Bmth& w) : window(w)
{
    setObjectName(QStringLiteral("cxTab4"));
    auto* col = new QVBoxLayout(this);
    filters = new TDeptFilterBar(QStringLiteral("领用日期："), [this] { Search(); });
    col->addWidget(filters);
    auto* bar = new QHBoxLayout;
    btnQuery = AddButton(bar, "btnQuery4", QStringLiteral("查询(F2)"));
    btnZdth = AddButton(bar, "btnZdth", QStringLiteral("整单退回"));
    btnQxth = AddButton(bar, "btnQxth", QStringLiteral("取消退回"));
    btnExcel = AddButton(bar, "btnExcel4", QStringLiteral("导出"));
    btnExit = AddButton(bar, "btnExit4", QStringLiteral("退出"));
    bar->addStretch();
    col->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical);
    cxGridIssues = new TDataGrid(Issues());
    cxGridIssues->setObjectName(QStringLiteral("cxGridIssues"));
    cxGridIssues->SetAutoWidth(true); // 备注 in sight at 1024x768
    cxGridIssues->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                              Column(QStringLiteral("ly_rq"), QStringLiteral("领用日期"), 85),
                              SumColumn(QStringLiteral("zsl"), QStringLiteral("领用数量"), 70),
                              SumColumn(QStringLiteral("hhsl"), QStringLiteral("已退回数量"), 75),
                              SumColumn(QStringLiteral("dtsl"), QStringLiteral("剩余数量"), 70),
                              Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80),
                              Column(QStringLiteral("de_name"), QStringLiteral("部门名称"), 80),
                              Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60),
                              Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60),
                              Column(QStringLiteral("ly_checker"), QStringLiteral("审核人"), 60),
                              Column(QStringLiteral("ly_chkrq"), QStringLiteral("审核日期"), 85),
                              Column(QStringLiteral("ly_note"), QStringLiteral("备注"), 150)});
    split->addWidget(cxGridIssues);
    cxGridLines = new TDataGrid(Lines());
    cxGridLines->setObjectName(QStringLiteral("cxGridLines"));
    cxGridLines->SetAutoWidth(true); // 备注 in sight at 1024x768
    cxGridLines->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                             Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                             Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 45),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                             Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 50),
                             SumColumn(QStringLiteral("ly_sl"), QStringLiteral("领用数量"), 70),
                             SumColumn(QStringLiteral("ly_hhsl"), QStringLiteral("退回数量"), 70),
                             SumColumn(QStringLiteral("dtsl"), QStringLiteral("剩余数量"), 70),
                             Column(QStringLiteral("ly_dj"), QStringLiteral("单价"), 70),
                             SumColumn(QStringLiteral("ly_zje"), QStringLiteral("总金额"), 80),
                             Column(QStringLiteral("t_ph"), QStringLiteral("备注"), 120)});
    split->addWidget(cxGridLines);
    split->setSizes({360, 245});
    col->addWidget(split, 1);
    for (const char* qty : {"zsl", "hhsl", "dtsl"})
        SetQtyColumnFormat(*cxGridIssues, QLatin1String(qty));
    for (const char* qty : {"ly_sl", "ly_hhsl", "dtsl"})
        SetQtyColumnFormat(*cxGridLines, QLatin1String(qty));
    SetMoneyColumnFormat(*cxGridLines, QStringLiteral("ly_dj"));
    SetMoneyColumnFormat(*cxGridLines, QStringLiteral("ly_zje"));
    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnZdth, &QPushButton::clicked, this, [this] { ReturnWhole(); });
    connect(btnQxth, &QPushButton::clicked, this, [this] { WriteOff(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportList(); });
    // Leaves the whole return window by the dialog's reject, not just this tab.
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
    // Keeps the lower grid on the issue under the cursor. Without it the lines would change only
    // with a new search.
    connect(cxGridIssues, &TDataGrid::CurrentRowChanged, this, [this] { LoadLines(); });
}

TQuery& TDeptAwaitingTab::Issues() const { return F_DataModule->Q(QStringLiteral("Q_Bmlycx1")); }
// DeptIssueLinesTab names the same query, Q_Bmlycx2, for its own list, so opening it in one tab
// replaces the rows the other shows.
TQuery& TDeptAwaitingTab::Lines() const { return F_DataModule->Q(QStringLiteral("Q_Bmlycx2")); }

// Active is tested first, so the field is read only from an open query that has rows. A query not
// yet opened and a search without a hit both give the empty string.
QString TDeptAwaitingTab::CurrentIssue() const
{
    return Issues().Active() && !Issues().IsEmpty() ? Issues().FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TDeptAwaitingTab::Reset()
{
    filters->Reset();
    ShowColumns();
}

// Reads the switches afresh on each call; Reset and Search both call it, so a changed switch shows
// at the next search. Price and amount hang on the same switch, because an amount of 50 for a
// quantity of 10 would give away the price of 5.
void TDeptAwaitingTab::ShowColumns()
{
    cxGridLines->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    cxGridLines->SetColumnVisible(QStringLiteral("ly_dj"), Comm::ShowCostPrice);
    cxGridLines->SetColumnVisible(QStringLiteral("ly_zje"), Comm::ShowCostPrice);
}

void TDeptAwaitingTab::Search()
{
    OpenAwaitingIssues(Issues(), filters->Filter());
    // Has to follow the opening of the issues, as it reads the current row. When nothing was found
    // it closes the lower query, so no lines of the previous search stay on view.
    LoadLines();
    ShowColumns();
    // A search run while the tab is hidden leaves the focus where it is.
    if (isVisible())
        cxGridIssues->setFocus();
}

void TDeptAwaitingTab::LoadLines()
{
    if (CurrentIssue().isEmpty())
        Lines().Close();
    else
        OpenOutstandingLines(Lines(), CurrentIssue());
}

// Passes on just the issue's number; the return document is the window's, so the window does the
// work.
void TDeptAwaitingTab::ReturnWhole()
{
    if (!CurrentIssue().isEmpty())
        window.ReturnWholeIssue(CurrentIssue());
}

void TDeptAwaitingTab::WriteOff()
{
    // Taken once before the question, so the issue written off is the one that was current when
    // the user was asked.
    const QString issue = CurrentIssue();
    // The empty test comes first, so no question appears when there is no issue to write off.
    if (issue.isEmpty()
        || !AskYesNo(QStringLiteral("您的操作将取消当前单据所有未退回的商品，\r\n\r\n将当前单据未退回的商品作为消耗品处理，"
                                    "\r\n\r\n无需退回，确认吗？")))
        return;
    WriteOffIssue(issue);
    // The write-off changes what is outstanding, so both grids are read again with the same
    // filters.
    Search();
}

// Exports the issues of the upper grid; the lines below are not part of it.
void TDeptAwaitingTab::ExportList()
{
    if (!CurrentIssue().isEmpty())
        ExportGridWithDialog(*cxGridIssues, &window);
}
