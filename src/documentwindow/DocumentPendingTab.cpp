/*
 * Builds and drives the tab of pending documents: a list of documents above the lines of the one
 * under the cursor, both laid out from the fields and captions of the window's TDocumentKind. A
 * search fills the list, setShspList then opens the lines of the current row, and
 * EnableLineButtons follows what the two queries hold. Changed lines are reported through
 * LinesChanged, which rereads what the change made stale. Rights and price visibility are applied
 * by separate calls, not by the constructor.
 */
#include "DocumentPendingTab.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "documents/DocumentQueries.h"
#include "DocumentWindow.h"
#include "PartyPanel.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Rights.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The field names given here are the keys by which ApplyFormats formats and hides the money
// columns. Both test whether the kind has a discount field before they touch yhje, so the two have
// to change together.
QList<TGridColumn> ListColumns(const TDocumentKind& k)
{
    QList<TGridColumn> columns{CountColumn("gl_djh", "单据号", 120),
                               Column(k.date, "开单日期", 85),
                               SumColumn(k.due, k.ListDueCaption()),
                               SumColumn(k.paid, k.ListPaidCaption())};
    if (!k.discount.isEmpty())
        columns << SumColumn("yhje", "优惠金额");
    return columns << SumColumn("wfje", "未付金额")
                   << Column(k.party->name,
                             k.pendingPartyCaption.isEmpty() ? k.party->caption + QStringLiteral("名称") : k.pendingPartyCaption,
                             140)
                   << Column("ck_name", "仓库名称", 80)
                   << Column("u_name", "经办人", 60)
                   << Column("a_name", "操作员", 60)
                   << Column(k.note, "备注", 120);
}

QList<TGridColumn> LineColumns(const TDocumentKind& k)
{
    return {CountColumn("gl_djh", "单据号", 120),
            Column("g_sn", "商品编号", 90),
            Column("g_name", "商品名称", 160),
            Column("gg_name", "规格型号", 80),
            Column("color_name", "颜色", 60),
            Column("dw_name", "单位", 50),
            Column(k.price, "单价", 70),
            SumColumn(k.qty, "数量", 70),
            SumColumn(k.amount, "总金额", 80),
            Column(k.lineNote, "备注", 120),
            Column("a_name", "操作员", 60)};
}

} // namespace

