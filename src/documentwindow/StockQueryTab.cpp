#include "StockQueryTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "StockPendingTab.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The kind's own withdrawal, or the data layer's, which answers in WithdrawResult.
TWithdrawOutcome WithdrawOf(const TStockWindowKind& kind, const QString& number)
{
    if (kind.withdraw)
        return kind.withdraw(number);
    const TSlotGuard result(Comm::WithdrawResult, QString());
    WithdrawByPrefix(number);
    return Comm::WithdrawResult == QLatin1String("ok") ? TWithdrawOutcome::Withdrawn : TWithdrawOutcome::Stopped;
}

} // namespace

TStockQueryTab::TStockQueryTab(const TStockWindowKinds& k, IStockDocumentHost& h) : kinds(k), host(h)
{
    setObjectName(QStringLiteral("cxTab3"));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    comType = new QComboBox;
    comType->setObjectName(QStringLiteral("comType"));
    for (const TStockWindowKind* kind : kinds)
        comType->addItem(kind->typeName);
    if (kinds.size() > 1) {
        bar->addWidget(new QLabel(QStringLiteral("单据类型：")));
        bar->addWidget(comType);
    } else
        comType->hide();
    dates = new TDateRangeBar(Kind().dateCaption + QStringLiteral("："));
    dates->SetSearch([this] { Search(); });
    bar->addWidget(dates);
    btnQuery = AddButton(bar, "btnQuery", QStringLiteral("查询(F2)"));
    btnAdvanced = AddButton(bar, "btnAdvanced", QStringLiteral("高级查询"));
    btnAdvanced->setVisible(Kind().advancedQuery != nullptr);
    rDjb = new QRadioButton(QStringLiteral("单据表"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rMxb = new QRadioButton(QStringLiteral("明细表"));
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rDjb->setChecked(true);
    rHzb->setVisible(Kind().summaryView);
    btnAdvanced->setVisible(Kind().advancedQuery != nullptr);
    bar->addWidget(rDjb);
    bar->addWidget(rHzb);
    bar->addWidget(rMxb);
    if (!Kind().queries.departments.isEmpty()) {
        rBmb = new QRadioButton(QStringLiteral("部门表"));
        rBmb->setObjectName(QStringLiteral("rBmb"));
        bar->addWidget(rBmb);
    }
    if (!Kind().department.column.isEmpty()) {
        comDeptcx = new QComboBox;
        comDeptcx->setObjectName(QStringLiteral("comDeptcx"));
        bar->addWidget(new QLabel(Kind().department.caption + QStringLiteral("：")));
        bar->addWidget(comDeptcx);
    }
    bar->addStretch();
    col->addLayout(bar);
    auto* buttons = new QHBoxLayout;
    // On the button row: the first is full on a window of 1024 pixels.
    if (Kind().queryKey) {
        lDisp = new QLabel;
        lDisp->setObjectName(QStringLiteral("lDisp"));
        tkey3 = new QLineEdit;
        tkey3->setObjectName(QStringLiteral("tkey3"));
        tkey3->setMinimumWidth(160);
        GuardText(tkey3);
        buttons->addWidget(lDisp);
        buttons->addWidget(tkey3);
        connect(tkey3, &QLineEdit::returnPressed, this, [this] { Search(); });
        ShowKeyCaption();
    }
    btnView = AddButton(buttons, "btnView", QStringLiteral("查看单据"));
    btnPrint = AddButton(buttons, "btnPrint", QStringLiteral("打印"));
    btnExcel = AddButton(buttons, "btnExcel", QStringLiteral("导出"));
    btnWithdraw = AddButton(buttons, "btnWithdraw", QStringLiteral("取消审核"));
    btnExit = AddButton(buttons, "btnExit", QStringLiteral("退出"));
    buttonRow = buttons;
    buttons->addStretch();
    col->addLayout(buttons);
    views = new QStackedWidget;
    views->addWidget(BuildDocuments());
    views->addWidget(BuildSummary());
    cxGridMxb = new TDataGrid(Q(Kind().queries.detail));
    cxGridMxb->setObjectName(QStringLiteral("cxGridMxb"));
    cxGridMxb->SetColumns(DetailColumns(Kind()));
    views->addWidget(cxGridMxb);
    if (rBmb)
        BuildDepartments();
    col->addWidget(views, 1);
    if (Kind().queryMenu)
        BuildMenu();

    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnAdvanced, &QPushButton::clicked, this, [this] { AdvancedQuery(); });
    connect(rDjb, &QRadioButton::clicked, this, [this] { ShowView(TView::Documents); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { ShowView(TView::Summary); });
    connect(rMxb, &QRadioButton::clicked, this, [this] { ShowView(TView::Detail); });
    if (rBmb)
        connect(rBmb, &QRadioButton::clicked, this, [this] { ShowView(TView::Departments); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintView(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportView(); });
    connect(btnWithdraw, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(btnExit, &QPushButton::clicked, &host.HostWindow(), &QDialog::reject);
    for (TDataGrid* g : {cxGridDjb, cxGridHzb, cxGridHzb1, cxGridMxb})
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    // Fitted to the tab's width, so 备注 stays in sight at 1024x768.
    for (TDataGrid* g : {cxGridDjb, cxGridDjb1, cxGridHzb, cxGridHzb1, cxGridMxb})
        g->SetAutoWidth(true);
    connect(cxGridDjb, &TDataGrid::CurrentRowChanged, this, [this] { setDbdjb2(); });
    connect(comType, &QComboBox::activated, this, [this] { TypeChanged(); });
    connect(cxGridHzb, &TDataGrid::CurrentRowChanged, this, [this] { setDbhzb2(); });
}

QWidget* TStockQueryTab::BuildDocuments()
{
    auto* split = new QSplitter(Qt::Vertical);
    cxGridDjb = new TDataGrid(Q(Kind().queries.documents));
    cxGridDjb->setObjectName(QStringLiteral("cxGridDjb"));
    cxGridDjb->SetColumns(DocumentsColumns(Kind()));
    split->addWidget(cxGridDjb);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    c->addWidget(ghsname);
    cxGridDjb1 = new TDataGrid(Q(Kind().queries.documentLines));
    cxGridDjb1->setObjectName(QStringLiteral("cxGridDjb1"));
    cxGridDjb1->SetColumns(DocumentLinesColumns(Kind()));
    c->addWidget(cxGridDjb1, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

QWidget* TStockQueryTab::BuildSummary()
{
    auto* split = new QSplitter(Qt::Vertical);
    cxGridHzb = new TDataGrid(Q(Kind().queries.summary));
    cxGridHzb->setObjectName(QStringLiteral("cxGridHzb"));
    cxGridHzb->SetColumns(SummaryColumns(Kind()));
    split->addWidget(cxGridHzb);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    gname = new QLabel;
    gname->setObjectName(QStringLiteral("gname"));
    c->addWidget(gname);
    cxGridHzb1 = new TDataGrid(Q(Kind().queries.summaryDocuments));
    cxGridHzb1->setObjectName(QStringLiteral("cxGridHzb1"));
    cxGridHzb1->SetColumns(SummaryLinesColumns(Kind()));
    c->addWidget(cxGridHzb1, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

void TStockQueryTab::BuildDepartments()
{
    cxGridBmb = new TDataGrid(Q(Kind().queries.departments));
    cxGridBmb->setObjectName(QStringLiteral("cxGridBmb"));
    cxGridBmb->SetColumns({CountColumn(QStringLiteral("de_name"), Kind().departmentUnitCaption, 160),
                           SumColumn(QStringLiteral("zsl"), QStringLiteral("总数量"), 90),
                           SumColumn(QStringLiteral("zje"), QStringLiteral("总成本"), 100)});
    views->addWidget(cxGridBmb);
}

void TStockQueryTab::BuildMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("查看单据(&Y)"), this, [this] { ViewDocument(); });
    QAction* withdraw = menu->addAction(QStringLiteral("取消审核(&Z)"), this, [this] {
        if (btnWithdraw->isEnabled())
            Withdraw();
    });
    connect(menu, &QMenu::aboutToShow, this, [this, withdraw] { withdraw->setEnabled(btnWithdraw->isEnabled()); });
    for (TDataGrid* g : {cxGridDjb, cxGridHzb1, cxGridMxb})
        connect(g, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
}

void TStockQueryTab::ShowKeyCaption()
{
    if (lDisp)
        lDisp->setText(view == TView::Summary || view == TView::Detail ? QStringLiteral("商品名称编号：")
                                                                       : QStringLiteral("单据编号信息："));
}

void TStockQueryTab::Enter(bool keepDates)
{
    if (comDeptcx) {
        FillKeyedCombo(comDeptcx, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("所有部门"),
                       QStringLiteral("id"), QStringLiteral("de_sn"));
        comDeptcx->setCurrentIndex(0);
    }
    comType->setCurrentIndex(0);
    ClearFilters();
    ShowKindCaptions();
    if (!keepDates)
        PresetThisMonth();
    rDjb->setChecked(true);
    view = TView::Documents;
    views->setCurrentIndex(0);
    if (tkey3)
        tkey3->clear();
    ShowKeyCaption();
    Search();
}

void TStockQueryTab::PresetThisMonth() { dates->SetRange(ThisMonthRange(TDateRangeBar::Today())); }

void TStockQueryTab::Reset()
{
    ClearFilters();
    PresetThisMonth();
}

void TStockQueryTab::ApplyRights(bool withdraw)
{
    btnWithdraw->setEnabled(withdraw);
    for (QPushButton* action : withdrawingActions)
        action->setEnabled(withdraw);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

void TStockQueryTab::ApplyColumns()
{
    for (TDataGrid* g : {cxGridDjb1, cxGridHzb1, cxGridMxb}) {
        FormatStockColumns(Kind(), *g);
        host.ShowPriceColumns(*g);
    }
    for (TDataGrid* g : {cxGridDjb, cxGridHzb})
        FormatStockColumns(Kind(), *g);
    ShowHeaderTotal(Kind(), *cxGridDjb, host.AmountsShown());
    if (cxGridHzb->ColumnIndex(QStringLiteral("zje")) >= 0)
        cxGridHzb->SetColumnVisible(QStringLiteral("zje"), host.AmountsShown());
    if (cxGridBmb) {
        SetQtyColumnFormat(*cxGridBmb, QStringLiteral("zsl"));
        SetMoneyColumnFormat(*cxGridBmb, QStringLiteral("zje"));
        cxGridBmb->SetColumnVisible(QStringLiteral("zje"), host.AmountsShown());
    }
    for (TDataGrid* g : {cxGridDjb1, cxGridHzb, cxGridMxb})
        if (g->ColumnIndex(QStringLiteral("color_name")) >= 0)
            g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    ShowLineNote(Kind(), *cxGridDjb1, QStringLiteral("dnote"));
    for (TDataGrid* g : {cxGridHzb1, cxGridMxb})
        ShowLineNote(Kind(), *g, QStringLiteral("lnote"));
}

void TStockQueryTab::CloseQueries()
{
    const TStockQueryNames& q = Kind().queries;
    for (const QString& name : {q.documents, q.documentLines, q.summary, q.summaryDocuments, q.detail, q.departments})
        if (!name.isEmpty())
            Q(name).Close();
}

TStockFilter TStockQueryTab::Filter() const
{
    const TDateRange r = dates->Range();
    TStockFilter f{r.from.toString(QStringLiteral("yyyy-MM-dd")),
                   r.to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"), filters.columns,
                   filters.notedOnly, tkey3 ? SafeSqlText(tkey3->text().trimmed()) : QString()};
    if (comDeptcx && comDeptcx->currentIndex() > 0)
        f.columns.emplace_back(Kind().department.column, GetCxComboKey(comDeptcx, comDeptcx->currentIndex()));
    return f;
}

TQuery& TStockQueryTab::Q(const QString& name) const { return F_DataModule->Q(name); }

namespace {

// The header's columns after the leading ones: warehouses, department, date
// (unless leading), approval, handler, operator and note.
QList<TGridColumn> HeaderColumns(const TStockWindowKind& k, QList<TGridColumn> leading)
{
    for (const TWarehousePart& w : k.warehouses)
        leading << Column(w.name, w.ListCaption(), 90);
    if (!k.department.column.isEmpty())
        leading << Column(QStringLiteral("de_name"), k.department.caption, 90);
    if (std::none_of(leading.begin(), leading.end(), [](const TGridColumn& c) { return c.field == QLatin1String("rq"); }))
        leading << Column(QStringLiteral("rq"), k.dateCaption, 85);
    return leading << Column(QStringLiteral("checker"), QStringLiteral("审核人"), 60)
                   << Column(QStringLiteral("chkrq"), QStringLiteral("审核日期"), 85)
                   << Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60)
                   << Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)
                   << Column(QStringLiteral("dnote"), QStringLiteral("备注"), 150);
}

// The priced columns of 明细表 (withGoodsName) or of the summary's lines.
QList<TGridColumn> PricedColumns(const TStockWindowKind& k, bool withGoodsName)
{
    QList<TGridColumn> c{CountColumn(QStringLiteral("gl_djh"), k.numberCaption, 120)};
    if (withGoodsName)
        c << Column(QStringLiteral("rq"), k.dateCaption, 85);
    c << Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    if (withGoodsName)
        c << Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    if (!k.lineColumns.isEmpty())
        return c << k.lineColumns;
    c << k.priceColumns;
    return c << SumColumn(QStringLiteral("sl"), k.qtyCaption, 70)
             << SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80);
}

// A kind's own columns, or the framework's.
QList<TGridColumn> OwnOr(const QList<TGridColumn>& own, const std::function<QList<TGridColumn>()>& framework)
{
    return own.isEmpty() ? framework() : own;
}

} // namespace

QList<TGridColumn> TStockQueryTab::DocumentsColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.documents, [&k] {
        QList<TGridColumn> leading{CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130)};
        if (!k.headerTotal.isEmpty())
            leading << SumColumn(k.headerTotal, QStringLiteral("总金额"), 80);
        QList<TGridColumn> columns = HeaderColumns(k, leading);
        // The kind's header totals follow the date.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].field == QLatin1String("rq")) {
                for (int j = 0; j < k.headerColumns.size(); ++j)
                    columns.insert(i + 1 + j, k.headerColumns[j]);
                break;
            }
        return columns;
    });
}

QList<TGridColumn> TStockQueryTab::DocumentLinesColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.documentLines, [&k] { return StockLineColumns(k); });
}

