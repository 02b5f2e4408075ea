/*
 * Shows the pending stock documents above the lines of the selected one and runs the commands on
 * them. Search opens the list, then setShspList lets the lines and line buttons follow the current
 * document. Approving, printing and re-dating go through the host window, and after a re-dating or
 * a change of lines Relocate puts the list on the number in force. Layout and wording come from
 * the window's first kind, while work on a document uses the kind found from its number. The free
 * functions build and format stock grids from a kind's description.
 */
#include "StockPendingTab.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "documents/StockDocumentBook.h"
#include "StockQueries.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

TQuery& Q(const QString& name) { return F_DataModule->Q(name); }

} // namespace

// A kind's lineColumns take the place of the price, quantity, amount and note columns together, so
// such a kind has to list its own quantity and note; only the goods, unit, model and colour
// columns are still added around them.
QList<TGridColumn> StockLineColumns(const TStockWindowKind& kind)
{
    QList<TGridColumn> columns{CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                               Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160)};
    if (!kind.lineColumns.isEmpty())
        return columns << kind.lineColumns << Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50)
                       << Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80)
                       << Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    columns << kind.priceColumns;
    columns << SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70)
            << SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80)
            << Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50)
            << Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80)
            << Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    if (!kind.book->lineNote.isEmpty())
        columns << Column(QStringLiteral("dnote"), QStringLiteral("备注"), 120);
    return columns;
}

// Each column is looked up before it is formatted, so one routine serves both the document list
// and the line grids, whose columns differ by kind.
void FormatStockColumns(const TStockWindowKind& kind, TDataGrid& grid)
{
    for (const TGridColumn& c : kind.priceColumns)
        if (grid.ColumnIndex(c.field) >= 0)
            SetMoneyColumnFormat(grid, c.field);
    for (const QString& field : {QStringLiteral("zje"), kind.book->amount, kind.headerTotal})
        if (grid.ColumnIndex(field) >= 0)
            SetMoneyColumnFormat(grid, field);
    for (const QString& field : QStringList{QStringLiteral("sl")} + kind.quantityColumns)
        if (grid.ColumnIndex(field) >= 0)
            SetQtyColumnFormat(grid, field);
}

void ShowHeaderTotal(const TStockWindowKind& kind, TDataGrid& grid, bool shown)
{
    if (!kind.headerTotal.isEmpty() && grid.ColumnIndex(kind.headerTotal) >= 0)
        grid.SetColumnVisible(kind.headerTotal, shown);
}

// A kind without lineNotesBySetting leaves the column as it is, whatever the setting says.
void ShowLineNote(const TStockWindowKind& kind, TDataGrid& grid, const QString& field)
{
    if (kind.lineNotesBySetting && grid.ColumnIndex(field) >= 0)
        grid.SetColumnVisible(field, IsNotFalseText(Comm::Param_cs_possk));
}

