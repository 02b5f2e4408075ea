/*
 * Builds a tab that queries approved transfers and shows them in three stacked views: documents,
 * totals per goods, and single lines. Search opens the shared query of the current view with the
 * period bar and the three filter keys, then refills the lower grid where the view has one. Moving
 * to another row of an upper grid refills its lower grid through setDbdjb2 or setDbhzb2. The
 * member view, the checked radio button and the page of the stack have to agree, because viewing,
 * printing, exporting and withdrawing go by view alone.
 */
#include "TKcdbQueryTab.h"
#include "TF_Kcdb.h"
#include "TF_Kcdb_Cx.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The queries are looked up by name in the data module, so a grid built on a name and the methods
// that open or close that name work on the same rows.
TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

// The fields match OpenTransferLines: code, prices, quantity and amount come from the transfer's
// own lines, while name, unit, model and colour come from the goods master.
QList<TGridColumn> LineColumns()
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
            Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 70),
            Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 70),
            SumColumn(QStringLiteral("db_sl"), QStringLiteral("数量"), 70),
            SumColumn(QStringLiteral("db_zje"), QStringLiteral("总金额"), 80),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60)};
}

// The approved header columns after the leading ones of a view.
QList<TGridColumn> HeaderColumns(QList<TGridColumn> leading)
{
    // dcck and drck are aliases made by the joins in TransferQueries.cpp, for the sending and the
    // receiving warehouse; renaming one there means renaming it here.
    return leading << Column(QStringLiteral("dcck"), QStringLiteral("调出仓库"), 90)
                   << Column(QStringLiteral("drck"), QStringLiteral("调入仓库"), 90)
                   << Column(QStringLiteral("db_dbrq"), QStringLiteral("调拨日期"), 85)
                   << Column(QStringLiteral("db_checker"), QStringLiteral("审核人"), 60)
                   << Column(QStringLiteral("db_chkrq"), QStringLiteral("审核日期"), 85)
                   << Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60)
                   << Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)
                   << Column(QStringLiteral("db_note"), QStringLiteral("备注"), 150);
}

// Leading columns for the two grids with one row per transfer line. withGoodsName is false for
// cxGridHzb1, whose query joins no goods master and whose goods is already named in the label
// above it.
QList<TGridColumn> PricedColumns(const QString& number, bool withGoodsName)
{
    QList<TGridColumn> c{CountColumn(QStringLiteral("gl_djh"), number, 120)};
    if (withGoodsName)
        c << Column(QStringLiteral("db_dbrq"), QStringLiteral("调拨日期"), 85);
    c << Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    if (withGoodsName)
        c << Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    c << Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 70) << Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 70)
      << SumColumn(QStringLiteral("db_sl"), QStringLiteral("调拨数量"), 70)
      << SumColumn(QStringLiteral("db_zje"), QStringLiteral("总金额"), 80);
    return c;
}

} // namespace