QList<TGridColumn> TStockQueryTab::SummaryColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.summary, [&k] {
        QList<TGridColumn> columns{CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                                   Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                                   SumColumn(QStringLiteral("sl"), k.qtyCaption, 80),
                                   SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90),
                                   Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                                   Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                                   Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                                   Column(QStringLiteral("g_bz"), QStringLiteral("备注"), 150)};
        // By goods and department for kinds made out to one.
        if (!k.department.column.isEmpty())
            columns.prepend(Column(QStringLiteral("de_name"), k.departmentUnitCaption, 90));
        return columns;
    });
}

QList<TGridColumn> TStockQueryTab::SummaryLinesColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.summaryLines, [&k] { return HeaderColumns(k, PricedColumns(k, false)); });
}

QList<TGridColumn> TStockQueryTab::DetailColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.detail, [&k] { return HeaderColumns(k, PricedColumns(k, true)); });
}

void TStockQueryTab::ShowKindCaptions()
{
    const TStockWindowKind& k = Kind();
    if (auto* caption = dates->findChild<QLabel*>())
        caption->setText(k.dateCaption + QStringLiteral("："));
    const std::pair<TDataGrid*, QList<TGridColumn>> grids[] = {
        {cxGridDjb, DocumentsColumns(k)}, {cxGridDjb1, DocumentLinesColumns(k)}, {cxGridHzb, SummaryColumns(k)},
        {cxGridHzb1, SummaryLinesColumns(k)}, {cxGridMxb, DetailColumns(k)}};
    for (const auto& [grid, columns] : grids)
        for (const TGridColumn& c : columns)
            if (grid->ColumnIndex(c.field) >= 0)
                grid->SetColumnCaption(c.field, c.caption);
}