TDocumentPendingTab::TDocumentPendingTab(TDocumentWindow& w)
    : TPendingTab(w, F_DataModule->Q(QStringLiteral("Q_Shdj")), F_DataModule->Q(QStringLiteral("Q_Shsp"))), window(w),
      kind(w.Kind())
{
    words.word = kind.word;
    // TDocumentPicker::Pending compares Comm::DocContext with this same PendingWord(), which is
    // how the picker knows to add its goods to a pending document instead of the one being
    // entered.
    words.pendingContext = kind.PendingWord();
    words.lineMode = kind.word + QStringLiteral("_modish");
    words.dateField = kind.date;
    words.approveAllQuestion =
        QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    listPrint.templateFile = kind.reportStem + QStringLiteral("dsh.fr3");
    listPrint.parent = &window;
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tGhsName = new QLineEdit;
    tGhsName->setObjectName(QStringLiteral("tGhsName"));
    tchkKey = new QLineEdit;
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    for (QLineEdit* edit : {tGhsName, tchkKey}) {
        GuardText(edit);
        edit->setMinimumWidth(150);
    }
    bar->addWidget(new QLabel(kind.PartyKeyCaption(kind.pendingPartyKeyCaption)));
    bar->addWidget(tGhsName);
    AttachFinder(
        bar, tGhsName, "btnGhs", [this] { return window.RzPanel_Ghs2; }, [this] { Search(); });
    bar->addWidget(new QLabel(kind.pendingKeyCaption));
    bar->addWidget(tchkKey);
    btnSearch = AddButton(bar, "btnSearch", QStringLiteral("查询(F2)"));
    bar->addStretch();
    col->addLayout(bar);
    bar = new QHBoxLayout;
    btnView = AddButton(bar, "btnView", QStringLiteral("查看单据"));
    btnPrint = AddButton(bar, "btnPrint", QStringLiteral("打印"));
    btnExcel = AddButton(bar, "btnExcel", QStringLiteral("导出"));
    btnCheckAll = AddButton(bar, "btnCheckAll", kind.approveAllCaption);
    btnDelete = AddButton(bar, "btnDelete", QStringLiteral("删除单据"));
    btn_Date = AddButton(bar, "btn_Date", kind.headerButton);
    btnLxdy = AddButton(bar, "btn_Lxdy", QStringLiteral("连续打印"));
    btnLxdy->setVisible(kind.continuousPrinting);
    btnExit = AddButton(bar, "btnExit", QStringLiteral("退出"));
    bar->addStretch();
    col->addLayout(bar);
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    auto* note = new QLabel(!kind.pendingNote.isEmpty()
                                ? kind.pendingNote
                                : QStringLiteral("说明：“待审核”的") + kind.title.left(2)
                                      + QStringLiteral("单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                                       "“已审核”状态的单据不允许再修改，“待审核”的允许修改。"));
    note->setWordWrap(true);
    // The line buttons come back from this call and have to be stored before ConnectActions below,
    // which takes their pointers by value.
    const TLineButtons lineButtons = AddListOverLines(*col, ListColumns(kind), {ghsname}, LineColumns(kind), note);
    btnAddLine = lineButtons.add;
    btnModiLine = lineButtons.modify;
    btnDelLine = lineButtons.remove;
    BuildMenus();

    ConnectActions({.search = btnSearch, .view = btnView, .print = btnPrint, .exportList = btnExcel,
                    .approveAll = btnCheckAll, .remove = btnDelete, .exit = btnExit, .modifyLine = btnModiLine,
                    .deleteLine = btnDelLine});
    connect(btnLxdy, &QPushButton::clicked, this, [this] { window.PrintContinuously(List(), QStringLiteral("gl_djh")); });
    connect(btnAddLine, &QPushButton::clicked, this, [this] { AddLinesFrom(window.Picker()); });
    btnZpAdd2 = AddButton(lineButtons.bar, "btnZpAdd2", QStringLiteral("添加赠品"));
    btnZpAdd2->setVisible(kind.Sells());
    connect(btnZpAdd2, &QPushButton::clicked, this, [this] {
        if (QDialog* gifts = window.GiftPicker())
            AddLinesFrom(*gifts);
    });
    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    connect(tchkKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(tGhsName, &QLineEdit::returnPressed, this, [this] { Search(); });
    // Without a registered form of the name in headerForm the button stays disabled, so
    // ChangeHeader is not called for a dialog that does not exist.
    btn_Date->setEnabled(FormClassExists(kind.headerForm));
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeHeader(kind.headerForm, kind.word); });
}

// The approve, delete and print actions are kept in members because ApplyRights and ApplyFormats
// switch them together with their buttons; the other actions of the list's menu stay as created.
void TDocumentPendingTab::BuildMenus()
{
    QMenu* menu = ContextMenu(*cxGrid2View);
    menu->addAction(kind.viewMenuCaption, this, [this] { ViewDocument(); });
    miCheck = menu->addAction(kind.approveMenuCaption, this, [this] { ApproveOne(); });
    miDelete = menu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { DeleteDocument(); });
    miPrint = menu->addAction(QStringLiteral("打印(&Z)"), this, [this] { PrintList(); });
    menu->addAction(QStringLiteral("导出Excel表(&E)"), this, [this] { ExportList(); });
    QMenu* lines = ContextMenu(*cxGrid3View);
    QAction* add = lines->addAction(QStringLiteral("增加商品(&X)"), this, [this] { AddLinesFrom(window.Picker()); });
    QAction* modi = lines->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { ModifyLine(); });
    QAction* del = lines->addAction(QStringLiteral("删除商品 (&Z)"), this, [this] { DeleteLine(); });
    // The line actions copy the state of their buttons at the moment the menu opens, so
    // EnableLineButtons has just the buttons to keep up to date.
    connect(lines, &QMenu::aboutToShow, this, [this, add, modi, del] {
        add->setEnabled(btnAddLine->isEnabled());
        modi->setEnabled(btnModiLine->isEnabled());
        del->setEnabled(btnDelLine->isEnabled());
    });
}

// Each right switches a button and its menu action as a pair; switching just one would leave the
// operation reachable the other way.
void TDocumentPendingTab::ApplyRights(bool approve, bool deletePending)
{
    btnCheckAll->setEnabled(approve);
    miCheck->setEnabled(approve);
    btnDelete->setEnabled(deletePending);
    miDelete->setEnabled(deletePending);
}

