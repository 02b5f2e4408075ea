/*
 * Runs the list window of one document kind, with everything that differs between kinds taken from
 * the TPartyDocView it is given. Searching builds a statement from the filter bar; adding and
 * modifying go through the dialog, with Comm::EditMode carrying the mode in and a new document's
 * number out. Changes to approval are left to the data layer, and the status is read from the
 * books before a document is modified, deleted or withdrawn. After such an action the list is read
 * again, so the grid shows what the books now hold.
 */
#include "PartyDocWindow.h"
#include "PartyDocDialog.h"
#include "querywindow/PartyPickerPanel.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/Progress.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QCheckBox>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>

namespace {

// The same query name serves all four kinds; the statement from SearchSql is what makes the rows
// those of one kind.
const QString kListQuery = QStringLiteral("Q_Yskdj");

// Registrations get 8 columns. Collections and payments get 10, with the write-off and the
// settlement method placed between the amount and the approval mark.
QList<TGridColumn> ListColumns(const TPartyDocView& v)
{
    QList<TGridColumn> columns{
        {QStringLiteral("gl_djh"), QStringLiteral("单据编号"), true, 110, {}, {}, TFooterKind::Count, QStringLiteral("记录数：")},
        {QStringLiteral("k_rq"), QStringLiteral("开单日期"), true, 80},
        {v.PartyNameField(), v.PartyWord() + QStringLiteral("名称"), true, 150},
        {v.AmountField(), v.amountCaption, true, 90, {}, {}, TFooterKind::Sum}};
    if (v.collects)
        columns << TGridColumn{QStringLiteral("k_mlje"), QStringLiteral("抹零金额"), true, 80, {}, {}, TFooterKind::Sum}
                << TGridColumn{QStringLiteral("k_fkfs"), v.settleCaption, true, 70};
    columns << TGridColumn{QStringLiteral("k_check"), QStringLiteral("审核"), true, 40}
            << TGridColumn{QStringLiteral("u_name"), QStringLiteral("经办人"), true, 70}
            << TGridColumn{QStringLiteral("a_name"), QStringLiteral("操作员"), true, 70}
            << TGridColumn{QStringLiteral("k_note"), QStringLiteral("备注"), true, 150};
    return columns;
}

// Forbidden parties are left out of the picker, though their existing documents still appear in
// the list, since ListSql does not test the flag.
QString PartyListSql(const TPartyDocView& v)
{
    return v.suppliers ? QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id")
                       : QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id");
}

} // namespace

