/*
 * Runs the query side of a stock document window: approved documents, goods summary, detail and,
 * where the kind has one, departments. A search makes Open pick the statement for the current
 * view, and Filter supplies it with the period, the advanced filters, the department and the typed
 * key. Opening a row of the documents or the summary fills the grid below it. The grids are
 * created once in the constructor; a change of document type rewrites their captions but not their
 * columns. Advanced filters last until the type or the view changes, or until Reset or Enter.
 */
#include "StockQueryTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "StockPendingTab.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/withdrawal/Withdrawal.h"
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
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The kind's own withdrawal, or the data layer's, which answers in WithdrawResult.
TWithdrawOutcome WithdrawOf(const TStockWindowKind& kind, const QString& number)
{
    // A kind's own withdrawal takes precedence. Otherwise the answer arrives in the shared
    // WithdrawResult, and any value but "ok" counts as stopped.
    if (kind.withdraw)
        return kind.withdraw(number);
    const TSlotGuard result(Comm::WithdrawResult, QString());
    WithdrawByPrefix(number);
    return Comm::WithdrawResult == QLatin1String("ok") ? TWithdrawOutcome::Withdrawn : TWithdrawOutcome::Stopped;
}

TQuery& Q(const QString& name) { return F_DataModule->Q(name); }

} // namespace

// The tab keeps a reference to the host, also inside the preview callback, so the host must
// outlive it.
TStockQueryTab::TStockQueryTab(const TStockWindowKinds& k, IStockDocumentHost& h)
    : TQueryTab(h.HostWindow(), QStringLiteral("gl_djh"),
                [&h](const QString& number) { h.PrintStored(number, TPrintOutput::Preview); }),
      kinds(k), host(h)
{
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    comType = new QComboBox;
    comType->setObjectName(QStringLiteral("comType"));
    for (const TStockWindowKind* kind : kinds)
        comType->addItem(kind->typeName);
    // The combo is created for a single kind too, only hidden, because Enter resets it and its
    // signal is connected in either case.
    if (kinds.size() > 1) {
        bar->addWidget(new QLabel(QStringLiteral("单据类型：")));
        bar->addWidget(comType);
    } else
        comType->hide();
    dates = new TDateRangeBar(Kind().dateCaption + QStringLiteral("："));
    dates->SetSearch([this] { Search(); });
    fromDate = dates->tdate1;
    toDate = dates->tdate2;
    bar->addWidget(dates);
    btnQuery = AddButton(bar, "btnQuery", QStringLiteral("查询(F2)"));
    btnAdvanced = AddButton(bar, "btnAdvanced", QStringLiteral("高级查询"));
    // This follows the kind current at construction. AdvancedQuery tests again, since the type can
    // change while the button stays as it is.
    btnAdvanced->setVisible(Kind().advancedQuery != nullptr);
    CreateViewRadios();
    rHzb->setVisible(Kind().summaryView);
    bar->addWidget(rDjb);
    bar->addWidget(rHzb);
    bar->addWidget(rMxb);
    const TStockQueryNames& q = Kind().queries;
    // rBmb stays null without a departments query, and the departments grid is then not built
    // either.
    if (!q.departments.isEmpty()) {
        rBmb = new QRadioButton(QStringLiteral("部门表"));
        rBmb->setObjectName(QStringLiteral("rBmb"));
        bar->addWidget(rBmb);
    }
    // comDeptcx exists only for kinds made out to a department; Enter and Filter test the pointer
    // before using it.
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
    AddActions(buttons);
    AddExit(buttons);
    // Kept so that AddAction can still put buttons into this row after construction.
    buttonRow = buttons;
    buttons->addStretch();
    col->addLayout(buttons);
    // Ties each query to its grid: documents with their lines, the summary with the documents of
    // one goods, and the detail alone. This has to run before the code below that uses the grids
    // and the views widget.
    BuildViews({nullptr, {Q(q.documents), "cxGridDjb", DocumentsColumns(Kind())}, "ghsname",
                {Q(q.documentLines), "cxGridDjb1", DocumentLinesColumns(Kind())}, nullptr,
                {Q(q.summary), "cxGridHzb", SummaryColumns(Kind())},
                {Q(q.summaryDocuments), "cxGridHzb1", SummaryLinesColumns(Kind())},
                {Q(q.detail), "cxGridMxb", DetailColumns(Kind())}});
    if (rBmb)
        AddDepartmentsView({Q(q.departments), "cxGridBmb",
                            {CountColumn(QStringLiteral("de_name"), Kind().departmentUnitCaption, 160),
                             SumColumn(QStringLiteral("zsl"), QStringLiteral("总数量"), 90),
                             SumColumn(QStringLiteral("zje"), QStringLiteral("总成本"), 100)}});
    col->addWidget(views, 1);

    connect(btnAdvanced, &QPushButton::clicked, this, [this] { AdvancedQuery(); });
    // activated fires on the user's choice only, so resetting the combo in Enter starts no search
    // of its own.
    connect(comType, &QComboBox::activated, this, [this] { TypeChanged(); });
    // Fitted to the tab's width, so 备注 stays in sight at 1024x768.
    for (TDataGrid* g : {documentsGrid, documentLinesGrid, summaryGrid, summaryLinesGrid, detailGrid})
        g->SetAutoWidth(true);
    // Connected last, when all the grids exist.
    ConnectViews(Kind().queryMenu);
}