void TStockQueryTab::TypeChanged()
{
    ClearFilters();
    ShowKindCaptions();
    Search();
}

TDataGrid& TStockQueryTab::ActiveGrid() const
{
    switch (view) {
    case TView::Documents:
        return *cxGridDjb;
    case TView::Summary:
        return *cxGridHzb;
    case TView::Detail:
        return *cxGridMxb;
    case TView::Departments:
        break;
    }
    return *cxGridBmb;
}

void TStockQueryTab::Search()
{
    switch (view) {
    case TView::Documents:
        OpenStockDocuments(Kind(), Q(Kind().queries.documents), Filter());
        setDbdjb2();
        break;
    case TView::Summary:
        OpenStockSummary(Kind(), Q(Kind().queries.summary), Filter());
        setDbhzb2();
        break;
    case TView::Detail:
        OpenStockDetail(Kind(), Q(Kind().queries.detail), Filter());
        break;
    case TView::Departments:
        OpenStockDepartments(Kind(), Q(Kind().queries.departments), Filter());
        break;
    }
    if (isVisible())
        ActiveGrid().setFocus();
}

void TStockQueryTab::ShowView(TView v)
{
    view = v;
    views->setCurrentIndex(int(v));
    ClearFilters();
    ShowKeyCaption();
    Search();
}