// The base is built before the member kinds, so its arguments read the parameter k; Shared() works
// only from the constructor's body on. The named queries are fetched here, which needs
// F_DataModule to exist already.
TStockPendingTab::TStockPendingTab(const TStockWindowKinds& k, IStockDocumentHost& h)
    : TPendingTab(h.HostWindow(), Q(k.front()->queries.pending), Q(k.front()->queries.pendingLines)), kinds(k),
      host(h)
{
    const TStockWindowKind& kind = Shared();
    // These words hold for the whole tab, so the kinds of one window have to agree on them; what
    // differs by document is read through CurrentKind() instead.
    words.word = kind.book->word;
    words.pendingContext = kind.pendingContext;
    words.lineMode = kind.pendingLineMode;
    words.lineForm = kind.lineForm;
    words.dateField = QStringLiteral("rq");
    words.approveAllQuestion = kind.approveAllQuestion;
    listPrint.templateFile = kind.book->reportStem + QStringLiteral("dsh.fr3");
    listPrint.parent = &owner;
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tchkKey = new QLineEdit;
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    // Eight buttons beside it still fit a window of 1024 pixels.
    tchkKey->setMinimumWidth(160);
    GuardText(tchkKey);
    bar->addWidget(new QLabel(QStringLiteral("单据号/仓库/备注：")));
    bar->addWidget(tchkKey);
    btnSearch = AddButton(bar, "btnSearch", QStringLiteral("查询(F2)"));
    btnView = AddButton(bar, "btnView", QStringLiteral("查看单据"));
    btnDelete = AddButton(bar, "btnDelete", QStringLiteral("删除单据"));
    btnPrint = AddButton(bar, "btnPrint", QStringLiteral("打印"));
    btnCheckAll = AddButton(bar, "btnCheckAll", kind.approveAllCaption);
    btnExcel = AddButton(bar, "btnExcel", QStringLiteral("导出"));
    btn_Date = AddButton(bar, "btn_Date", kind.headerChangeCaption);
    btnExit = AddButton(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();
    col->addLayout(bar);
    auto* help = new QLabel(kind.pendingHelp);
    help->setWordWrap(true);
    col->addWidget(help);

    LabelDjh = new QLabel;
    LabelDjh->setObjectName(QStringLiteral("LabelDjh"));
    // StockLineColumns is only the fallback here: a kind with its own pendingLines grid replaces
    // the whole set.
    const TLineButtons lineButtons =
        AddListOverLines(*col, ListColumns(), {new QLabel(QStringLiteral("单据编号：")), LabelDjh},
                         kind.grids.pendingLines.isEmpty() ? StockLineColumns(kind) : kind.grids.pendingLines, nullptr);
    btnAddLine = lineButtons.add;
    btnModiLine = lineButtons.modify;
    btnDelLine = lineButtons.remove;
    BuildMenu();

    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    connect(tchkKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    ConnectActions({.search = btnSearch, .view = btnView, .print = btnPrint, .exportList = btnExcel,
                    .approveAll = btnCheckAll, .remove = btnDelete, .exit = btnExit, .modifyLine = btnModiLine,
                    .deleteLine = btnDelLine});
    // Re-dating and adding lines are not among the actions passed above: the first leads to this
    // tab's ChangeDate, the second to the picker form named by the kind.
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeDate(); });
    connect(btnAddLine, &QPushButton::clicked, this, [this] { AddLinesByForm(Shared().pickerForm); });
}

// The menu follows the order of the kind's pendingMenu. Without an approve entry miCheck stays
// null, which is why ApplyRights tests it.
void TStockPendingTab::BuildMenu()
{
    QMenu* menu = ContextMenu(*cxGrid2View);
    for (const TPendingMenuItem& item : Shared().pendingMenu) {
        QAction* action = menu->addAction(item.caption);
        switch (item.action) {
        case TPendingMenuItem::View:
            connect(action, &QAction::triggered, this, [this] { ViewDocument(); });
            break;
        case TPendingMenuItem::Delete:
            connect(action, &QAction::triggered, this, [this] { DeleteDocument(); });
            break;
        case TPendingMenuItem::Approve:
            connect(action, &QAction::triggered, this, [this] { ApproveOne(); });
            miCheck = action;
            break;
        }
    }
}

// Builds the list from what the kind has. One kind with two warehouses, no department and no total
// gives: number, both warehouses, date, the kind's header columns, handler, operator, note. The
// type column appears only where several kinds share the list, and there the date gets a neutral
// caption because each kind may name its date differently.
QList<TGridColumn> TStockPendingTab::ListColumns() const
{
    const TStockWindowKind& kind = Shared();
    if (!kind.grids.pending.isEmpty())
        return kind.grids.pending;
    QList<TGridColumn> columns{CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130)};
    if (kinds.size() > 1)
        columns << Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 80);
    for (const TWarehousePart& w : kind.warehouses)
        columns << Column(w.name, w.ListCaption(), 100);
    if (!kind.department.column.isEmpty())
        columns << Column(QStringLiteral("de_name"), kind.department.caption, 90);
    if (!kind.headerTotal.isEmpty())
        columns << SumColumn(kind.headerTotal, QStringLiteral("总金额"), 80);
    return columns << Column(QStringLiteral("rq"), kinds.size() > 1 ? QStringLiteral("开单日期") : kind.dateCaption, 85)
                   << kind.headerColumns << Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 70)
                   << Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 70)
                   << Column(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
}

