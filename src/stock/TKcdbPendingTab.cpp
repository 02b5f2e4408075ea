/*
 * Lists the transfers awaiting approval above the lines of the selected one, and lets the user
 * approve, delete, re-date, print or export them and edit their lines. Search opens the list and
 * setShspList follows its cursor, loading the lines and switching the line buttons. Both grids
 * show queries held by the data module, so the current document is wherever the list query's
 * cursor stands. Actions that change data reopen the affected query afterwards, and some must then
 * put the cursor back. The dialogs for lines receive their task through shared slots in Comm.
 */
#include "TKcdbPendingTab.h"
#include "StockKinds.h"
#include "TF_Kcdb.h"
#include "TransferQueries.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Numbering.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/DocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/StockDocumentBook.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QPoint>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The queries belong to the data module and are found by name; the tab only refers to them and
// owns none.
TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

} // namespace

// The window is kept as a reference and used by later actions, so it must outlive the tab.
TKcdbPendingTab::TKcdbPendingTab(TF_Kcdb& w) : window(w)
{
    setObjectName(QStringLiteral("cxTab2"));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tchkKey = new QLineEdit;
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    tchkKey->setMinimumWidth(200);
    GuardText(tchkKey);
    bar->addWidget(new QLabel(QStringLiteral("单据号/仓库/备注：")));
    bar->addWidget(tchkKey);
    btnSearch = AddButton(bar, "btnSearch", QStringLiteral("查询(F2)"));
    btnView = AddButton(bar, "btnView", QStringLiteral("查看单据"));
    btnDelete = AddButton(bar, "btnDelete", QStringLiteral("删除单据"));
    btnPrint = AddButton(bar, "btnPrint", QStringLiteral("打印"));
    btnCheckAll = AddButton(bar, "btnCheckAll", QStringLiteral("审核全部"));
    btnExcel = AddButton(bar, "btnExcel", QStringLiteral("导出"));
    btn_Date = AddButton(bar, "btn_Date", QStringLiteral("更改日期"));
    btnExit = AddButton(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();
    col->addLayout(bar);
    auto* help = new QLabel(QStringLiteral("说明：“待审核”的库存调拨单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                           "“已审核”状态的单据不允许再修改，“待审核”的允许修改。"));
    help->setWordWrap(true);
    col->addWidget(help);

    auto* split = new QSplitter(Qt::Vertical);
    cxGrid2View = new TDataGrid(List());
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2View->SetColumns({CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130),
                             Column(QStringLiteral("dcck"), QStringLiteral("调出仓库"), 100),
                             Column(QStringLiteral("drck"), QStringLiteral("调入仓库"), 100),
                             Column(QStringLiteral("db_dbrq"), QStringLiteral("调拨日期"), 85),
                             Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 70),
                             Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 70),
                             Column(QStringLiteral("db_note"), QStringLiteral("备注"), 200)});
    split->addWidget(cxGrid2View);
    auto* lower = new QWidget;
    auto* lc = new QVBoxLayout(lower);
    lc->setContentsMargins(0, 0, 0, 0);
    auto* lineBar = new QHBoxLayout;
    LabelDjh = new QLabel;
    LabelDjh->setObjectName(QStringLiteral("LabelDjh"));
    lineBar->addWidget(new QLabel(QStringLiteral("单据编号：")));
    lineBar->addWidget(LabelDjh);
    lineBar->addStretch();
    btnAddLine = AddButton(lineBar, "btnAddLine", QStringLiteral("新增商品"));
    btnModiLine = AddButton(lineBar, "btnModiLine", QStringLiteral("修改商品"));
    btnDelLine = AddButton(lineBar, "btnDelLine", QStringLiteral("删除商品"));
    lc->addLayout(lineBar);
    cxGrid3View = new TDataGrid(Lines());
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3View->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                             Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                             Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 70),
                             Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 70),
                             SumColumn(QStringLiteral("db_sl"), QStringLiteral("数量"), 70),
                             SumColumn(QStringLiteral("db_zje"), QStringLiteral("总金额"), 80),
                             Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                             Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
                             Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60)});
    lc->addWidget(cxGrid3View, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    col->addWidget(split, 1);

    // As a child of the tab, the menu lives as long as the grid connection that captures it.
    auto* menu = new QMenu(this);
    miCheck = menu->addAction(QStringLiteral("审核单据(&Y)"), this, [this] { ApproveOne(); });
    menu->addAction(QStringLiteral("删除单据(&Z)"), this, [this] { DeleteDocument(); });
    connect(cxGrid2View, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    // The line grid and its buttons depend on the selected document, so each move in the upper
    // grid reloads them.
    connect(cxGrid2View, &TDataGrid::CurrentRowChanged, this, [this] { setShspList(); });
    connect(cxGrid2View, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    connect(tchkKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { ApproveAll(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportList(); });
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeDate(); });
    connect(btnAddLine, &QPushButton::clicked, this, [this] { AddLines(); });
    connect(btnModiLine, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDelLine, &QPushButton::clicked, this, [this] { DeleteLine(); });
    // Leaving closes the whole transfer window, not just this tab.
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
}

TQuery& TKcdbPendingTab::List() const { return Q("Q_Kcdbsh"); }
TQuery& TKcdbPendingTab::Lines() const { return Q("Q_Kcdbsh2"); }

// Gives an empty string when the list is closed or has no rows. Callers use that as their test for
// "nothing selected", so it must not touch the field in those cases.
QString TKcdbPendingTab::CurrentNumber() const
{
    return List().Active() && !List().IsEmpty() ? List().FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TKcdbPendingTab::ApplyRights(bool approve)
{
    // The button and the menu entry lead to the same approval, so one right switches both.
    btnCheckAll->setEnabled(approve);
    miCheck->setEnabled(approve);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

void TKcdbPendingTab::ApplyColumns(bool bySale, bool costs)
{
    SetMoneyColumnFormat(*cxGrid3View, QStringLiteral("db_dj"));
    SetMoneyColumnFormat(*cxGrid3View, QStringLiteral("db_sj"));
    SetMoneyColumnFormat(*cxGrid3View, QStringLiteral("db_zje"));
    SetMoneySummaryFormat(*cxGrid3View, QStringLiteral("db_zje"));
    SetQtyColumnFormat(*cxGrid3View, QStringLiteral("db_sl"));
    SetQtySummaryFormat(*cxGrid3View, QStringLiteral("db_sl"));
    // Pricing by sale shows the sale price and the amount. Pricing by cost shows the cost price
    // and the amount with the cost right, and without it neither, leaving only the quantity.
    cxGrid3View->SetColumnVisible(QStringLiteral("db_dj"), !bySale && costs);
    cxGrid3View->SetColumnVisible(QStringLiteral("db_sj"), bySale);
    cxGrid3View->SetColumnVisible(QStringLiteral("db_zje"), bySale || costs);
    cxGrid3View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
}

void TKcdbPendingTab::CloseQueries()
{
    List().Close();
    Lines().Close();
}

void TKcdbPendingTab::Search()
{
    OpenPendingTransfers(List(), SafeSqlText(tchkKey->text().trimmed()));
    // Called directly rather than left to the grid's row change, so that an empty result also
    // clears the lines and disables the buttons.
    setShspList();
    // The search can run while another tab is in front, and must not pull the focus then.
    if (isVisible())
        cxGrid2View->setFocus();
}

// Brings the lower half in line with the list's current row. Without a document the label is
// blanked and the lines query closed, so lines of an earlier transfer do not stay on view or open
// to editing.
void TKcdbPendingTab::setShspList()
{
    const QString number = CurrentNumber();
    const bool rows = !number.isEmpty();
    for (QPushButton* b : {btnAddLine, btnModiLine, btnDelLine})
        b->setEnabled(rows);
    LabelDjh->setText(number);
    if (rows)
        OpenTransferLines(Lines(), number);
    else
        Lines().Close();
}

// Reopens the list and returns to the given document. The typed search key still applies, so a
// number it filters out cannot be found again.
void TKcdbPendingTab::Relocate(const QString& number)
{
    Search();
    if (!number.isEmpty())
        List().Locate(QStringLiteral("gl_djh"), {number});
    // Search loaded the lines for the row it landed on; after the move they must be loaded again
    // for the located one.
    setShspList();
}

void TKcdbPendingTab::ViewDocument()
{
    if (!CurrentNumber().isEmpty())
        window.PrintStored(CurrentNumber(), TPrintOutput::Preview);
}

void TKcdbPendingTab::PrintList()
{
    if (CurrentNumber().isEmpty())
        return;
    TListPrint job;
    job.templateFile = QStringLiteral("kcdbdsh.fr3");
    job.parent = &window;
    PrintDocumentList(*cxGrid2View, job);
}

void TKcdbPendingTab::ExportList()
{
    if (!CurrentNumber().isEmpty())
        ExportGridWithDialog(*cxGrid2View, &window);
}

void TKcdbPendingTab::ApproveListed(const QString& number, const QString& date)
{
    // The check answers "ok" or the text of a refusal, so whatever is not exactly "ok" is shown to
    // the user and stops this document only.
    const QString allowed = CheckApproveAllowed(number, date);
    if (allowed != QLatin1String("ok"))
        ShowMsg(allowed);
    else
        window.checkDj(number);
}

void TKcdbPendingTab::ApproveAll()
{
    // The empty test stands first, so the question does not appear when there is nothing to
    // approve.
    if (CurrentNumber().isEmpty()
        || !AskYesNo(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）")))
        return;
    // Numbers and dates are copied out before the first approval, so the run does not depend on
    // the list's cursor or on rows changing under it. With three listed and the second refused,
    // its message is shown and the third is still tried.
    std::vector<std::pair<QString, QString>> listed;
    for (List().First(); !List().Eof(); List().Next())
        listed.emplace_back(List().FieldByName(QStringLiteral("gl_djh")).AsString(),
                            List().FieldByName(QStringLiteral("db_dbrq")).AsString());
    for (const auto& [number, date] : listed)
        ApproveListed(number, date);
    // Reopened once after the whole run, not after each document.
    Search();
}

void TKcdbPendingTab::ApproveOne()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(QStringLiteral("您确定要审核当前选中的单据吗！")))
        return;
    // Number and date are read from the same current row and so belong together.
    ApproveListed(CurrentNumber(), List().FieldByName(QStringLiteral("db_dbrq")).AsString());
    Search();
}

void TKcdbPendingTab::DeleteDocument()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(QStringLiteral("您确定要删除“待审核”单据吗！")))
        return;
    DeletePending(TransferDocumentKind(), CurrentNumber());
    Search();
}

void TKcdbPendingTab::ChangeDate()
{
    const QString old = CurrentNumber();
    if (old.isEmpty())
        return;
    // The answer is the number to go to afterwards, which may differ from the old one. An empty
    // answer leaves the list and its cursor untouched.
    const QString moved = window.ChangePendingDate(old, List().FieldByName(QStringLiteral("db_dbrq")).AsString());
    if (!moved.isEmpty())
        Relocate(moved);
}

void TKcdbPendingTab::AddLines()
{
    // Kept from before the dialog, because the list is reopened afterwards and the cursor has to
    // return to this transfer.
    const QString number = CurrentNumber();
    if (number.isEmpty() || !FormClassExists(QStringLiteral("TF_Kcdb_Add")))
        return;
    {
        // The inner block ends the guard before DocContext is set below, so nothing its destructor
        // does to the slot can override that value.
        const TSlotGuard context(Comm::DocContext, QStringLiteral("kcdbsh"));
        ShowFormModal(QStringLiteral("TF_Kcdb_Add"));
    }
    Comm::DocContext = TransferDocumentKind().word;
    Relocate(number);
}

void TKcdbPendingTab::ModifyLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !FormClassExists(QStringLiteral("TF_Kcdb_Sele")))
        return;
    // The lines are reopened after the dialog, which loses the cursor; the id finds the same line
    // again.
    const qint64 id = Lines().FieldByName(QStringLiteral("id")).AsInteger();
    {
        TSlotGuard handOver;
        // The dialog takes no arguments: "modish" tells it that a pending transfer's line is being
        // changed, and DialogValue carries the goods code.
        handOver.Set(Comm::EditMode, QStringLiteral("modish"))
            .Set(Comm::DocContext, QStringLiteral("kcdbsh"))
            .Set(Comm::DialogValue, Lines().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(QStringLiteral("TF_Kcdb_Sele"));
    }
    Comm::DocContext = TransferDocumentKind().word;
    // The list shows no column taken from the lines, so only the lines are read again and the
    // selected transfer stays put.
    OpenTransferLines(Lines(), CurrentNumber());
    Lines().Locate(QStringLiteral("id"), {id});
}

void TKcdbPendingTab::DeleteLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Read before the deletion, as both the call and the reload on failure need it.
    const QString number = CurrentNumber();
    // On success the document list is reopened together with the lines. Otherwise only the lines
    // are read again, which keeps the cursor on the same transfer.
    if (DeletePendingLine(TransferDocumentKind(), Lines().FieldByName(QStringLiteral("id")).AsInteger(), number))
        Search();
    else
        OpenTransferLines(Lines(), number);
}