void TStockQueryTab::setDbdjb2()
{
    TQuery& list = Q(Kind().queries.documents);
    if (!list.Active() || list.IsEmpty()) {
        Q(Kind().queries.documentLines).Close();
        ghsname->clear();
        return;
    }
    const QString number = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    ghsname->setText(number);
    OpenStockLines(Kind(), Q(Kind().queries.documentLines), number);
}

void TStockQueryTab::setDbhzb2()
{
    TQuery& list = Q(Kind().queries.summary);
    if (!list.Active() || list.IsEmpty()) {
        Q(Kind().queries.summaryDocuments).Close();
        gname->clear();
        return;
    }
    const QString goodsName = list.FieldByName(QStringLiteral("g_name")).AsString();
    TStockFilter filter = Filter();
    const QString department = Kind().department.column;
    if (department.isEmpty())
        gname->setText(goodsName);
    else {
        // The row's own department, whatever the combo says.
        gname->setText(list.FieldByName(QStringLiteral("de_name")).AsString() + QStringLiteral("--") + goodsName);
        filter.columns.emplace_back(department, list.FieldByName(QStringLiteral("de_sn")).AsString());
    }
    OpenGoodsStockDocuments(Kind(), Q(Kind().queries.summaryDocuments), filter,
                            list.FieldByName(QStringLiteral("g_sn")).AsString());
}

