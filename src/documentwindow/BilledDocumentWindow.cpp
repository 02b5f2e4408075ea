/*
 * Keeps the entry of a new document in the database rather than in the window: lines are read back
 * by document number and operator name, and the grid shows what that query returns. Adding,
 * changing and deleting share one cycle: a modal form or a book function changes the stored lines,
 * then openGridViewData reads them again. Captions, form names and the book come from one
 * TBilledWindowKind held by reference, which therefore has to outlive the window. A derived window
 * calls BuildEntryTab first and passes the button row it gets to AddTabs.
 */
#include "BilledDocumentWindow.h"
#include "documents/BilledDocumentBook.h"
#include "BilledPendingTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentWindow.h"
#include "HeaderFields.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QDate>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QVBoxLayout>

TBilledDocumentWindow::TBilledDocumentWindow(const TBilledWindowKind& k, QWidget* parent)
    : TDocumentWindowBase(k.caption, parent),
      kind(k)
{
    setObjectName(kind.name);
    CreateHeaderFields(gldjh, dateCg, comDept, comUser, tnote);
    SetNumberLabel(gldjh);
    title = new QLabel(kind.title);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    ConnectDateEdit();
    Keys().Add(Qt::Key_F5, [this] { Save(); });
}

QHBoxLayout& TBilledDocumentWindow::BuildEntryTab(QWidget* header, const QList<TGridColumn>& moreColumns)
{
    QVBoxLayout* col = CreateEntryTab(header);
    // FormatEntryGrid addresses jg_sl, jg_cb and jg_zcb by these field names, so a field renamed
    // here has to be renamed there and in the entry query too.
    CreateEntryGrid(QList<TGridColumn>{CountColumn(QStringLiteral("g_sn"), QStringLiteral("产品编号"), 100),
                                       Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 180),
                                       Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                                       Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                                       SumColumn(QStringLiteral("jg_sl"), kind.quantityCaption, kind.quantityWidth),
                                       SumColumn(QStringLiteral("jg_cb"), QStringLiteral("生产成本"), 80),
                                       SumColumn(QStringLiteral("jg_zcb"), QStringLiteral("产品总成本"), 90)}
                    + moreColumns);
    cxGridView->SetAutoWidth(true);
    col->addWidget(cxGridView, 1);
    // Once added to the column the row belongs to that layout, so the returned reference stays
    // valid as long as the tab's layout does.
    auto* row = new QHBoxLayout;
    btnAddOld = AddButton(row, "btnAddOld", kind.addCaption);
    col->addLayout(row);
    // The lambda calls the virtual AddProducts, so a derived window's override is what the button
    // runs.
    connect(btnAddOld, &QPushButton::clicked, this, [this] { AddProducts(); });
    return *row;
}

void TBilledDocumentWindow::AddTabs(QHBoxLayout& buttons, TBilledPendingTab& tab)
{
    AddLineButtons(buttons, TPrintOutput::Print);
    AddSaveButtons(buttons);
    // TabEntered and CloseOtherQueries go through this pointer without testing it, so AddTabs has
    // to run before either can be reached.
    pending = &tab;
    AddDocumentTabs(kind.entryCaption, pending, kind.pendingCaption);
}

void TBilledDocumentWindow::TabEntered(int index)
{
    // Index 1 is the pending tab, handed over second in AddTabs; entering the entry tab at index 0
    // reloads nothing here.
    if (index == 1)
        pending->Enter();
}

QString TBilledDocumentWindow::Key(const QComboBox* combo) { return GetCxComboKey(combo, combo->currentIndex()); }

void TBilledDocumentWindow::StartDocument()
{
    ClearEntry();
    // The date goes in before the number, because the proposal below is made for DocDate().
    dateCg->SetDateQuietly(QDate::currentDate());
    gldjh->setText(ProposeBilledNumber(Book(), DocDate()));
}