// showPrices is a pointer to a flag, read at the time of the call, so this has to run again after
// the flag changes for the grids and the print commands to follow it.
void TDocumentPendingTab::ApplyFormats()
{
    // The list form prints the amounts the grid hides without the price right.
    btnPrint->setEnabled(*kind.showPrices);
    miPrint->setEnabled(*kind.showPrices);
    for (const QString& f :
         {kind.due, kind.paid, kind.discount.isEmpty() ? QString() : QStringLiteral("yhje"), QStringLiteral("wfje")}) {
        if (f.isEmpty())
            continue;
        SetMoneyColumnFormat(*cxGrid2View, f);
        cxGrid2View->SetColumnVisible(f, *kind.showPrices);
    }
    SetMoneyColumnFormat(*cxGrid3View, kind.price);
    SetMoneyColumnFormat(*cxGrid3View, kind.amount);
    SetQtyColumnFormat(*cxGrid3View, kind.qty);
    cxGrid3View->SetColumnVisible(kind.price, *kind.showPrices);
    cxGrid3View->SetColumnVisible(kind.amount, *kind.showPrices);
    cxGrid3View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    cxGrid3View->SetColumnVisible(kind.lineNote, IsNotFalseText(Comm::Param_cs_possk));
}

// The party key is emptied before the base class enters, so any search made there is not narrowed
// by the party typed last time.
void TDocumentPendingTab::Enter()
{
    window.RzPanel_Ghs2->hide();
    tGhsName->clear();
    TPendingTab::Enter();
}

void TDocumentPendingTab::Search()
{
    OpenPendingList(kind, List(), PartyKey(kind, tGhsName->text()), tchkKey->text());
    setShspList();
    // The picker can call Search too, and a search made while another tab is in front must not
    // pull the focus into this one.
    if (window.cxPage->currentWidget() == this)
        cxGrid2View->setFocus();
}

// Follows the list's current row: shows the name of its party and opens its lines. With an empty
// or closed list the lines query is closed, or the lines of the document shown before would stay
// on screen.
void TDocumentPendingTab::setShspList()
{
    ghsname->clear();
    if (List().Active() && !List().IsEmpty()) {
        ghsname->setText(List().FieldByName(kind.party->name).AsString());
        OpenPendingLines(kind, Lines(), CurrentNumber());
    } else {
        Lines().Close();
    }
    EnableLineButtons();
}

// Adding needs a current document and the matching right; changing and deleting need a line as
// well. A document whose last line was deleted can therefore still be added to, while the other
// two buttons go grey.
void TDocumentPendingTab::EnableLineButtons()
{
    const bool rows = List().Active() && !List().IsEmpty();
    const bool lines = rows && Lines().Active() && !Lines().IsEmpty();
    btnAddLine->setEnabled(rows && kind.rights.Has(kind.rights.addPendingLines));
    btnZpAdd2->setEnabled(rows && kind.rights.Has(kind.rights.addPendingGifts));
    btnModiLine->setEnabled(lines);
    btnDelLine->setEnabled(lines);
}

// Recomputes the header's amounts, then rereads the list so the grid shows them. The number is
// taken beforehand because rereading can move the cursor, and Locate uses it to return to the same
// document.
void TDocumentPendingTab::UpdateAmounts()
{
    const QString number = CurrentNumber();
    if (number.isEmpty())
        return;
    UpdatePendingAmounts(kind, number, *kind.paidFollowsDue);
    List().Requery();
    List().Locate(QStringLiteral("gl_djh"), {number});
}

void TDocumentPendingTab::PreviewStored(const QString& number) { window.PrintStored(number, TPrintOutput::Preview); }

bool TDocumentPendingTab::ListPrintAllowed() const { return *kind.showPrices; }

QString TDocumentPendingTab::ApproveListed(const QString& number, const QString& date)
{
    if (ApprovalAllowed(number, date))
        window.checkDj(number);
    return {};
}

void TDocumentPendingTab::ApproveOne()
{
    if (CurrentNumber().isEmpty())
        return;
    // The list is searched again whether or not the dialog approved anything, so an approved
    // document does not linger in it.
    ShowFormModal(window.CheckDialog());
    Search();
}

void TDocumentPendingTab::DeleteListed(const QString& number) { DeletePending(kind, number); }

void TDocumentPendingTab::AddLinesFrom(QDialog& picker)
{
    AddLines([&picker] { ShowFormModal(picker); });
}

void TDocumentPendingTab::ShowLineDialog() { ShowFormModal(window.LineDialogFor(Lines())); }

bool TDocumentPendingTab::DeleteListedLine(qint64 lineId, const QString& number)
{
    return DeletePendingLine(kind, lineId, number);
}

// After an addition, reloading the lines is enough. After a deletion the amounts are recomputed
// here too, and the buttons are set at the end because the deleted line may have been the
// document's last one.
void TDocumentPendingTab::LinesChanged(const QString&, TLineChange change)
{
    // The picker and the line dialog keep the header's amounts themselves.
    if (change == TLineChange::Added) {
        setShspList();
    } else if (change == TLineChange::Deleted) {
        Lines().Requery();
        UpdateAmounts();
        EnableLineButtons();
    }
}