void TStockQueryTab::AdvancedQuery()
{
    TAdvancedFilters chosen;
    if (!Kind().advancedQuery || !Kind().advancedQuery(chosen))
        return;
    filters = chosen;
    Search();
}

void TStockQueryTab::ViewDocument()
{
    if (view == TView::Departments)
        return;
    const TStockQueryNames& q = Kind().queries;
    TQuery& rows = Q(view == TView::Documents ? q.documents : view == TView::Summary ? q.summaryDocuments : q.detail);
    if (rows.Active() && !rows.IsEmpty())
        host.PrintStored(rows.FieldByName(QStringLiteral("gl_djh")).AsString(), TPrintOutput::Preview);
}

void TStockQueryTab::PrintView()
{
    static const char* suffix[] = {"djb.fr3", "hzb.fr3", "mxb.fr3", "hzbbm.fr3"};
    static const char* title[] = {"单据表", "汇总表", "明细表", "部门表"};
    TListPrint job;
    job.templateFile = Kind().book->reportStem + QLatin1String(suffix[int(view)]);
    // Kinds sharing their list reports are told apart by the title.
    if (!Kind().typeName.isEmpty())
        job.variables.Set(QStringLiteral("bTitle"), Kind().typeName + QString::fromUtf8(title[int(view)]));
    job.date1 = dates->Range().from;
    job.date2 = dates->Range().to;
    job.parent = &host.HostWindow();
    PrintDocumentList(ActiveGrid(), job);
}

void TStockQueryTab::ExportView()
{
    if (ActiveGrid().Query().Active() && !ActiveGrid().Query().IsEmpty())
        ExportGridWithDialog(ActiveGrid(), &host.HostWindow());
}

QPushButton* TStockQueryTab::AddAction(const char* name, const QString& caption, bool withdraws)
{
    QPushButton* button = ::AddButton(buttonRow, name, caption);
    if (withdraws)
        withdrawingActions << button;
    // Before 退出, as the other actions of the row are.
    buttonRow->insertWidget(buttonRow->indexOf(btnExit), button);
    return button;
}

void TStockQueryTab::Withdraw()
{
    if (view != TView::Documents) {
        ShowMsg(Kind().withdrawViewRefusal);
        return;
    }
    TQuery& list = Q(Kind().queries.documents);
    if (!list.Active() || list.IsEmpty())
        return;
    const QString number = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    if (WithdrawOf(Kind(), number) != TWithdrawOutcome::Stopped)
        Search();
}