void TBilledDocumentWindow::FormatEntryGrid()
{
    for (const char* cost : {"jg_cb", "jg_zcb"}) {
        cxGridView->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
        SetMoneyColumnFormat(*cxGridView, QLatin1String(cost));
    }
    SetQtyColumnFormat(*cxGridView, QStringLiteral("jg_sl"));
}

void TBilledDocumentWindow::openGridViewData(const QString& djh)
{
    // The table name is the kind's own constant, never input.
    OpenQuery(EntryQuery(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name from %1 a join jxc_goods b on "
                             "a.g_sn=b.g_sn where a.gl_djh=? and %2 order by a.id")
                  .arg(Book().products, OwnRow(QStringLiteral("a"))),
              {djh, Comm::OperatorName});
}

bool TBilledDocumentWindow::ShowLineButtons()
{
    // Active is tested first, so a query not yet opened counts as having no lines and is not asked
    // whether it is empty.
    const bool lines = EntryQuery().Active() && !EntryQuery().IsEmpty();
    SetLineButtonsShown(lines);
    return lines;
}

void TBilledDocumentWindow::setButtons() { ShowLineButtons(); }

void TBilledDocumentWindow::TakeBasket()
{
    // The move returns the number the lines ended up under, which may differ from the DocNo()
    // passed in. It is shown before setButtons looks at the lines.
    ShowNumber(MoveBasketIntoDraft(Book(), DocNo(), DocDate()));
    setButtons();
}

void TBilledDocumentWindow::AddProducts()
{
    if (!FormClassExists(kind.pickerForm))
        return;
    {
        // The inner block ends the guard's life as soon as the picker closes, so the reload below
        // already runs without it.
        const TSlotGuard context(Comm::DocContext, kind.word);
        ShowFormModal(kind.pickerForm);
    }
    // DocNo() is read again after the picker, because TakeBasket may have put another number in
    // the window meanwhile.
    openGridViewData(DocNo());
    setButtons();
}

void TBilledDocumentWindow::ModifyLine()
{
    if (EntryQuery().IsEmpty() || !FormClassExists(kind.lineForm))
        return;
    // The id is kept before the dialog opens, since the reload afterwards loses the cursor; Locate
    // uses it to return to the line just changed.
    const qint64 id = EntryQuery().FieldByName(QStringLiteral("id")).AsInteger();
    {
        const TSlotGuard mode(Comm::EditMode, kind.word);
        // The dialog gets the product code of the selected line through this slot, again just
        // while it is open.
        const TSlotGuard value(Comm::DialogValue, EntryQuery().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(kind.lineForm);
    }
    openGridViewData(DocNo());
    EntryQuery().Locate(QStringLiteral("id"), {id});
}

void TBilledDocumentWindow::DeleteLine()
{
    if (EntryQuery().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的产品吗！")))
        return;
    DeleteOwnProduct(Book(), EntryQuery().FieldByName(QStringLiteral("id")).AsInteger(), DocNo());
    openGridViewData(DocNo());
    // Deleting the last line leaves the query empty, and this call then hides the line buttons.
    setButtons();
}

QString TBilledDocumentWindow::NumberOfDate()
{
    // The operator's products and materials follow the number of the date.
    return RedateBilledDraft(Book(), DocNo(), DocDate());
}

void TBilledDocumentWindow::PrintOpen(TPrintOutput output)
{
    // A print the window disabled (a right the operator lacks) stays shut.
    if (EntryQuery().IsEmpty() || !btnPrin->isEnabled())
        return;
    PrintEntry(output, [this](TReport& report) {
        SetFirmVariables(report);
        for (const auto& [name, value] : OpenVariables())
            report.SetVariable(QLatin1String(name), value);
    });
}

// Unsaved means not yet turned into a saved document: these lines are already stored rows, so
// leaving them behind takes the explicit discard below.
bool TBilledDocumentWindow::HasUnsavedLines() const { return !EntryQuery().IsEmpty(); }
void TBilledDocumentWindow::DiscardUnsavedLines() { DiscardOwnBilled(Book(), DocNo()); }
void TBilledDocumentWindow::CloseOtherQueries() { pending->CloseQueries(); }