// The approval right is handed in, but printing follows Comm::ShowCostPrice, so that flag has to
// be current before this is called.
void TStockPendingTab::ApplyRights(bool approve)
{
    btnCheckAll->setEnabled(approve);
    if (miCheck)
        miCheck->setEnabled(approve);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

// Both grids get the same formatting call, as columns a grid lacks are skipped. Price columns are
// left to the host, and the list's total follows the host's AmountsShown.
void TStockPendingTab::ApplyColumns()
{
    for (TDataGrid* g : {cxGrid2View, cxGrid3View})
        FormatStockColumns(Shared(), *g);
    host.ShowPriceColumns(*cxGrid3View);
    ShowHeaderTotal(Shared(), *cxGrid2View, host.AmountsShown());
    cxGrid3View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    ShowLineNote(Shared(), *cxGrid3View, QStringLiteral("dnote"));
}

void TStockPendingTab::Search()
{
    // The list is opened before setShspList, which takes the current number from it. The typed key
    // goes through SafeSqlText before it reaches the query.
    OpenPendingStockDocuments(kinds, List(), SafeSqlText(tchkKey->text().trimmed()));
    setShspList();
    // Focus is taken only while the tab is showing; Qt would otherwise remember the request and
    // move the focus here when the tab appears.
    if (isVisible())
        cxGrid2View->setFocus();
}

// An empty number means that no document is selected. The line buttons are then disabled and the
// line query is closed, so the lines of the previous document do not stay on screen.
void TStockPendingTab::setShspList()
{
    const QString number = CurrentNumber();
    const bool rows = !number.isEmpty();
    for (QPushButton* b : {btnAddLine, btnModiLine, btnDelLine})
        b->setEnabled(rows);
    LabelDjh->setText(number);
    if (rows)
        OpenStockLines(CurrentKind(), Lines(), number);
    else
        Lines().Close();
}

// Only the host's refusal comes back as text. When ApprovalAllowed says no, the result is empty
// just as after checkDj, so an empty result does not tell whether the document was approved.
QString TStockPendingTab::ApproveListed(const QString& number, const QString& date)
{
    if (QString refusal = host.PendingApprovalRefusal(number, date); !refusal.isEmpty())
        return refusal;
    if (ApprovalAllowed(number, date))
        host.checkDj(number);
    return {};
}

// The book comes from the row under the cursor, not from the number passed, so the two have to
// belong to the same kind.
void TStockPendingTab::DeleteListed(const QString& number) { DeletePending(*CurrentKind().book, number); }

// Kinds with a header change form edit the header in that dialog; the others only move the date.
// Moving the date can give the document another number, so the list is placed on the number
// returned. An empty return means nothing changed, and the list is left alone.
void TStockPendingTab::ChangeDate()
{
    const QString old = CurrentNumber();
    if (old.isEmpty())
        return;
    if (!CurrentKind().headerChangeForm.isEmpty())
        return ChangeHeader(CurrentKind().headerChangeForm, CurrentKind().book->word);
    const QString moved = host.ChangePendingDate(old, List().FieldByName(QStringLiteral("rq")).AsString());
    if (!moved.isEmpty())
        Relocate(moved);
}

bool TStockPendingTab::DeleteListedLine(qint64 lineId, const QString& number)
{
    return DeletePendingLine(*CurrentKind().book, lineId, number);
}

// The total is updated before the host and the list are told, so that what they read afterwards
// includes it. CurrentKind() depends on the cursor, so it is also used before Relocate can move
// it.
void TStockPendingTab::LinesChanged(const QString& number, TLineChange)
{
    UpdatePendingTotal(*CurrentKind().book, CurrentKind().headerTotal, number);
    host.PendingLinesChanged(number);
    Relocate(number);
}