// The view is kept by reference and must outlive the window, as the file-level constants do. The
// dialog comes from a function that is called when it is needed; the window holds no dialog of its
// own.
TPartyDocWindow::TPartyDocWindow(const TPartyDocView& v, std::function<TPartyDocDialog&()> d, QWidget* parent)
    : TQueryWindow(kListQuery, parent), view(v), dialog(std::move(d))
{
    setWindowTitle(view.caption);
    resize(1000, 600);
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinClick(); });
    AddCommand("btn_Export", QStringLiteral("导出"), [this] { btn_ExportClick(); });
    AddCommand("btn_Add", QStringLiteral("增加"), [this] { btn_AddClick(); });
    AddCommand("btn_Modi", QStringLiteral("修改"), [this] { btn_ModiClick(); });
    AddCommand("btn_Dele", QStringLiteral("删除"), [this] { btn_DeleClick(); });
    btn_Check = AddCommand("btn_Check", QStringLiteral("审核全部"), [this] { btn_CheckClick(); });
    AddCommand("btn_ChaKan", QStringLiteral("查看单据"), [this] {
        if (!Query().IsEmpty())
            prinDj(CurrentNumber());
    });
    ButtonRow()->addStretch(1);

    AddDateRange(QStringLiteral("查询日期："));
    dates->tdate1->setObjectName(QStringLiteral("tdate11"));
    dates->tdate2->setObjectName(QStringLiteral("tdate12"));
    dates->btnMenu->setObjectName(QStringLiteral("btnMenu1"));
    AddCounterpart(view.suppliers ? TPartyForm::Suppliers : TPartyForm::Customers, view.PartyWord() + QStringLiteral("名称："));
    // The edits are built by the shared helpers and get their object names from the view, because
    // the names differ by side: "tkey" is the party edit for suppliers but the key word edit for
    // customers.
    tGhsName->setObjectName(QLatin1String(view.partyEditName));
    tGhsName->setToolTip(QStringLiteral("回车键开始查询"));
    AddKeyword(QStringLiteral("单据号/备注："), true, view.keyEditName);
    tKey->setToolTip(QStringLiteral("回车键开始查询"));
    // Enter does what the two edits' hint says; over the shown picker it takes the picker's row first.
    Keys().SetEnterAction(tKey, [this] { Search(); });
    Keys().SetEnterAction(tGhsName, [this] {
        if (partyPanel->isVisibleTo(this))
            partyPanel->Pick();
        else
            Search();
    });
    AddSearchButton("btnSearch1");

    grid->SetColumns(ListColumns(view));
    grid->SetAutoWidth(true);
    SetListPrint({view.listTemplate, view.listDataset});
    SetExportWhenEmpty(true);
    SetCloseOnExit(true, false);

    // The list's own menu in place of the query windows' one.
    DropCopyItem();
    btnRAdd = popup->addAction(QStringLiteral("增加(&W)"), this, [this] { btn_AddClick(); });
    btnRModi = popup->addAction(QStringLiteral("修改(&X)"), this, [this] { btn_ModiClick(); });
    btnRDele = popup->addAction(QStringLiteral("删除(&Y)"), this, [this] { btn_DeleClick(); });
    btnRCheck = popup->addAction(QStringLiteral("审核(&Z)"), this, [this] { btnRCheckClick(); });
    btnRAdd->setObjectName(QStringLiteral("btnRAdd"));
    btnRModi->setObjectName(QStringLiteral("btnRModi"));
    btnRDele->setObjectName(QStringLiteral("btnRDele"));
    btnRCheck->setObjectName(QStringLiteral("btnRCheck"));
    popup->setObjectName(QStringLiteral("barPopupMenu"));
    // Earlier connections of this signal to the window are cut before the new one is made, so a
    // right click opens one menu. In the reverse order the disconnect would remove the new
    // connection too.
    disconnect(grid, &TDataGrid::ContextMenuRequested, this, nullptr);
    connect(grid, &TDataGrid::ContextMenuRequested, this, &TPartyDocWindow::ShowListMenu);
    // The same exchange for the double click, which here opens the current document for
    // modification.
    disconnect(grid, &TDataGrid::RowDoubleClicked, this, nullptr);
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btn_ModiClick(); });
}

// The filters are reset before the search because SearchSql reads them. The right decides the
// state of the approve-all button, and ShowListMenu later copies that state to its own approval
// item, so the right is looked up once per activation.
void TPartyDocWindow::FormActivate()
{
    ResetFilters();
    partyPanel->LoadList(PartyListSql(view));
    Search();
    btn_Check->setEnabled(HasRight(QStringLiteral("wlzk"), view.approveRight));
    SetMoneyColumnFormat(*grid, view.AmountField());
    if (view.collects)
        SetMoneyColumnFormat(*grid, QStringLiteral("k_mlje"));
    // The footers are worked out again because the money formats were set after the search.
    grid->UpdateSummaries();
}

// Values are added together with the text that holds their placeholders, so the order of the
// pieces is also the order of the parameters: prefix, dates, party, key word. Moving a piece must
// move its values along with it.
TSqlText TPartyDocWindow::SearchSql()
{
    TSqlText s;
    s.Add(view.ListSql(), {view.prefix});
    s.Add(DateRange(QStringLiteral("a.k_rq")));
    // A typed name searches the last pick, whatever was typed after it (none: nothing).
    if (!tGhsName->text().trimmed().isEmpty())
        s.Add(QStringLiteral(" and a.k_ghskh=? "), {view.suppliers ? Comm::CurrentSupplierSn : Comm::CurrentCustomerSn});
    s.Add(KeywordClause({QStringLiteral("a.gl_djh"), QStringLiteral("a.k_note")}, Keyword()));
    // The newest document comes first, by id and not by document date, so a back-dated document
    // entered today is still at the top.
    s.Add(QStringLiteral(" order by a.id desc"));
    return s;
}

// Reads the current row, so callers test for an empty list first.
QString TPartyDocWindow::CurrentNumber() const { return Query().FieldByName(QStringLiteral("gl_djh")).AsString(); }

