/*
 * Builds a query tab from its spec: a filter bar, one radio button and stack page per view, and a
 * button row. Filters collects the inputs, Search turns them into the SQL of the current view, and
 * ShowDetail fills the lower grid for the current row. The index view ties together the spec's
 * views, the radios, the pages and the grid lists, so these must keep the same order. Reset
 * selects a view and thereby runs the first search.
 */
#include "QueryViewTab.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/TextGuard.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Only the controls the spec asks for are created. The connections made here lead to Search,
// SetView, Print and Export, but no query runs until one of them, or Reset, is called.
TQueryViewTab::TQueryViewTab(const TQueryTabSpec& s, QWidget& w) : spec(s), window(w)
{
    setObjectName(QLatin1String(spec.name));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    dates = new TDateRangeBar(spec.dateLabel);
    dates->tdate1->setObjectName(QLatin1String(spec.date1Name));
    dates->tdate2->setObjectName(QLatin1String(spec.date2Name));
    dates->SetSearch([this] { Search(); });
    dates->SetWholeMonth(spec.wholeMonth);
    bar->addWidget(dates);
    if (!spec.keywordKinds.isEmpty()) {
        keywordKind = new QComboBox;
        keywordKind->setObjectName(QLatin1String(spec.keywordKindName));
        keywordKind->addItems(spec.keywordKinds);
        bar->addWidget(keywordKind);
    }
    // A keyword kind needs a text box to go with it, so the box is also created when only the
    // kinds are given and there is no label.
    if (!spec.keywordLabel.isEmpty() || keywordKind) {
        keyword = new QLineEdit;
        keyword->setObjectName(QLatin1String(spec.keywordName));
        GuardText(keyword);
        if (!spec.keywordLabel.isEmpty())
            bar->addWidget(new QLabel(spec.keywordLabel));
        bar->addWidget(keyword, 1);
        connect(keyword, &QLineEdit::returnPressed, this, [this] { Search(); });
    }
    if (!spec.comboLabel.isEmpty()) {
        combo = new QComboBox;
        combo->setObjectName(QLatin1String(spec.comboName));
        bar->addWidget(new QLabel(spec.comboLabel));
        bar->addWidget(combo);
        // activated fires on a user's choice and not on setCurrentIndex, so filling the combo in
        // Reset does not start a search of its own.
        connect(combo, &QComboBox::activated, this, [this] { Search(); });
    }
    // A spec with a null searchName gets no search button; the date bar and the Enter key still
    // search.
    if (spec.searchName)
        connect(AddButton(bar, spec.searchName, QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
                [this] { Search(); });
    auto* group = new QButtonGroup(this);
    for (size_t i = 0; i < spec.views.size(); ++i) {
        auto* radio = new QRadioButton(spec.views[i].caption);
        radio->setObjectName(QLatin1String(spec.views[i].radioName));
        // The button id is the view's index, which idClicked later passes to SetView.
        group->addButton(radio, int(i));
        bar->addWidget(radio);
        radios << radio;
    }
    bar->addStretch();
    col->addLayout(bar);
    stack = new QStackedWidget;
    for (size_t i = 0; i < spec.views.size(); ++i)
        stack->addWidget(BuildPage(spec.views[i], int(i)));
    col->addWidget(stack, 1);
    buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    AddButton(buttonRow, spec.printName, QStringLiteral("打印"));
    AddButton(buttonRow, spec.exportName, QStringLiteral("导出"));
    AddButton(buttonRow, spec.exitName, QStringLiteral("退出"));
    col->addLayout(buttonRow);
    // The buttons are found again by object name, so the print, export and exit names of a spec
    // must differ from each other.
    connect(findChild<QPushButton*>(QLatin1String(spec.printName)), &QPushButton::clicked, this, [this] { Print(); });
    connect(findChild<QPushButton*>(QLatin1String(spec.exportName)), &QPushButton::clicked, this, [this] { Export(); });
    // The exit button is connected only when the window is a dialog, which it closes as rejected.
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        connect(findChild<QPushButton*>(QLatin1String(spec.exitName)), &QPushButton::clicked, dialog, &QDialog::reject);
    // idClicked comes from user clicks only, so the setChecked in SetView does not call back into
    // SetView.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { SetView(id); });
}

// Makes the page of one view: its result grid and, when the view names a detail query, a bold
// caption with a second grid below it. Both grids get their queries from the data module by name.
QWidget* TQueryViewTab::BuildPage(const TQueryView& v, int index)
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TDataGrid(F_DataModule->Q(v.queryName));
    grid->setObjectName(QStringLiteral("%1_grid%2").arg(QLatin1String(spec.name)).arg(index));
    grid->SetColumns(v.columns);
    grid->SetAutoWidth(true);
    col->addWidget(grid, 1);
    grids << grid;
    TDataGrid* detail = nullptr;
    QLabel* label = nullptr;
    if (!v.detailQuery.isEmpty()) {
        label = new QLabel;
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        col->addWidget(label);
        detail = new TDataGrid(F_DataModule->Q(v.detailQuery));
        detail->setObjectName(QStringLiteral("%1_detail%2").arg(QLatin1String(spec.name)).arg(index));
        detail->SetColumns(v.detailColumns);
        detail->SetAutoWidth(true);
        col->addWidget(detail, 1);
        connect(grid, &TDataGrid::CurrentRowChanged, this, [this] { ShowDetail(); });
    }
    // Null entries are added for a view without detail, so that position i in these lists still
    // belongs to view i.
    detailGrids << detail;
    detailLabels << label;
    return page;
}

