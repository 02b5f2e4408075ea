/*
 * Builds the stacked views of a query tab and sends buttons, context menu and row moves to the
 * view in front. The view's number is at once its page in the stack, its radio's place and its
 * index into the grid and template arrays, so pages must be added in that order. Search has the
 * family's Open fill the active grid, then opens the lines under the selected row; moving the row
 * in a list does the latter alone. A family creates its radios, buttons and grids before it calls
 * ConnectViews, which uses their pointers at once.
 */
#include "QueryTab.h"
#include "DocumentPrint.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include <QAction>
#include <QBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A closed query counts as having no rows; IsEmpty is asked only of an open one.
bool HasRows(TQuery& q) { return q.Active() && !q.IsEmpty(); }

} // namespace

TQueryTab::TQueryTab(QDialog& w, const QString& n, std::function<void(const QString&)> p)
    : window(w), numberField(n), preview(std::move(p))
{
    setObjectName(QStringLiteral("cxTab3"));
}

void TQueryTab::CreateViewRadios()
{
    rDjb = new QRadioButton(QStringLiteral("单据表"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rMxb = new QRadioButton(QStringLiteral("明细表"));
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb->setObjectName(QStringLiteral("rMxb"));
    // Agrees with the initial value of view and with page 0 of the stack, so nothing needs
    // switching before the first search.
    rDjb->setChecked(true);
}

void TQueryTab::AddActions(QBoxLayout* row)
{
    btnView = AddButton(row, "btnView", QStringLiteral("查看单据"));
    btnPrint = AddButton(row, "btnPrint", QStringLiteral("打印"));
    btnExcel = AddButton(row, "btnExcel", QStringLiteral("导出"));
    btnWithdraw = AddButton(row, "btnWithdraw", QStringLiteral("取消审核"));
}

void TQueryTab::AddExit(QBoxLayout* row) { btnExit = AddButton(row, "btnExit", QStringLiteral("退出")); }

TDataGrid* TQueryTab::NewGrid(const TViewGrid& g)
{
    auto* grid = new TDataGrid(g.query);
    grid->setObjectName(QLatin1String(g.name));
    grid->SetColumns(g.columns);
    return grid;
}

// The grids and the caption come back through the reference parameters, so one routine fills the
// members of both list views. A null name leaves the splitter unnamed.
QWidget* TQueryTab::BuildListPanel(const char* name, TDataGrid*& list, const TViewGrid& listGrid, QLabel*& caption,
                                   const char* captionName, TDataGrid*& lines, const TViewGrid& linesGrid)
{
    auto* split = new QSplitter(Qt::Vertical);
    if (name)
        split->setObjectName(QLatin1String(name));
    list = NewGrid(listGrid);
    split->addWidget(list);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    caption = new QLabel;
    caption->setObjectName(QLatin1String(captionName));
    c->addWidget(caption);
    lines = NewGrid(linesGrid);
    c->addWidget(lines, 1);
    split->addWidget(lower);
    // The sizes work as proportions: 400 of 645 gives the list about 62% of the height, whatever
    // the window's size.
    split->setSizes({400, 245});
    return split;
}

void TQueryTab::BuildViews(const TViews& g)
{
    views = new QStackedWidget;
    views->addWidget(BuildListPanel(g.documentsPanel, documentsGrid, g.documents, documentCaption, g.documentCaption,
                                    documentLinesGrid, g.documentLines));
    views->addWidget(
        BuildListPanel(g.summaryPanel, summaryGrid, g.summary, gname, "gname", summaryLinesGrid, g.summaryLines));
    detailGrid = NewGrid(g.detail);
    views->addWidget(detailGrid);
}

// Must follow BuildViews, which creates the stack and its pages 0 to 2; this one then becomes page
// 3.
void TQueryTab::AddDepartmentsView(const TViewGrid& grid)
{
    departmentsGrid = NewGrid(grid);
    views->addWidget(departmentsGrid);
}

// The departments grid is left out, so it gets neither the double click nor the context menu, and
// CloseQueries has to close it separately.
QList<TDataGrid*> TQueryTab::ViewGrids() const
{
    return {documentsGrid, documentLinesGrid, summaryGrid, summaryLinesGrid, detailGrid};
}

void TQueryTab::ConnectViews(bool withMenu)
{
    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    const QRadioButton* radios[] = {rDjb, rHzb, rMxb, rBmb};
    // A tab without departments has a null rBmb, which is skipped. The signal is clicked and not
    // toggled, so the setChecked calls in ShowView don't lead back here.
    for (int i = 0; i < 4; ++i)
        if (radios[i])
            connect(radios[i], &QRadioButton::clicked, this, [this, i] { ShowView(TQueryView(i)); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintView(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportView(); });
    connect(btnWithdraw, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
    // ViewDocument goes by the current view, not by the grid clicked: a double click on a goods
    // row of the summary opens the document selected in the lines below it.
    for (TDataGrid* g : ViewGrids())
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    connect(documentsGrid, &TDataGrid::CurrentRowChanged, this, [this] { ShowDocumentLines(); });
    connect(summaryGrid, &TDataGrid::CurrentRowChanged, this, [this] { ShowSummaryLines(); });
    if (withMenu)
        BuildMenu();
}

void TQueryTab::BuildMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("查看单据(&Y)"), this, [this] { ViewDocument(); });
    QAction* withdraw = menu->addAction(QStringLiteral("取消审核(&Z)"), this, [this] {
        if (btnWithdraw->isEnabled())
            Withdraw();
    });
    // The menu copies the button's state each time it opens, so code that grants or denies
    // withdrawal has only the button to set.
    connect(menu, &QMenu::aboutToShow, this, [this, withdraw] { withdraw->setEnabled(btnWithdraw->isEnabled()); });
    for (TDataGrid* g : ViewGrids())
        connect(g, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
}

TDataGrid& TQueryTab::ActiveGrid() const
{
    // The last entry is null until AddDepartmentsView has run, so the departments view may be
    // entered only after that.
    TDataGrid* const grids[] = {documentsGrid, summaryGrid, detailGrid, departmentsGrid};
    return *grids[int(view)];
}

QString TQueryTab::From() const { return Dates().from.toString(QStringLiteral("yyyy-MM-dd")); }

QString TQueryTab::Until() const
{
    // Takes in the whole last day: 5 March 2024 becomes "2024-03-05 23:59:59", while From gives
    // the bare date.
    return Dates().to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
}

void TQueryTab::ShowView(TQueryView v)
{
    // Set first, because Search and ActiveGrid read it.
    view = v;
    views->setCurrentIndex(int(v));
    QRadioButton* const radios[] = {rDjb, rHzb, rMxb, rBmb};
    for (int i = 0; i < 4; ++i)
        if (radios[i])
            radios[i]->setChecked(i == int(v));
    ViewChanged();
    Search();
}

void TQueryTab::Search()
{
    // The lines are opened here as well as on a row change, so a search that finds nothing also
    // empties the lower grid and its caption.
    Open(view, ActiveGrid().Query());
    if (view == TQueryView::Documents)
        ShowDocumentLines();
    else if (view == TQueryView::Summary)
        ShowSummaryLines();
}

void TQueryTab::ShowLines(TDataGrid& list, QLabel& caption, TDataGrid& lines,
                          QString (TQueryTab::*open)(TQuery&, TQuery&))
{
    // Cleared first, so an empty list doesn't keep the caption of the row selected before; its
    // lines are closed for the same reason.
    caption.clear();
    if (HasRows(list.Query()))
        caption.setText((this->*open)(list.Query(), lines.Query()));
    else
        lines.Query().Close();
}

void TQueryTab::ShowDocumentLines()
{
    ShowLines(*documentsGrid, *documentCaption, *documentLinesGrid, &TQueryTab::OpenDocumentLines);
}

void TQueryTab::ShowSummaryLines()
{
    ShowLines(*summaryGrid, *gname, *summaryLinesGrid, &TQueryTab::OpenSummaryLines);
}

bool TQueryTab::InDocumentsView(const QString& refusal) const
{
    if (view == TQueryView::Documents)
        return true;
    ShowMsg(refusal);
    return false;
}

QString TQueryTab::SelectedDocument() const
{
    TQuery& list = documentsGrid->Query();
    return HasRows(list) ? list.FieldByName(numberField).AsString() : QString();
}

void TQueryTab::ViewDocument()
{
    if (view == TQueryView::Departments)
        return;
    // A summary row stands for goods and has no document number, so the number comes from the
    // lines below it. Departments has returned above, as index 3 would lie past this array.
    TDataGrid* const rows[] = {documentsGrid, summaryLinesGrid, detailGrid};
    TQuery& q = rows[int(view)]->Query();
    if (HasRows(q))
        preview(q.FieldByName(view == TQueryView::Documents ? numberField : QStringLiteral("gl_djh")).AsString());
}

void TQueryTab::PrintView()
{
    TListPrint job;
    if (!PrepareListPrint(job))
        return;
    static const char* suffix[] = {"djb.fr3", "hzb.fr3", "mxb.fr3", "hzbbm.fr3"};
    // PrepareListPrint leaves the stem here and the view completes it: a stem "abc_" in the
    // summary view gives "abc_hzb.fr3".
    job.templateFile += QLatin1String(suffix[int(view)]);
    job.date1 = Dates().from;
    job.date2 = Dates().to;
    job.parent = &window;
    PrintDocumentList(ActiveGrid(), job);
}

void TQueryTab::ExportView()
{
    if (HasRows(ActiveGrid().Query()))
        ExportGridWithDialog(ActiveGrid(), &window);
}

void TQueryTab::Withdraw()
{
    if (!InDocumentsView(WithdrawRefusal()))
        return;
    const QString number = SelectedDocument();
    // The list is read again only after a withdrawal that succeeded; a failed one leaves the
    // selection where it was.
    if (!number.isEmpty() && WithdrawDocument(number))
        Search();
}

void TQueryTab::CloseQueries()
{
    for (TDataGrid* g : ViewGrids())
        g->Query().Close();
    if (departmentsGrid)
        departmentsGrid->Query().Close();
}
