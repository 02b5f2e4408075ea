/*
 * Lists the lines of department issues in one grid, with viewing, printing and export. Search
 * opens the data module's query with the filter bar's values, and the other actions work on the
 * rows it left there. Viewing goes through the stock document window the tab belongs to, which
 * prints the stored document by its number.
 */
#include "DeptIssueLinesTab.h"
#include "DeptFilterBar.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/StockDocumentWindow.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

// Only builds and connects; nothing is queried until Search runs. The grid is made over the data
// module's query, so F_DataModule must exist by then.
TDeptIssueLinesTab::TDeptIssueLinesTab(TStockDocumentWindow& w) : window(w)
{
    setObjectName(QStringLiteral("cxTab4"));
    auto* col = new QVBoxLayout(this);
    filters = new TDeptFilterBar(QStringLiteral("领用日期："), [this] { Search(); });
    col->addWidget(filters);
    auto* bar = new QHBoxLayout;
    btnQuery = AddButton(bar, "btnQuery4", QStringLiteral("查询(F2)"));
    btnView = AddButton(bar, "btnView4", QStringLiteral("查看单据"));
    btnPrint = AddButton(bar, "btnPrint4", QStringLiteral("打印"));
    btnExcel = AddButton(bar, "btnExcel4", QStringLiteral("导出"));
    btnExit = AddButton(bar, "btnExit4", QStringLiteral("退出"));
    bar->addStretch();
    col->addLayout(bar);
    cxGrid4 = new TDataGrid(Lines());
    cxGrid4->setObjectName(QStringLiteral("cxGrid4"));
    cxGrid4->SetAutoWidth(true); // 备注 in sight at 1024x768
    // One row is one line of an issue, so the document's own data, such as handler, department and
    // checker, repeat on each line of the same document.
    cxGrid4->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                         Column(QStringLiteral("ly_rq"), QStringLiteral("领用日期"), 85),
                         Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                         Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140),
                         Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 45),
                         Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                         SumColumn(QStringLiteral("ly_sl"), QStringLiteral("领用数量"), 70),
                         SumColumn(QStringLiteral("ly_hhsl"), QStringLiteral("退回数量"), 70),
                         SumColumn(QStringLiteral("ly_qxsl"), QStringLiteral("消耗数量"), 70),
                         Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60),
                         Column(QStringLiteral("de_name"), QStringLiteral("领用部门"), 80),
                         Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80),
                         Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 50),
                         Column(QStringLiteral("t_ph"), QStringLiteral("说明"), 100),
                         Column(QStringLiteral("gl_djh2"), QStringLiteral("领用单号"), 110),
                         Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60),
                         Column(QStringLiteral("ly_checker"), QStringLiteral("审核人"), 60),
                         Column(QStringLiteral("ly_chkrq"), QStringLiteral("审核日期"), 85),
                         Column(QStringLiteral("ly_note"), QStringLiteral("单据备注"), 150)});
    for (const char* qty : {"ly_sl", "ly_hhsl", "ly_qxsl"})
        SetQtyColumnFormat(*cxGrid4, QLatin1String(qty));
    col->addWidget(cxGrid4, 1);
    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    // A double click does the same as the view button; both end in ViewDocument, which checks for
    // itself that there is a row.
    connect(cxGrid4, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportList(); });
    // Closes the whole window through the dialog's reject, not just the tab.
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
}

// The query is shared by name with the lower grid of DeptAwaitingTab. Whichever tab opens it last
// decides its rows and columns, so neither can count on them after the other has searched.
TQuery& TDeptIssueLinesTab::Lines() const { return F_DataModule->Q(QStringLiteral("Q_Bmlycx2")); }

// Puts back the filters alone; the rows of the last search stay until the next one.
void TDeptIssueLinesTab::Reset() { filters->Reset(); }

void TDeptIssueLinesTab::Search()
{
    OpenIssueLines(Lines(), filters->Filter());
    // Applied after each search, so a change of the colour switch shows at the next one.
    cxGrid4->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
}

// Works on the row under the cursor. Two lines of one issue open the same document, since only the
// document number is passed on. The open and empty tests come first, so the field is not read
// without a row.
void TDeptIssueLinesTab::ViewDocument()
{
    if (Lines().Active() && !Lines().IsEmpty())
        window.PrintStored(Lines().FieldByName(QStringLiteral("gl_djh")).AsString(), TPrintOutput::Preview);
}

// Hands the grid itself to the printing, with the list's own template. The period is read from the
// filter bar at the moment of printing.
void TDeptIssueLinesTab::PrintList()
{
    TListPrint job;
    job.templateFile = QStringLiteral("bmlyzhb.fr3");
    job.date1 = filters->dates->Range().from;
    job.date2 = filters->dates->Range().to;
    job.parent = &window;
    PrintDocumentList(*cxGrid4, job);
}

// A query never opened or without rows ends here, before the export dialog.
void TDeptIssueLinesTab::ExportList()
{
    if (Lines().Active() && !Lines().IsEmpty())
        ExportGridWithDialog(*cxGrid4, &window);
}
