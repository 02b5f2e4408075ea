/*
 * Runs the actions of a pending documents tab on two queries: the list, whose cursor row is the
 * current document, and the lines, which setShspList loads for it. A typical action checks that
 * there is a current row, asks the operator, calls a hook of the derived tab and then reloads
 * through Search or LinesChanged. Dialogs receive their context through Comm slots. The derived
 * tab has to create tchkKey and the grids and fill in words before these actions are used.
 */
#include "PendingTab.h"
#include "DocumentPrint.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// The window and both queries are held by reference, so they must outlive the tab.
TPendingTab::TPendingTab(QDialog& window, TQuery& l, TQuery& ls) : owner(window), list(l), lines(ls)
{
    setObjectName(QStringLiteral("cxTab2"));
}

QString TPendingTab::CurrentNumber() const
{
    // The empty string doubles as the sign for no document, which the actions below test before
    // they do anything.
    return list.Active() && !list.IsEmpty() ? list.FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TPendingTab::Enter()
{
    // tchkKey starts as null, so the derived tab must have created it before the tab is entered.
    tchkKey->clear();
    Search();
}

void TPendingTab::Relocate(const QString& number)
{
    Search();
    if (!number.isEmpty())
        list.Locate(QStringLiteral("gl_djh"), {number});
    // Loads the lines for the row under the cursor after Locate, which also covers a number that
    // is no longer in the list.
    setShspList();
}

void TPendingTab::CloseQueries()
{
    list.Close();
    lines.Close();
}

// The buttons come back unconnected. ConnectActions can take the modify and remove buttons, but
// has no entry for add, so the derived tab connects that one itself.
TPendingTab::TLineButtons TPendingTab::AddListOverLines(QBoxLayout& col, const QList<TGridColumn>& listColumns,
                                                        const QList<QWidget*>& caption,
                                                        const QList<TGridColumn>& lineColumns, QWidget* below)
{
    auto* split = new QSplitter(Qt::Vertical);
    cxGrid2View = new TDataGrid(list);
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2View->SetColumns(listColumns);
    split->addWidget(cxGrid2View);
    auto* lower = new QWidget;
    auto* lowerCol = new QVBoxLayout(lower);
    lowerCol->setContentsMargins(0, 0, 0, 0);
    TLineButtons buttons{new QHBoxLayout};
    for (QWidget* w : caption)
        buttons.bar->addWidget(w);
    buttons.bar->addStretch();
    buttons.add = AddButton(buttons.bar, "btnAddLine", QStringLiteral("新增商品"));
    buttons.modify = AddButton(buttons.bar, "btnModiLine", QStringLiteral("修改商品"));
    buttons.remove = AddButton(buttons.bar, "btnDelLine", QStringLiteral("删除商品"));
    lowerCol->addLayout(buttons.bar);
    cxGrid3View = new TDataGrid(lines);
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3View->SetColumns(lineColumns);
    lowerCol->addWidget(cxGrid3View, 1);
    if (below)
        lowerCol->addWidget(below);
    split->addWidget(lower);
    split->setSizes({400, 245});
    col.addWidget(split, 1);
    return buttons;
}

// Needs cxGrid2View, so the list grid has to be built first. Null buttons are skipped.
void TPendingTab::ConnectActions(const TActionButtons& b)
{
    const std::pair<QPushButton*, void (TPendingTab::*)()> actions[] = {
        {b.view, &TPendingTab::ViewDocument},     {b.print, &TPendingTab::PrintList},
        {b.exportList, &TPendingTab::ExportList}, {b.approveAll, &TPendingTab::ApproveAll},
        {b.remove, &TPendingTab::DeleteDocument}, {b.modifyLine, &TPendingTab::ModifyLine},
        {b.deleteLine, &TPendingTab::DeleteLine}};
    if (b.search)
        connect(b.search, &QPushButton::clicked, this, [this] { Search(); });
    for (const auto& [button, action] : actions)
        if (button)
            connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    if (b.exit)
        connect(b.exit, &QPushButton::clicked, &owner, &QDialog::reject);
    connect(cxGrid2View, &TDataGrid::CurrentRowChanged, this, [this] { setShspList(); });
    if (b.view)
        connect(cxGrid2View, &TDataGrid::RowDoubleClicked, this, [this, view = b.view] {
            // Tested at the moment of the double click, so disabling the view button also blocks
            // this way in.
            if (view->isEnabled())
                ViewDocument();
        });
}

QMenu* TPendingTab::ContextMenu(TDataGrid& grid)
{
    auto* menu = new QMenu(this);
    // The caller fills the returned menu. popup expects a global position, so the grid's signal
    // has to deliver one.
    connect(&grid, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    return menu;
}

void TPendingTab::ViewDocument()
{
    if (!CurrentNumber().isEmpty() && ViewAllowed())
        PreviewStored(CurrentNumber());
}

void TPendingTab::PreviewStored(const QString& number)
{
    PrintDocumentNumber(number, TPrintOutput::Preview, {}, &owner);
}

void TPendingTab::PrintList()
{
    // An empty number here means that the list has no current row, so there is nothing to print.
    if (!CurrentNumber().isEmpty() && ListPrintAllowed())
        PrintDocumentList(*cxGrid2View, listPrint);
}

void TPendingTab::ExportList()
{
    if (!CurrentNumber().isEmpty())
        ExportGridWithDialog(*cxGrid2View, &owner);
}

bool TPendingTab::ApprovalAllowed(const QString& number, const QString& date)
{
    // The answer is either "ok" or the very text to show the operator.
    const QString allowed = CheckApproveAllowed(number, date);
    if (allowed == QLatin1String("ok"))
        return true;
    ShowMsg(allowed);
    return false;
}

void TPendingTab::ApproveAll()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(words.approveAllQuestion))
        return;
    // Taken first: each approval changes the list.
    std::vector<std::pair<QString, QString>> listed;
    // Each pair holds the number and the date as text, the form ApproveListed expects.
    for (int row = 0; row < list.RecordCount(); ++row)
        listed.emplace_back(list.CellText(row, list.FieldIndex(QStringLiteral("gl_djh"))),
                            list.CellText(row, list.FieldIndex(words.dateField)));
    ApproveDocuments(listed);
}