TQuery& TQueryViewTab::Result() const { return grids[view]->Query(); }
TDataGrid& TQueryViewTab::ResultGrid() const { return *grids[view]; }
TDataGrid* TQueryViewTab::DetailGrid() const { return detailGrids[view]; }

// Reads the current inputs, with a fixed value for each control the tab does not have: an empty
// keyword, "-1" for the combo and 0 for the keyword kind. "-1" is also used while the combo has no
// selection.
TViewFilters TQueryViewTab::Filters() const
{
    const TDateRange range = dates->Range();
    return {range.from, range.to, keyword ? keyword->text().trimmed() : QString(),
            combo && combo->currentIndex() >= 0 ? combo->itemData(combo->currentIndex()).toString() : QStringLiteral("-1"),
            keywordKind ? qMax(0, keywordKind->currentIndex()) : 0};
}

// Puts the filters back to their defaults: the whole month or this month by the spec, no keyword,
// and the first entry of each list. The combo is refilled here, so new entries show up after a
// reset.
void TQueryViewTab::Reset(int index)
{
    dates->SetRange(spec.wholeMonth ? WholeMonthRange(TDateRangeBar::Today()) : ThisMonthRange(TDateRangeBar::Today()));
    if (keyword)
        keyword->clear();
    if (keywordKind)
        keywordKind->setCurrentIndex(0);
    if (combo && spec.fillCombo) {
        spec.fillCombo(*combo);
        // An empty combo gets no selection, which Filters reports as "-1".
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
    // Comes last because it searches at once, with the filters set above.
    SetView(index);
}

void TQueryViewTab::SetView(int index)
{
    // Set before the search, since Result, DetailGrid and Search all pick their entry by view. The
    // index must be that of an existing view.
    view = index;
    radios[index]->setChecked(true);
    stack->setCurrentIndex(index);
    Search();
}

// Runs the current view only; the other views keep their last result until they are selected.
void TQueryViewTab::Search()
{
    const TSqlText sql = spec.views[size_t(view)].sql(Filters());
    Result().SetSql(sql.sql, sql.params, sql.loadOrder);
    Result().Open();
    // Called directly so that the detail also follows an empty result, where there is no current
    // row to move to.
    ShowDetail();
}

// Reloads the detail for the result's current row. It runs after each search and whenever the
// current row of a result grid with detail changes.
void TQueryViewTab::ShowDetail()
{
    const TQueryView& v = spec.views[size_t(view)];
    if (!DetailGrid())
        return;
    TQuery& detail = DetailGrid()->Query();
    // Without a master row the old detail would be left standing, so its query is closed and its
    // caption cleared.
    if (Result().IsEmpty()) {
        detail.Close();
        detailLabels[view]->clear();
        return;
    }
    // The detail SQL gets the same filters as the result, plus the result query itself to read the
    // current row from.
    const TSqlText sql = v.detailSql(Filters(), Result());
    OpenQuery(detail, sql.sql, sql.params);
    detailLabels[view]->setText(v.detailCaption(Result()));
}

void TQueryViewTab::Print()
{
    // An empty result prints nothing, and no report is built.
    if (Result().IsEmpty())
        return;
    const TQueryView& v = spec.views[size_t(view)];
    TReport report;
    TListPrint job{v.printTemplate, v.printDataset};
    // The dates are read from the bar at print time, so a range changed since the last search is
    // passed on although the rows are older.
    job.date1 = dates->Range().from;
    job.date2 = dates->Range().to;
    job.parent = &window;
    PrintGridRows(report, ResultGrid(), job);
}

void TQueryViewTab::Export()
{
    // Views without rows are exported only when the spec allows it with exportWhenEmpty.
    if (!spec.exportWhenEmpty && Result().IsEmpty())
        return;
    ExportGridWithDialog(ResultGrid(), &window);
}

// Closes the queries of all views, not just the one on show; the check skips the null entries of
// views without detail.
void TQueryViewTab::CloseQueries()
{
    for (TDataGrid* grid : grids)
        grid->Query().Close();
    for (TDataGrid* grid : detailGrids)
        if (grid)
            grid->Query().Close();
}