void TStockQueryTab::ShowKeyCaption()
{
    // The caption follows what the key is compared with: goods in the summary and the detail, the
    // document number in the document list. The label is missing for kinds without a key.
    if (lDisp)
        lDisp->setText(View() == TQueryView::Summary || View() == TQueryView::Detail
                           ? QStringLiteral("商品名称编号：")
                           : QStringLiteral("单据编号信息："));
}

// Puts the tab back to its starting state: all departments, the first type, no filters, this
// month, an empty key and the documents view. The view is shown last, after everything a query
// reads has been reset. With keepDates the period already set survives.
void TStockQueryTab::Enter(bool keepDates)
{
    if (comDeptcx) {
        // Refilled on each entry so that departments added meanwhile appear. Entry 0 stands for
        // all of them, which Filter relies on.
        FillKeyedCombo(comDeptcx, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("所有部门"),
                       QStringLiteral("id"), QStringLiteral("de_sn"));
        comDeptcx->setCurrentIndex(0);
    }
    comType->setCurrentIndex(0);
    ClearFilters();
    ShowKindCaptions();
    if (!keepDates)
        PresetThisMonth();
    if (tkey3)
        tkey3->clear();
    ShowView(TQueryView::Documents);
}

void TStockQueryTab::PresetThisMonth() { dates->SetRange(ThisMonthRange(TDateRangeBar::Today())); }

void TStockQueryTab::Reset()
{
    // The typed key, the department and the type stay as they are, and no search is started here.
    ClearFilters();
    PresetThisMonth();
}