// Read from the books, not from the list: another operator may have approved
// or withdrawn the document since the list was read.
bool TPartyDocWindow::CurrentApproved() const { return IsPartyDocApproved(CurrentNumber()); }

// The number is noted before the query is opened again, because opening loses the current row. It
// is then looked up in the new rows, so the user stays on the same document if it is still listed.
void TPartyDocWindow::ReopenList()
{
    const QString number = Query().IsEmpty() ? QString() : CurrentNumber();
    Query().Open();
    if (!number.isEmpty())
        Query().Locate(QStringLiteral("gl_djh"), {number});
    grid->UpdateSummaries();
}

// The dialog's check box is read after the dialog has closed, so it must keep its state until
// then.
bool TPartyDocWindow::PrintAfterSave() const { return dialog().chkDy->isChecked(); }

// The new document belongs to the party last picked, held in Comm, and not to the text in the name
// edit. Without a pick the dialog does not open.
void TPartyDocWindow::btn_AddClick()
{
    const QString party = view.suppliers ? Comm::CurrentSupplierSn : Comm::CurrentCustomerSn;
    if (party.isEmpty()) {
        ShowMsg(view.NoParty());
        return;
    }
    QString number;
    {
        // EditMode starts as "add". A save replaces it with the new number, while a cancelled
        // dialog leaves "add" in place and number stays empty. The value is copied to a local
        // inside the block, while the guard still holds the slot.
        TSlotGuard slot(Comm::EditMode, QStringLiteral("add"));
        ShowFormModal(dialog());
        if (Comm::EditMode != QLatin1String("add"))
            number = Comm::EditMode;
    }
    // A cancelled dialog ends here, with nothing approved, read again or printed.
    if (number.isEmpty())
        return;
    // Approve-on-save approves what was saved, whatever the list's filters show.
    if (IsNotFalseText(Comm::Param_cs_shdj))
        ApprovePartyDoc(number);
    ReopenList();
    if (PrintAfterSave())
        prinDj(number);
}

// The status is tested before the dialog opens. If the document turns out to be approved, the list
// is read again so that its mark agrees with the message.
void TPartyDocWindow::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    if (CurrentApproved()) {
        ShowMsg(QStringLiteral("该单据已审核，不能修改！"));
        ReopenList();
        return;
    }
    // The number is kept before the dialog and the reopening, after which the current row may be
    // another one.
    const QString number = CurrentNumber();
    {
        TSlotGuard slot(Comm::EditMode, QStringLiteral("modi"));
        ShowFormModal(dialog());
    }
    // Nothing is read back from the slot here, so the list is refreshed however the dialog was
    // closed.
    ReopenList();
    if (PrintAfterSave())
        prinDj(number);
}

// The approval test comes before the question, so the user is not asked about a document that
// would be refused.
void TPartyDocWindow::btn_DeleClick()
{
    if (Query().IsEmpty())
        return;
    if (CurrentApproved()) {
        ShowMsg(QStringLiteral("该单据已审核，不能删除！"));
        ReopenList();
        return;
    }
    if (!AskYesNo(view.deleteQuestion))
        return;
    // An empty text means the document was deleted; otherwise the text is the reason and is shown.
    // The list is read again in both cases.
    const QString refusal = DeletePartyDoc(CurrentNumber());
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    ReopenList();
}

void TPartyDocWindow::checkDJ(const QString& number)
{
    ApprovePartyDoc(number);
    ReopenList();
}

// Whichever order applies, the books are asked before the withdrawal. A document that is no longer
// approved is not withdrawn a second time; the list is just refreshed.
void TPartyDocWindow::unCheck()
{
    if (Query().IsEmpty())
        return;
    // Taken before the question, so the withdrawal acts on the row the user started from.
    const QString number = CurrentNumber();
    // Registrations look at the status first, collections and payments ask first.
    if (!view.collects && !CurrentApproved()) {
        ReopenList();
        return;
    }
    if (!AskYesNo(view.withdrawQuestion))
        return;
    if (view.collects && !CurrentApproved()) {
        ReopenList();
        return;
    }
    WithdrawPartyDoc(number);
    ReopenList();
}