void TPendingTab::ApproveOne()
{
    // The number and date are copied into the vector before the call, so they stay valid when the
    // approval changes the list.
    if (!CurrentNumber().isEmpty() && AskYesNo(words.approveQuestion))
        ApproveDocuments({{CurrentNumber(), list.FieldByName(words.dateField).AsString()}});
}

void TPendingTab::ApproveDocuments(const std::vector<std::pair<QString, QString>>& documents)
{
    QString refused;
    // A refusal does not stop the documents after it. The texts are joined without a separator:
    // for "", "A", "B" the operator sees "AB" in one message, so a hook that wants separate lines
    // must end its text with a line break.
    for (const auto& [number, date] : documents)
        refused += ApproveListed(number, date);
    Search();
    if (!refused.isEmpty())
        ShowMsg(refused);
}

void TPendingTab::DeleteDocument()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(words.deleteQuestion))
        return;
    DeleteListed(CurrentNumber());
    // Search rather than Relocate, because the deleted number is no longer there to return to.
    Search();
}

void TPendingTab::AddLines(const std::function<void()>& showPicker)
{
    // Remembered before the picker runs, so that the reload returns to this document wherever the
    // cursor is afterwards.
    const QString number = CurrentNumber();
    if (number.isEmpty())
        return;
    {
        const TSlotGuard context(Comm::DocContext, words.pendingContext);
        showPicker();
    }
    // The guard's scope has ended, so this assignment has the last word on DocContext. It and the
    // reload follow however the picker was closed.
    Comm::DocContext = words.word;
    LinesChanged(number, TLineChange::Added);
}

void TPendingTab::AddLinesByForm(const QString& pickerForm)
{
    // Capturing by reference is fine because AddLines calls the function before it returns.
    if (FormClassExists(pickerForm))
        AddLines([&pickerForm] { ShowFormModal(pickerForm); });
}

void TPendingTab::ModifyLine()
{
    TQuery& edited = EditedLines();
    // An empty lineForm skips the class test, since the derived tab then shows its own dialog
    // through ShowLineDialog.
    if (!edited.Active() || edited.IsEmpty() || (!words.lineForm.isEmpty() && !FormClassExists(words.lineForm)))
        return;
    const qint64 id = edited.FieldByName(QStringLiteral("id")).AsInteger();
    {
        TSlotGuard handOver;
        // The three slots must be set before the dialog opens, and the guard's block must end
        // before DocContext is assigned below.
        handOver.Set(Comm::EditMode, words.lineMode)
            .Set(Comm::DocContext, words.pendingContext)
            .Set(Comm::DialogValue, edited.FieldByName(DialogKey()).AsString());
        ShowLineDialog();
    }
    Comm::DocContext = words.word;
    LinesChanged(CurrentNumber(), TLineChange::Changed);
    // Approved meanwhile, the document has left the list.
    if (edited.Active())
        edited.Locate(QStringLiteral("id"), {id});
}

void TPendingTab::ShowLineDialog() { ShowFormModal(words.lineForm); }

void TPendingTab::DeleteLine()
{
    TQuery& edited = EditedLines();
    if (!edited.Active() || edited.IsEmpty() || !AskYesNo(words.lineDeleteQuestion))
        return;
    // Taken before the deletion, which may remove the document together with its last line.
    const QString number = CurrentNumber();
    // True means the number can no longer be relied on, so the whole list is searched again; false
    // keeps the cursor on the document and refreshes its lines.
    if (DeleteListedLine(edited.FieldByName(QStringLiteral("id")).AsInteger(), number))
        Search();
    else
        LinesChanged(number, TLineChange::Deleted);
}

// Nothing is reloaded here after the form closes; refreshing the list is left to the caller.
void TPendingTab::ChangeHeader(const QString& form, const QString& docKind)
{
    if (CurrentNumber().isEmpty() || !FormClassExists(form))
        return;
    const TSlotGuard kind(Comm::DocKind, docKind);
    ShowFormModal(form);
}

// The default treats the three kinds of change alike; an override can tell them apart by the
// second argument.
void TPendingTab::LinesChanged(const QString& number, TLineChange) { Relocate(number); }