// Lays out the bars and the three pages first and connects signals last, since the connections
// need the buttons and grids that BuildDocuments and BuildSummary create.
TKcdbQueryTab::TKcdbQueryTab(TF_Kcdb& w) : window(w)
{
    setObjectName(QStringLiteral("cxTab3"));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    dates = new TDateRangeBar(QStringLiteral("调拨日期："));
    dates->SetSearch([this] { Search(); });
    bar->addWidget(dates);
    btnQuery = AddButton(bar, "btnQuery", QStringLiteral("查询(F2)"));
    btnAdvanced = AddButton(bar, "btnAdvanced", QStringLiteral("高级查询"));
    rDjb = new QRadioButton(QStringLiteral("单据表"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rMxb = new QRadioButton(QStringLiteral("明细表"));
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb->setObjectName(QStringLiteral("rMxb"));
    // Matches the initial value of view and the first page of the stack.
    rDjb->setChecked(true);
    bar->addWidget(rDjb);
    bar->addWidget(rHzb);
    bar->addWidget(rMxb);
    bar->addStretch();
    col->addLayout(bar);
    auto* buttons = new QHBoxLayout;
    btnView = AddButton(buttons, "btnView", QStringLiteral("查看单据"));
    btnPrint = AddButton(buttons, "btnPrint", QStringLiteral("打印"));
    btnExcel = AddButton(buttons, "btnExcel", QStringLiteral("导出"));
    btnWithdraw = AddButton(buttons, "btnWithdraw", QStringLiteral("取消审核"));
    btnExit = AddButton(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    col->addLayout(buttons);
    views = new QStackedWidget;
    // The pages must be added in the order of TView, because ShowView uses the enum value as the
    // page index: Documents 0, Summary 1, Detail 2.
    views->addWidget(BuildDocuments());
    views->addWidget(BuildSummary());
    cxGridMxb = new TDataGrid(Q("Q_Dbmxb"));
    cxGridMxb->setObjectName(QStringLiteral("cxGridMxb"));
    cxGridMxb->SetColumns(HeaderColumns(PricedColumns(QStringLiteral("调拨单号"), true)));
    views->addWidget(cxGridMxb);
    col->addWidget(views, 1);

    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { AdvancedQuery(); });
    // clicked comes from the operator only and not from setChecked, so Enter can check the button
    // without starting a second query through ShowView.
    connect(rDjb, &QRadioButton::clicked, this, [this] { ShowView(TView::Documents); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { ShowView(TView::Summary); });
    connect(rMxb, &QRadioButton::clicked, this, [this] { ShowView(TView::Detail); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintView(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportView(); });
    connect(btnWithdraw, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
    // A double click in the summary grid opens the document current in the lower grid, as
    // ViewDocument reads Q_Dbhzb1 there.
    for (TDataGrid* g : {cxGridDjb, cxGridHzb})
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    // Keeps the lower grids in step with the cursor; Search calls the same two methods itself
    // after opening a list.
    connect(cxGridDjb, &TDataGrid::CurrentRowChanged, this, [this] { setDbdjb2(); });
    connect(cxGridHzb, &TDataGrid::CurrentRowChanged, this, [this] { setDbhzb2(); });
}

// Upper grid with one row per document, lower grid with the lines of the current one. ghsname
// shows the document number here, set by setDbdjb2.
QWidget* TKcdbQueryTab::BuildDocuments()
{
    auto* split = new QSplitter(Qt::Vertical);
    cxGridDjb = new TDataGrid(Q("Q_Dbdjb"));
    cxGridDjb->setObjectName(QStringLiteral("cxGridDjb"));
    cxGridDjb->SetColumns(HeaderColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130)}));
    split->addWidget(cxGridDjb);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    c->addWidget(ghsname);
    cxGridDjb1 = new TDataGrid(Q("Q_Dbdjb1"));
    cxGridDjb1->setObjectName(QStringLiteral("cxGridDjb1"));
    cxGridDjb1->SetColumns(LineColumns());
    c->addWidget(cxGridDjb1, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

// Upper grid with one row of totals per goods, lower grid with the transfers that make up the
// current total. The fields sl and zje are the sums computed in OpenTransferSummary, not columns
// of a line.
QWidget* TKcdbQueryTab::BuildSummary()
{
    auto* split = new QSplitter(Qt::Vertical);
    cxGridHzb = new TDataGrid(Q("Q_Dbhzb"));
    cxGridHzb->setObjectName(QStringLiteral("cxGridHzb"));
    cxGridHzb->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                           Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                           SumColumn(QStringLiteral("sl"), QStringLiteral("调拨数量"), 80),
                           SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90),
                           Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                           Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                           Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                           Column(QStringLiteral("g_bz"), QStringLiteral("备注"), 150)});
    split->addWidget(cxGridHzb);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    gname = new QLabel;
    gname->setObjectName(QStringLiteral("gname"));
    c->addWidget(gname);
    cxGridHzb1 = new TDataGrid(Q("Q_Dbhzb1"));
    cxGridHzb1->setObjectName(QStringLiteral("cxGridHzb1"));
    cxGridHzb1->SetColumns(HeaderColumns(PricedColumns(QStringLiteral("调拨单号"), false)));
    c->addWidget(cxGridHzb1, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

// Sets view and the page directly instead of calling ShowView, which would also clear the advanced
// filters. The range is set before Search, which reads it through Filter.
void TKcdbQueryTab::Enter()
{
    dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    rDjb->setChecked(true);
    view = TView::Documents;
    views->setCurrentIndex(0);
    Search();
}

void TKcdbQueryTab::ClearFilters()
{
    QueryOutWarehouseKey.clear();
    QueryInWarehouseKey.clear();
    QueryHandlerKey.clear();
}

// The print button depends on the right to see cost prices, not on the withdrawal right passed in.
void TKcdbQueryTab::ApplyRights(bool withdraw)
{
    btnWithdraw->setEnabled(withdraw);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

// Formats and shows the price columns. With bySale the sale price and the amount show and the cost
// price is hidden, even when costs is true. Without bySale, costs decides on both cost price and
// amount: false leaves no money column at all, only quantities.
void TKcdbQueryTab::ApplyColumns(bool bySale, bool costs)
{
    for (TDataGrid* g : {cxGridDjb1, cxGridHzb1, cxGridMxb}) {
        for (const char* money : {"db_dj", "db_sj", "db_zje"})
            SetMoneyColumnFormat(*g, QLatin1String(money));
        SetMoneySummaryFormat(*g, QStringLiteral("db_zje"));
        SetQtyColumnFormat(*g, QStringLiteral("db_sl"));
        SetQtySummaryFormat(*g, QStringLiteral("db_sl"));
        g->SetColumnVisible(QStringLiteral("db_dj"), !bySale && costs);
        g->SetColumnVisible(QStringLiteral("db_sj"), bySale);
        g->SetColumnVisible(QStringLiteral("db_zje"), bySale || costs);
    }
    // The summary grid is handled apart because its totals are named zje and sl and it has no unit
    // price columns.
    SetMoneyColumnFormat(*cxGridHzb, QStringLiteral("zje"));
    SetMoneySummaryFormat(*cxGridHzb, QStringLiteral("zje"));
    SetQtyColumnFormat(*cxGridHzb, QStringLiteral("sl"));
    SetQtySummaryFormat(*cxGridHzb, QStringLiteral("sl"));
    cxGridHzb->SetColumnVisible(QStringLiteral("zje"), bySale || costs);
    // Of the five grids these are the two built with a color_name column.
    for (TDataGrid* g : {cxGridDjb1, cxGridHzb})
        g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
}

// Closes upper and lower queries of all three views, as any of them may be open from an earlier
// change of view.
void TKcdbQueryTab::CloseQueries()
{
    for (const char* name : {"Q_Dbdjb", "Q_Dbdjb1", "Q_Dbhzb", "Q_Dbhzb1", "Q_Dbmxb"})
        Q(name).Close();
}

// The time added to the end date keeps transfers with a time of day on the last day inside the
// range, since the SQL compares with <=. Empty keys add no condition.
TTransferFilter TKcdbQueryTab::Filter() const
{
    const TDateRange r = dates->Range();
    return {r.from.toString(QStringLiteral("yyyy-MM-dd")),
            r.to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"), QueryOutWarehouseKey,
            QueryInWarehouseKey, QueryHandlerKey};
}

// Gives the upper grid of the current view, the one that is printed, exported and focused; the
// lower grids are never returned.
TDataGrid& TKcdbQueryTab::ActiveGrid() const
{
    return view == TView::Documents ? *cxGridDjb : view == TView::Summary ? *cxGridHzb : *cxGridMxb;
}

// Opens only the query of the current view; the other views keep what they had until ShowView
// comes to them. The detail view has no lower grid and needs no second step.
void TKcdbQueryTab::Search()
{
    switch (view) {
    case TView::Documents:
        OpenTransferDocuments(Q("Q_Dbdjb"), Filter());
        setDbdjb2();
        break;
    case TView::Summary:
        OpenTransferSummary(Q("Q_Dbhzb"), Filter());
        setDbhzb2();
        break;
    case TView::Detail:
        OpenTransferDetail(Q("Q_Dbmxb"), Filter());
        break;
    }
    // Focus is left alone when the tab is not on screen.
    if (isVisible())
        ActiveGrid().setFocus();
}

// view must be set before Search, which chooses the query by it. The advanced filters are dropped,
// so each change of view starts from the period alone.
void TKcdbQueryTab::ShowView(TView v)
{
    view = v;
    views->setCurrentIndex(int(v));
    ClearFilters();
    Search();
}

// Loads the lines of the document under the cursor. With a closed or empty list the lines are
// closed and the label cleared, so nothing of a former document stays below an empty list.
void TKcdbQueryTab::setDbdjb2()
{
    TQuery& list = Q("Q_Dbdjb");
    if (!list.Active() || list.IsEmpty()) {
        Q("Q_Dbdjb1").Close();
        ghsname->clear();
        return;
    }
    const QString number = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    ghsname->setText(number);
    OpenTransferLines(Q("Q_Dbdjb1"), number);
}

// Loads the transfers of the goods under the cursor. Filter() is built anew at each call from the
// period bar and the filter keys, so the lower list takes them as they stand at that moment.
void TKcdbQueryTab::setDbhzb2()
{
    TQuery& list = Q("Q_Dbhzb");
    if (!list.Active() || list.IsEmpty()) {
        Q("Q_Dbhzb1").Close();
        gname->clear();
        return;
    }
    gname->setText(list.FieldByName(QStringLiteral("g_name")).AsString());
    OpenGoodsTransfers(Q("Q_Dbhzb1"), Filter(), list.FieldByName(QStringLiteral("g_sn")).AsString());
}

// The dialog answers through Comm::HandOverValue. It is cleared beforehand so that a value left by
// another window is not taken for an answer, and again once read. If it is still empty after the
// dialog, the former filters and the list stay as they are.
void TKcdbQueryTab::AdvancedQuery()
{
    Comm::HandOverValue.clear();
    ShowFormModal(FormInstance(F_Kcdb_Cx));
    if (Comm::HandOverValue.isEmpty())
        return;
    Comm::HandOverValue.clear();
    // The selections are read from the form instance after it has closed, so the instance must
    // still hold its combo boxes' state here.
    const TF_Kcdb_Cx& dialog = FormInstance(F_Kcdb_Cx);
    QueryOutWarehouseKey = TF_Kcdb_Cx::FilterKey(*dialog.comCk);
    QueryInWarehouseKey = TF_Kcdb_Cx::FilterKey(*dialog.comCk2);
    QueryHandlerKey = TF_Kcdb_Cx::FilterKey(*dialog.comUser);
    Search();
}

// In the summary view the number comes from the lower query, because a row of Q_Dbhzb sums many
// documents and has no gl_djh. Without a row nothing happens.
void TKcdbQueryTab::ViewDocument()
{
    TQuery& rows = view == TView::Documents ? Q("Q_Dbdjb") : view == TView::Summary ? Q("Q_Dbhzb1") : Q("Q_Dbmxb");
    if (rows.Active() && !rows.IsEmpty())
        window.PrintStored(rows.FieldByName(QStringLiteral("gl_djh")).AsString(), TPrintOutput::Preview);
}

void TKcdbQueryTab::PrintView()
{
    // Indexed by the value of TView, so the order of the names must follow the enum: Summary is 1
    // and takes kcdbhzb.fr3.
    static const char* names[] = {"kcdbdjb.fr3", "kcdbhzb.fr3", "kcdbmxb.fr3"};
    TListPrint job;
    job.templateFile = QLatin1String(names[int(view)]);
    job.date1 = dates->Range().from;
    job.date2 = dates->Range().to;
    job.parent = &window;
    PrintDocumentList(ActiveGrid(), job);
}

// Exports the upper grid only, and does not open the dialog when its query is closed or empty.
void TKcdbQueryTab::ExportView()
{
    if (ActiveGrid().Query().Active() && !ActiveGrid().Query().IsEmpty())
        ExportGridWithDialog(ActiveGrid(), &window);
}

// Only a row of the document view stands for one whole document, so the other views refuse with a
// message.
void TKcdbQueryTab::Withdraw()
{
    if (view != TView::Documents) {
        ShowMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    TQuery& list = Q("Q_Dbdjb");
    if (!list.Active() || list.IsEmpty())
        return;
    const QString number = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    // Every result other than Stopped reloads the list, as the document may no longer belong among
    // the approved ones.
    if (WithdrawTransferInWindow(number) != TTransferWithdrawal::Stopped)
        Search();
}