// The direction follows the mark in the list, the same value that gave the menu item its text, so
// the click does what the item said. unCheck then tests the books itself.
void TPartyDocWindow::btnRCheckClick()
{
    if (Query().IsEmpty())
        return;
    if (Query().FieldByName(QStringLiteral("k_check")).AsInteger() != 0) {
        unCheck();
        return;
    }
    if (AskYesNo(view.approveQuestion))
        checkDJ(CurrentNumber());
}

// Approves the pending documents of the list as it was last read, not everything in the books:
// rows outside the date range or the other filters are untouched.
void TPartyDocWindow::btn_CheckClick()
{
    if (Query().IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n如需审核某个单据，请按右键！")))
        return;
    // Counts every row of the list, approved ones included. With 10 rows of which 3 are approved,
    // 7 are tried; if one of those fails, the message reports 10 documents and 6 approved.
    const int total = Query().RecordCount();
    // The numbers are gathered in a first pass and posted from this list, so the posting does not
    // depend on the query's current row.
    QStringList pending;
    for (Query().First(); !Query().Eof(); Query().Next())
        if (Query().FieldByName(QStringLiteral("k_check")).AsInteger() == 0)
            pending << CurrentNumber();
    int approved = 0;
    {
        TProgress progress(QStringLiteral("正在审核单据......"), int(pending.size()), this);
        for (int i = 0; i < pending.size(); ++i) {
            // A document approved meanwhile elsewhere is passed over, not counted.
            if (PostPartyDoc(pending[i]).isEmpty())
                ++approved;
            // A false result from the progress window ends the loop. Documents posted up to then
            // stay approved and counted, and the list and message below still follow.
            if (!progress.Step(i + 1))
                break;
        }
    }
    ReopenList();
    ShowMsg(QStringLiteral("审核完成，共 ") + QString::number(total) + QStringLiteral(" 个单据，\r\n\r\n审核成功 ")
            + QString::number(approved) + QStringLiteral(" 个单据。"));
}

// The menu is fitted to the current row each time it opens: an approved document can't be modified
// or deleted, and the approval item becomes a withdrawal. This uses the listed mark; the actions
// themselves ask the books again.
void TPartyDocWindow::ShowListMenu(const QPoint& at)
{
    if (Query().IsEmpty())
        return;
    const bool approved = Query().FieldByName(QStringLiteral("k_check")).AsInteger() != 0;
    btnRModi->setEnabled(!approved);
    btnRDele->setEnabled(!approved);
    btnRCheck->setEnabled(btn_Check->isEnabled());
    btnRCheck->setText(approved ? QStringLiteral("取消审核(&Z)") : QStringLiteral("审核(&Z)"));
    popup->popup(at);
}

// Reads the document afresh by number, so it also prints one that the list's filters hide, such as
// a new document dated outside the range. If nothing is found, the query is closed and no preview
// appears.
void TPartyDocWindow::prinDj(const QString& number)
{
    TQuery& rows = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
    OpenQuery(rows, view.DocumentSql(), {number});
    if (rows.IsEmpty()) {
        rows.Close();
        return;
    }
    const double amount = rows.FieldByName(view.AmountField()).AsFloat();
    // With a current balance of 1000, a pending receivable of 200 prints 1200, while an approved
    // one prints 1000 as it stands. Collections and payments get no such addition, pending or not.
    double balance = GetCurrentBalance(rows.FieldByName(QStringLiteral("k_ghskh")).AsString(), view.PartyKind()).toDouble();
    // A pending registration prints the debt including itself.
    if (!view.collects && rows.FieldByName(QStringLiteral("k_check")).AsInteger() == 0)
        balance += amount;
    TReport report;
    report.LoadFromFile(AppPaths::File(QStringLiteral("report/") + view.docTemplate));
    report.BindQuery(QStringLiteral("ysyfkd"), rows);
    report.SetVariable(QStringLiteral("comName"), Comm::CompanyName);
    report.SetVariable(QStringLiteral("ysyfje"), PartyAmountText(balance));
    // The amount is written with two decimals before it is turned into capitals, so 1234.5 is
    // passed on as "1234.50".
    report.SetVariable(QStringLiteral("yf"), AmountToCapital(QString::number(amount, 'f', 2)));
    OutputReport(report, TPrintOutput::Preview, this);
    // The report is bound to these rows, so they stay open until the output call has returned.
    rows.Close();
}