// Buttons from AddAction follow the withdrawal right only if they were added before this call.
// Printing depends on the cost-price right instead, because the printed lists carry amounts.
void TStockQueryTab::ApplyRights(bool withdraw)
{
    btnWithdraw->setEnabled(withdraw);
    for (QPushButton* action : withdrawingActions)
        action->setEnabled(withdraw);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

void TStockQueryTab::ApplyColumns()
{
    // These three grids show single lines, whose price columns the host shows or hides. The
    // documents and the summary hold totals, which are handled separately below.
    for (TDataGrid* g : {documentLinesGrid, summaryLinesGrid, detailGrid}) {
        FormatStockColumns(Kind(), *g);
        host.ShowPriceColumns(*g);
    }
    for (TDataGrid* g : {documentsGrid, summaryGrid})
        FormatStockColumns(Kind(), *g);
    ShowHeaderTotal(Kind(), *documentsGrid, host.AmountsShown());
    // A kind may bring its own grid columns, so a column is looked up before its visibility is
    // set.
    if (summaryGrid->ColumnIndex(QStringLiteral("zje")) >= 0)
        summaryGrid->SetColumnVisible(QStringLiteral("zje"), host.AmountsShown());
    // Null for kinds without a departments view. The quantity stays visible; only the amount
    // depends on the right.
    if (departmentsGrid) {
        SetQtyColumnFormat(*departmentsGrid, QStringLiteral("zsl"));
        SetMoneyColumnFormat(*departmentsGrid, QStringLiteral("zje"));
        departmentsGrid->SetColumnVisible(QStringLiteral("zje"), host.AmountsShown());
    }
    for (TDataGrid* g : {documentLinesGrid, summaryGrid, detailGrid})
        if (g->ColumnIndex(QStringLiteral("color_name")) >= 0)
            g->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    // The note has two names because the queries differ: a document's own lines give it as dnote,
    // while in the other two grids dnote is the header's note and the line's is lnote.
    ShowLineNote(Kind(), *documentLinesGrid, QStringLiteral("dnote"));
    for (TDataGrid* g : {summaryLinesGrid, detailGrid})
        ShowLineNote(Kind(), *g, QStringLiteral("lnote"));
}

TStockFilter TStockQueryTab::Filter() const
{
    // The values follow the field order of TStockFilter. The advanced filters are copied, so what
    // is added below does not stay in the tab.
    TStockFilter f{From(), Until(), filters.columns, filters.notedOnly,
                   tkey3 ? SafeSqlText(tkey3->text().trimmed()) : QString()};
    // Index 0 is the entry for all departments and adds nothing; a later entry adds its key on the
    // kind's department column. It comes on top of an advanced filter on the same column, and both
    // must then hold.
    if (comDeptcx && comDeptcx->currentIndex() > 0)
        f.columns.emplace_back(Kind().department.column, GetCxComboKey(comDeptcx, comDeptcx->currentIndex()));
    return f;
}

namespace {

// The header's columns after the leading ones: warehouses, department, date
// (unless leading), approval, handler, operator and note.
QList<TGridColumn> HeaderColumns(const TStockWindowKind& k, QList<TGridColumn> leading)
{
    for (const TWarehousePart& w : k.warehouses)
        leading << Column(w.name, w.ListCaption(), 90);
    if (!k.department.column.isEmpty())
        leading << Column(QStringLiteral("de_name"), k.department.caption, 90);
    // The date is added only where the leading columns lack it. The detail already has it after
    // the number, while the documents of one goods get it here, behind the warehouses and the
    // department.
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
    // A kind's own line columns replace the price, quantity and amount columns as a whole, so they
    // must include whichever of these it wants shown.
    if (!k.lineColumns.isEmpty())
        return c << k.lineColumns;
    c << k.priceColumns;
    return c << SumColumn(QStringLiteral("sl"), k.qtyCaption, 70)
             << SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80);
}

// A kind's own columns, or the framework's.
QList<TGridColumn> OwnOr(const QList<TGridColumn>& own, const std::function<QList<TGridColumn>()>& framework)
{
    // The framework's list is a function so that it is built only when the kind has none of its
    // own.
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
                // Inserting at i + 1 + j keeps the kind's order: with the date at index 4, two
                // totals land at 5 and 6.
                for (int j = 0; j < k.headerColumns.size(); ++j)
                    columns.insert(i + 1 + j, k.headerColumns[j]);
                // Stopping here matters as the list has just grown, and there is only one date to
                // follow.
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
    // The department column is added under the same condition as in OpenStockSummary, which
    // selects de_name only for kinds that have a department. The colour column is listed here and
    // hidden by ApplyColumns when it is not wanted.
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
    // The rows all concern the goods of the chosen summary row, so its name is left to the caption
    // instead of being repeated in a column.
    return OwnOr(k.grids.summaryLines, [&k] { return HeaderColumns(k, PricedColumns(k, false)); });
}

QList<TGridColumn> TStockQueryTab::DetailColumns(const TStockWindowKind& k)
{
    return OwnOr(k.grids.detail, [&k] { return HeaderColumns(k, PricedColumns(k, true)); });
}

// Only captions change. A column the new kind has but the grids were not built with is skipped, so
// kinds sharing a tab should use the same fields.
void TStockQueryTab::ShowKindCaptions()
{
    const TStockWindowKind& k = Kind();
    // The first label found inside the date bar is taken to be its caption.
    if (auto* caption = dates->findChild<QLabel*>())
        caption->setText(k.dateCaption + QStringLiteral("："));
    const std::pair<TDataGrid*, QList<TGridColumn>> grids[] = {
        {documentsGrid, DocumentsColumns(k)},
        {documentLinesGrid, DocumentLinesColumns(k)},
        {summaryGrid, SummaryColumns(k)},
        {summaryLinesGrid, SummaryLinesColumns(k)},
        {detailGrid, DetailColumns(k)}};
    for (const auto& [grid, columns] : grids)
        for (const TGridColumn& c : columns)
            if (grid->ColumnIndex(c.field) >= 0)
                grid->SetColumnCaption(c.field, c.caption);
}

void TStockQueryTab::TypeChanged()
{
    // The filters name header columns of the type they were chosen for, so they must not reach
    // another type's statement.
    ClearFilters();
    ShowKindCaptions();
    Search();
}

void TStockQueryTab::Search()
{
    TQueryTab::Search();
    // Focus moves to the rows only when the tab is on screen, so a search run in the background
    // does not take it from the control in use.
    if (isVisible())
        ActiveGrid().setFocus();
}

void TStockQueryTab::ViewChanged()
{
    // Filters chosen in one view do not carry over to the next, and the key's caption has to match
    // what the new view searches.
    ClearFilters();
    ShowKeyCaption();
}

void TStockQueryTab::Open(TQueryView v, TQuery& rows)
{
    // The view's number is the index, so this order must match TQueryView: documents, summary,
    // detail, departments. A new view needs its entry here and a title in PrepareListPrint.
    static void (*const open[])(const TStockWindowKind&, TQuery&, const TStockFilter&) = {
        OpenStockDocuments, OpenStockSummary, OpenStockDetail, OpenStockDepartments};
    open[int(v)](Kind(), rows, Filter());
}

QString TStockQueryTab::OpenDocumentLines(TQuery& list, TQuery& lines)
{
    // The number both selects the lines and is returned as their caption.
    const QString number = list.FieldByName(QStringLiteral("gl_djh")).AsString();
    OpenStockLines(Kind(), lines, number);
    return number;
}

QString TStockQueryTab::OpenSummaryLines(TQuery& summary, TQuery& lines)
{
    QString caption = summary.FieldByName(QStringLiteral("g_name")).AsString();
    // A fresh copy, so the department added below applies to this one query and not to the next
    // search.
    TStockFilter filter = Filter();
    if (const QString department = Kind().department.column; !department.isEmpty()) {
        // The row's own department, whatever the combo says.
        caption = summary.FieldByName(QStringLiteral("de_name")).AsString() + QStringLiteral("--") + caption;
        // The filter may already hold the combo's department. The row was found under it, so the
        // second condition repeats the same code and excludes nothing.
        filter.columns.emplace_back(department, summary.FieldByName(QStringLiteral("de_sn")).AsString());
    }
    OpenGoodsStockDocuments(Kind(), lines, filter, summary.FieldByName(QStringLiteral("g_sn")).AsString());
    return caption;
}

void TStockQueryTab::AdvancedQuery()
{
    // The dialog fills a local copy, so cancelling leaves the filters in force untouched.
    TAdvancedFilters chosen;
    if (!Kind().advancedQuery || !Kind().advancedQuery(chosen))
        return;
    // The new choice replaces the earlier one completely instead of adding to it.
    filters = chosen;
    Search();
}

bool TStockQueryTab::PrepareListPrint(TListPrint& job)
{
    // Indexed by the view's number, in the same order as the functions in Open. In the summary
    // view a type named X prints under the title X汇总表.
    static const char* title[] = {"单据表", "汇总表", "明细表", "部门表"};
    job.templateFile = Kind().book->reportStem;
    // Kinds sharing their list reports are told apart by the title.
    if (!Kind().typeName.isEmpty())
        job.variables.Set(QStringLiteral("bTitle"), Kind().typeName + QString::fromUtf8(title[int(View())]));
    return true;
}

QPushButton* TStockQueryTab::AddAction(const char* name, const QString& caption, bool withdraws)
{
    // AddButton appends the button at the end of the row and insertWidget then moves it. With 退出
    // at position 3, the button takes 3 and 退出 shifts to 4, so actions stand in the order they
    // were added.
    QPushButton* button = ::AddButton(buttonRow, name, caption);
    if (withdraws)
        withdrawingActions << button;
    // Before 退出, as the other actions of the row are.
    buttonRow->insertWidget(buttonRow->indexOf(btnExit), button);
    return button;
}

QString TStockQueryTab::WithdrawRefusal() const { return Kind().withdrawViewRefusal; }

bool TStockQueryTab::WithdrawDocument(const QString& number)
{
    // Any outcome other than Stopped counts as success, including those a kind's own withdrawal
    // may return besides Withdrawn.
    return WithdrawOf(Kind(), number) != TWithdrawOutcome::Stopped;
}
