/*
 * Runs the entry of stock documents, whose lines are kept in the kind's line table under the
 * number shown and the operator's name until Save writes the header over them. What differs
 * between documents is read from the current kind, and SetKind switches it, draws a new number and
 * shows it. FormActivate is the way back to an empty entry: it refills the lists, calls SetKind
 * for the first kind, then applies rights, columns and buttons, and Save ends with it. The pending
 * and query tabs share the same kinds, and a change made to a pending document restarts the entry
 * tab under a fresh number.
 */
#include "StockDocumentWindow.h"
#include "TF_ModiDate.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documents/DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "documents/DocumentQueries.h"
#include "DocumentWindow.h"
#include "documents/StockDocumentBook.h"
#include "StockPendingTab.h"
#include "StockQueryTab.h"
#include "StockQueries.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace {

// The entry is told from real departments by its text alone, so the filling of the list and both
// tests of the choice must use this constant.
const QString kAddDepartment = QStringLiteral("添加新部门...");

// The entry grid's columns: the kind's own, or the goods, prices, quantity, amount and note.
QList<TGridColumn> EntryColumns(const TStockWindowKind& k)
{
    // A full set of the kind's own replaces everything below, the note column included.
    if (!k.grids.entry.isEmpty())
        return k.grids.entry;
    QList<TGridColumn> columns = TDocumentWindowBase::GoodsColumns();
    // These replace only the prices, quantity and amount; the goods columns stay in front and the
    // note may still follow.
    if (!k.entryColumns.isEmpty())
        columns << k.entryColumns;
    else
        columns << k.priceColumns << SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70)
                << SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90);
    if (!k.book->lineNote.isEmpty())
        columns << Column(QStringLiteral("dnote"), QStringLiteral("备注"), 150);
    return columns;
}

} // namespace

// Wraps the kind in a list of one, so the rest of the class handles lists only. The address is
// kept, so the kind must outlive the window.
TStockDocumentWindow::TStockDocumentWindow(const TStockWindowKind& k, QWidget* parent)
    : TStockDocumentWindow(TStockWindowKinds{&k}, parent)
{
}

// The list must not be empty, since its first kind is read before the body runs. That kind also
// settles the captions and the layout, which are built once.
TStockDocumentWindow::TStockDocumentWindow(const TStockWindowKinds& k, QWidget* parent)
    : TDocumentWindowBase(k.front()->windowCaption.isEmpty() ? k.front()->book->title : k.front()->windowCaption,
                          parent),
      kinds(k),
      current(k.front())
{
    BuildEntryTab();
    pendingTab = new TStockPendingTab(kinds, *this);
    queryTab = new TStockQueryTab(kinds, *this);
    AddDocumentTabs(Kind().entryCaption, pendingTab, Kind().pendingCaption, queryTab, Kind().queryCaption);
    BuildKeys();
}

void TStockDocumentWindow::TabEntered(int index)
{
    // The entry tab, index 0, needs nothing on entering.
    if (index == 1)
        pendingTab->Enter();
    else if (index == 2)
        queryTab->Enter(Kind().f2OpensTabs);
}

void TStockDocumentWindow::BuildEntryTab()
{
    QVBoxLayout* col = CreateEntryTab(BuildHeader());
    CreateEntryGrid(EntryColumns(Kind()));
    col->addWidget(cxGridView, 1);
    RzPanel_Tm = new TBarcodePanel(cxTab1);
    connect(RzPanel_Tm, &TBarcodePanel::BarcodeEntered, this, [this](const QString& t) { ScanBarcode(t); });
    col->addWidget(RzPanel_Tm->RestingPlace());
    auto* noteRow = new QHBoxLayout;
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    GuardText(tnote);
    noteRow->addWidget(new QLabel(QStringLiteral("备注：")));
    noteRow->addWidget(tnote, 1);
    // Kinds without a total in the header get no field, and openGridViewData tests the pointer
    // before it writes there.
    if (!Kind().headerTotal.isEmpty()) {
        tsfje = new TCurrencyEdit;
        tsfje->setObjectName(QStringLiteral("tsfje"));
        tsfje->setEnabled(false);
        tsfje->setMaximumWidth(140);
        noteRow->addWidget(tsfje);
    }
    col->addLayout(noteRow);
    auto* row = new QHBoxLayout;
    BuildButtons(row);
    col->addLayout(row);


    const auto [modi, del] = CreateGridMenu(QStringLiteral("增加商品(&W)"), QStringLiteral("修改商品(&X)"),
                                            QStringLiteral("删除商品(&Y)"), [this] { AddGoods(); });
    QMenu* print = gridMenu->addMenu(QStringLiteral("打印"));
    print->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { PrintOpen(TPrintOutput::PrintWithDialog); });
    print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    RzPanel_Tm->AddToggleAction(*gridMenu);
    // The entries follow the visibility of their buttons each time the menu opens, so hiding a
    // button also disables its entry.
    connect(gridMenu, &QMenu::aboutToShow, this, [this, modi, del, print] {
        modi->setEnabled(btnModi->isVisible());
        del->setEnabled(btnDel->isVisible());
        print->setEnabled(btnPrin->isVisible());
    });
}

QWidget* TStockDocumentWindow::BuildHeader()
{
    auto* box = new QWidget;
    QGridLayout* g = HeaderGrid(box);
    gldjh = CreateNumberLabel("gldjh", true);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    lblTitle = new QLabel;
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lblDate = new QLabel(Kind().dateCaption + QStringLiteral("："));
    lblDate->setObjectName(QStringLiteral("lblDate"));
    if (kinds.size() > 1) {
        comDjlx = new QComboBox;
        comDjlx->setObjectName(QStringLiteral("comDjlx"));
        for (const TStockWindowKind* k : kinds)
            comDjlx->addItem(k->typeName);
        // The activated signal comes only from the user's choice, so the setCurrentIndex in
        // SetKind doesn't call SetKind again.
        connect(comDjlx, &QComboBox::activated, this, [this](int index) { SetKind(index); });
    }
    // The number of boxes is fixed here by the first kind. Later code indexes the current kind's
    // warehouses by box, so each kind of the window must have at least as many warehouses as there
    // are boxes.
    if (Kind().warehouses.size() > 1) {
        comCk2 = new QComboBox;
        comCk2->setObjectName(QStringLiteral("comCk2"));
    }
    CreateDateEdit();
    CreateHandlerFields();
    // A window of several kinds shows the kind entered above the header.
    const int top = comDjlx ? 1 : 0;
    if (comDjlx) {
        g->addWidget(lblTitle, 0, 0, 1, 4, Qt::AlignCenter);
        g->addWidget(new QLabel(QStringLiteral("单据类型：")), 0, 4);
        g->addWidget(comDjlx, 0, 5);
    } else
        lblTitle->hide();
    g->addWidget(new QLabel(QStringLiteral("单据编号：")), top, 0);
    g->addWidget(gldjh, top, 1);
    g->addWidget(lblDate, top, 2);
    g->addWidget(dateCg, top, 3);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), top, 4);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(comUser, 1);
    userRow->addWidget(btnUser);
    g->addLayout(userRow, top, 5);
    // Runs on through warehouses and department, a caption and a field each: two warehouses take
    // columns 0 to 3 and the department 4 and 5.
    int column = 0;
    for (int i = 0; i < WarehouseCombos().size(); ++i) {
        g->addWidget(new QLabel(Kind().warehouses[size_t(i)].caption + QStringLiteral("：")), top + 1, column++);
        g->addWidget(WarehouseCombos()[i], top + 1, column++);
    }
    if (!Kind().department.column.isEmpty()) {
        comDept = new QComboBox;
        comDept->setObjectName(QStringLiteral("comDept"));
        g->addWidget(new QLabel(Kind().department.caption + QStringLiteral("：")), top + 1, column++);
        g->addWidget(comDept, top + 1, column++);
        connect(comDept, &QComboBox::activated, this, [this] { DepartmentChosen(); });
    }
    // Only the field columns share the spare width; the captions keep their own.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    ConnectHandlerButton();
    return box;
}

QPushButton* TStockDocumentWindow::AddEntryButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    // Goes directly behind btnAdd, so buttons added later stand before earlier ones: adding A and
    // then B gives btnAdd, B, A. BuildButtons must have run, as it sets buttonRow.
    buttonRow->insertWidget(buttonRow->indexOf(btnAdd) + 1, button);
    return button;
}

void TStockDocumentWindow::BuildButtons(QHBoxLayout* row)
{
    buttonRow = row;
    btnAdd = AddButton(row, "btnAdd", Kind().addCaption);
    AddLineButtons(*row, TPrintOutput::PrintWithDialog);
    btnInOut = AddButton(row, "btnInOut", Kind().importButton ? Kind().importCaption : QStringLiteral("导入、导出"));
    btnInOut->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    if (Kind().importButton) {
        connect(btnInOut, &QPushButton::clicked, this, [this] { ImportLines(); });
    } else {
        // Created hidden, as the design has it; nothing shows it.
        btnInOut->hide();
        auto* inOut = new QMenu(btnInOut);
        inOut->addAction(Kind().importCaption, this, [this] { ImportLines(); });
        inOut->addAction(Kind().exportCaption, this, [this] {
            // An empty grid doesn't open the export dialog.
            if (EntryLineCount() > 0)
                ExportGridWithDialog(*cxGridView, this);
        });
        btnInOut->setMenu(inOut);
    }
    AddSaveButtons(*row);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddGoods(); });
}

void TStockDocumentWindow::BuildKeys()
{
    // A kind whose F2 adds goods on every tab searches with its buttons only.
    const bool addsEverywhere = Kind().book->f2AddsEverywhere;
    // The three F2 entries exclude each other: with addsEverywhere set only this one applies, on
    // whatever tab; otherwise the tab index picks one. The flag is read once, from the first kind,
    // while the actions ask Kind() at each press.
    Keys().Add(
        Qt::Key_F2, [this] { AddGoods(); }, [this, addsEverywhere] { return addsEverywhere || cxPage->currentIndex() == 0; });
    Keys().Add(
        Qt::Key_F2, [this] { Kind().f2OpensTabs ? pendingTab->Enter() : pendingTab->Search(); },
        [this, addsEverywhere] { return !addsEverywhere && cxPage->currentIndex() == 1; });
    Keys().Add(
        Qt::Key_F2, [this] { Kind().f2OpensTabs ? queryTab->Enter(true) : queryTab->Search(); },
        [this, addsEverywhere] { return !addsEverywhere && cxPage->currentIndex() == 2; });
    AddSaveAndCloseKeys();
}

QString TStockDocumentWindow::WarehouseKey(int part) const
{
    // QList::value gives null for a place past the end, so asking a window of one warehouse for
    // part 1 returns an empty key.
    const QComboBox* combo = WarehouseCombos().value(part);
    return combo ? GetCxComboKey(combo, combo->currentIndex()) : QString();
}

// The boxes that may not change while the document has lines: setButtons frees them and LinesAdded
// locks them. A second warehouse is not among them and stays open to change.
QList<QComboBox*> TStockDocumentWindow::LockedCombos() const
{
    QList<QComboBox*> combos{comCk};
    if (comDjlx)
        combos << comDjlx;
    if (comDept && Kind().department.lockedWhileLines)
        combos << comDept;
    return combos;
}

void TStockDocumentWindow::FillDepartments(QComboBox& combo)
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kAddDepartment,
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
}

QString TStockDocumentWindow::DepartmentKey() const
{
    // The add entry counts as no department, so its text never reaches a save as a choice.
    if (!comDept || comDept->currentText().isEmpty() || comDept->currentText() == kAddDepartment)
        return QString();
    return GetCxComboKey(comDept, comDept->currentIndex());
}

// "添加新部门...": the department list writes its choice back into comDept;
// closed without one, the box stays empty and a save asks for a department.
void TStockDocumentWindow::DepartmentChosen()
{
    if (comDept->currentText() != kAddDepartment)
        return;
    // Emptied before the list opens, because the choice is written into this same box and clearing
    // it afterwards would wipe it.
    comDept->setCurrentIndex(-1);
    if (FormClassExists(QStringLiteral("TF_Dept")))
        ShowPickerFor(*FormByClass(QStringLiteral("TF_Dept")), Kind().book->callerKey);
}

// The place in this list is also the index into the kind's warehouses, which supply the caption,
// column, refusal and print variable of each box.
QList<QComboBox*> TStockDocumentWindow::WarehouseCombos() const
{
    return comCk2 ? QList<QComboBox*>{comCk, comCk2} : QList<QComboBox*>{comCk};
}

QString TStockDocumentWindow::SameWarehouseRefusal() const
{
    // Two empty boxes count as the same warehouse too, so SaveChecks looks for empty ones first. A
    // kind with an empty refusal text allows equal warehouses.
    return comCk2 && comCk->currentText() == comCk2->currentText() ? Kind().sameWarehouseRefusal : QString();
}

const TStockWindowKind& TStockDocumentWindow::ContextKind() const
{
    // While the shared context holds the pending word, the kind in work is that of the pending
    // tab, whatever the entry tab shows.
    return Comm::DocContext == Kind().pendingContext ? pendingTab->CurrentKind() : Kind();
}

void TStockDocumentWindow::SetKind(int index)
{
    // Comes first, because the captions, the number and the line table below are all read through
    // Kind().
    current = kinds[size_t(index)];
    if (comDjlx)
        comDjlx->setCurrentIndex(index);
    lblTitle->setText(Kind().typeName);
    lblDate->setText(Kind().dateCaption + QStringLiteral("："));
    dateCg->SetDateQuietly(QDate::currentDate());
    const QString number = GetNewDocNo(Kind().book->header, QStringLiteral("gl_djh"), Kind().book->prefix);
    // Own lines left over under the new number are dropped before it is shown, so the document
    // starts without them.
    if (Kind().dropsUnsavedLines)
        DiscardOwnLines(*Kind().book, number);
    ShowNumber(number);
}

void TStockDocumentWindow::ScanBarcode(const QString&) {}

void TStockDocumentWindow::FormActivate()
{
    // Coming back from a print is no new start: the number, the lines and the chosen fields stay
    // as they are.
    if (ReturnsFromPrint())
        return;
    ClearEntry();
    Comm::DocContext = kinds.front()->book->word;
    queryTab->Reset();
    // Index 0 is the kind whose word was just put into DocContext, so the two agree.
    SetKind(0);
    const QString handler = comUser->currentText();
    FillUsers(*comUser);
    // The handler chosen before is looked up again by name, since the refill may have moved it:
    // from place 2 to place 3, say. One no longer listed, or none, gives the first entry, and an
    // empty list gives no selection.
    comUser->setCurrentIndex(handler.isEmpty() || comUser->findText(handler) < 0 ? (comUser->count() ? 0 : -1)
                                                                                  : comUser->findText(handler));
    FillWarehouses();
    if (comDept) {
        FillDepartments(*comDept);
        // The list also holds the add entry, so a count of 1 means there are no departments and
        // nothing is selected. Three departments make 4 entries, and the first is proposed.
        comDept->setCurrentIndex(comDept->count() > 1 ? 0 : -1);
        comDept->setEnabled(true);
    }
    Comm::CallerKey.clear();
    SkipNextActivate = QStringLiteral("0");
    RzPanel_Tm->setVisible(Kind().book->barcodeEntry);
    ApplyRights();
    // Must precede ApplyColumns, which shows or hides the colour column by this flag.
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    ApplyColumns();
    setButtons();
    // Asked for last, when the panel has been made visible and can take the focus.
    if (Kind().book->barcodeEntry)
        RzPanel_Tm->tSptm->setFocus();
}

void TStockDocumentWindow::FillUsers(QComboBox& combo) const { FillHandlerCombo(combo, Kind().book->handlerDuty); }

void TStockDocumentWindow::FillWarehouses()
{
    FillDefaultWarehouse(*comCk);
    // A further warehouse proposes the next one of the list.
    for (int i = 1; i < WarehouseCombos().size(); ++i) {
        QComboBox* combo = WarehouseCombos()[i];
        FillWarehouseCombo(*combo);
        // The second box proposes index 1, which needs at least two warehouses. With only one it
        // stays empty, and SaveChecks looks for that.
        combo->setCurrentIndex(combo->count() > i ? i : -1);
    }
}

// Repeated on each full activation, so changed settings for prices, colours or notes reach the
// open window and both other tabs.
void TStockDocumentWindow::ApplyColumns()
{
    FormatStockColumns(Kind(), *cxGridView);
    ShowPriceColumns(*cxGridView);
    cxGridView->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    ShowLineNote(Kind(), *cxGridView, QStringLiteral("dnote"));
    pendingTab->ApplyColumns();
    queryTab->ApplyColumns();
}

void TStockDocumentWindow::ApplyRights()
{
    // FormActivate calls this after SetKind(0), so the rights asked are those of the first kind.
    // Approval governs the pending tab and withdrawal the query tab.
    const TDocumentRights& r = Kind().book->rights;
    pendingTab->ApplyRights(HasRight(r.module, r.approve));
    queryTab->ApplyRights(HasRight(r.module, r.withdraw));
}

void TStockDocumentWindow::setShspList() { pendingTab->setShspList(); }

QString TStockDocumentWindow::ChangePendingDate(const QString& number, const QString& date)
{
    const QString moved = ChangePendingStockDate(number, date);
    // An empty answer means that nothing was moved, and the entry in progress is left alone.
    if (!moved.isEmpty())
        StartAgain();
    return moved;
}

void TStockDocumentWindow::HeaderChanged(const QString& number)
{
    pendingTab->Relocate(number);
    StartAgain();
}

// The entry tab starts again today under a new number: a changed pending
// document may have taken the one shown.
void TStockDocumentWindow::StartAgain() { SetKind(int(std::find(kinds.begin(), kinds.end(), current) - kinds.begin())); }

void TStockDocumentWindow::openGridViewData(const QString& number)
{
    // The aliases follow a.g_pjjj without a separator, so a text that isn't empty must bring its
    // own leading comma. The values are bound in the order of the question marks: the number
    // first, then the operator for the OwnRow condition. The inner join leaves out a line whose
    // goods are not in jxc_goods.
    OpenQuery(EntryQuery(),
              QStringLiteral("select b.*,a.g_name,a.g_jm,a.gg_name,a.dw_name,a.color_name,a.g_pjjj%1 from jxc_goods a,"
                             "%2 b where a.g_sn=b.g_sn and b.gl_djh=? and %3 order by b.id")
                  .arg(StockLineAliases(*Kind().book, true), Kind().book->lines, OwnRow(QStringLiteral("b"))),
              {number, Comm::OperatorName});
    // The rows come from a join, so the line table is named as the one to be updated.
    EntryQuery().SetUpdateTable(Kind().book->lines);
    if (tsfje) {
        // What the save will write: the operator's own lines, not what
        // another operator left under the number.
        SetMoneyEditFormat(*tsfje);
        tsfje->SetValue(OwnLinesTotal(*Kind().book, number));
        // The total is hidden from an operator who may not see cost prices, though it is still
        // computed.
        tsfje->setVisible(Comm::ShowCostPrice);
    }
    EntryLinesOpened();
}

void TStockDocumentWindow::setButtons()
{
    // Handles only the empty document; with lines present nothing changes here, as LinesAdded has
    // set that state. It can therefore be called after whatever may have removed the last line.
    if (EntryLineCount() > 0)
        return;
    SetLineButtonsShown(false);
    for (QComboBox* combo : LockedCombos())
        combo->setEnabled(true);
}

// The counterpart of setButtons: from the first line on, the warehouse and the kind are fixed,
// since the lines were entered under them.
void TStockDocumentWindow::LinesAdded()
{
    SetLineButtonsShown(true);
    for (QComboBox* combo : LockedCombos())
        combo->setEnabled(false);
}

void TStockDocumentWindow::AddGoods()
{
    // Without a warehouse the picker isn't opened at all.
    if (comCk->count() == 0) {
        ShowMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (FormClassExists(Kind().pickerForm)) {
        // Set again before each picking, because the context is shared and may hold another word
        // by now; ContextKind decides by it.
        Comm::DocContext = Kind().book->word;
        ShowFormModal(Kind().pickerForm);
    }
    setButtons();
}

void TStockDocumentWindow::ImportLines()
{
    if (FormClassExists(Kind().importForm))
        ShowFormModal(Kind().importForm);
    // The form reports no result here, so the lines are read again whatever happened in it.
    openGridViewData(DocNo());
}

void TStockDocumentWindow::ModifyLine()
{
    if (EntryLineCount() == 0 || !FormClassExists(Kind().lineForm))
        return;
    // Declared at this level so that it lives until the modal form has closed, as the form takes
    // its mode and key from these shared slots.
    TSlotGuard handOver;
    handOver.Set(Comm::EditMode, Kind().LineWord())
        .Set(Comm::DialogValue, EntryQuery().FieldByName(Kind().dialogKey).AsString());
    ShowFormModal(Kind().lineForm);
}

void TStockDocumentWindow::DeleteLine()
{
    if (EntryLineCount() == 0 || !AskYesNo(Kind().deleteLineQuestion))
        return;
    // Deletes by the row's id, so goods entered on two lines lose only the selected one.
    DeleteOwnLine(*Kind().book, EntryQuery().FieldByName(QStringLiteral("id")).AsInteger());
    openGridViewData(DocNo());
    // Frees the locked boxes again when that was the last line.
    setButtons();
}

bool TStockDocumentWindow::SaveChecks()
{
    // The first refusal found is the one shown, and later checks are skipped once there is one. A
    // kind whose refusal text is empty thereby lets that check pass: an empty department text
    // makes the department optional.
    QString refusal;
    if (EntryLineCount() == 0)
        refusal = Kind().noLinesRefusal;
    else if (comUser->currentText().isEmpty())
        refusal = QStringLiteral("请选择经办人！");
    for (int i = 0; refusal.isEmpty() && i < WarehouseCombos().size(); ++i)
        if (WarehouseCombos()[i]->currentText().isEmpty())
            refusal = Kind().warehouses[size_t(i)].refusal;
    if (refusal.isEmpty() && comDept && DepartmentKey().isEmpty())
        refusal = Kind().department.refusal;
    // Stands after the check for empty boxes, so two of them are reported as missing and not as
    // equal.
    if (refusal.isEmpty())
        refusal = SameWarehouseRefusal();
    if (refusal.isEmpty())
        refusal = ClosedPeriodRefusal(DocDate());
    // The kind's own rules come last, once the fields are known to be filled and the period open.
    if (refusal.isEmpty())
        refusal = SaveRefusal(DocNo());
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    // The wording tells the user whether the save also approves. Save tests the same setting, and
    // the two must stay alike.
    return AskYesNo(IsNotFalseText(Comm::Param_cs_shdj) ? Kind().book->saveQuestionApprove
                                                        : Kind().book->saveQuestionPending);
}

bool TStockDocumentWindow::Save()
{
    if (!SaveChecks())
        return false;
    const TDisabledWhile saving(*btnOK);
    // Lets waiting events run while btnOK is disabled, so a second click already in the queue
    // can't start another save.
    QApplication::processEvents();
    TStockDraft draft;
    draft.number = DocNo();
    draft.date = DocDate();
    draft.handlerSn = GetCxComboKey(comUser, comUser->currentIndex());
    draft.note = SafeNameText(tnote->text());
    // Pairs each box with the column at the same place in the kind's list.
    for (int i = 0; i < WarehouseCombos().size(); ++i)
        draft.columns.emplace_back(Kind().warehouses[size_t(i)].column, WarehouseKey(i));
    const TColumnValues own = KindHeaderColumns();
    draft.columns.insert(draft.columns.end(), own.begin(), own.end());
    // The kind's refusals are asked again inside the save, against the number saved under.
    draft.check = [this](const QString& number) { return SaveRefusal(number); };
    if (comDept)
        draft.columns.emplace_back(Kind().department.column, DepartmentKey());
    // The sign turns the total into what the header stores: with amountSign -1, lines of 120 are
    // written as -120. The total is taken from the stored lines under the number shown, the same
    // source as the field on the screen.
    if (!Kind().headerTotal.isEmpty())
        draft.columns.emplace_back(Kind().headerTotal, Kind().book->amountSign * OwnLinesTotal(*Kind().book, DocNo()));
    // Counted before the save, while the grid still shows this document; the log entry below uses
    // it.
    const int lines = EntryLineCount();
    const TStockSaved saved = SaveCheckedStockDraft(*Kind().book, draft);
    // A refusal leaves the number and the lines in place, so the user can correct the entry and
    // save again.
    if (!saved.refusal.isEmpty()) {
        ShowMsg(saved.refusal);
        return false;
    }
    // May differ from the number in the draft, so everything from here on uses this one.
    const QString number = saved.number;
    gldjh->setText(number);
    if (IsNotFalseText(Comm::Param_cs_shdj)) {
        // The document is already stored at this point. If approval isn't allowed, the reason is
        // shown, the document stays unapproved and Save still returns true.
        const QString allowed = CheckApproveAllowed(number, DocDate());
        if (allowed != QLatin1String("ok"))
            ShowMsg(allowed);
        else
            checkDj(number);
    } else {
        WriteLog(Kind().book->pendingLogPrefix + number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    }
    // Starts the next document; it comes after the approval, which needs the date still shown in
    // the header.
    FormActivate();
    return true;
}

bool TStockDocumentWindow::checkDj(const QString& number)
{
    // The posting is found from the number and not from the kind on the entry tab, so a document
    // of another kind of this window is posted by its own rules.
    return ApproveStockDocument(*KindOfNumber(kinds, number).posting, number);
}

// Fills the header of the printed entry from the fields on the screen, not from a stored document.
// The note goes out under two names with the same text, and the checker is blank because the entry
// has not been approved yet.
void TStockDocumentWindow::FillOpenVariables(TReport& report)
{
    const auto set = [&report](const char* name, const QString& value) {
        report.SetVariable(QLatin1String(name), value);
    };
    set("title", Kind().printTitle);
    set("jhDate", DocDate());
    set("aName", Comm::OperatorName);
    set("uName", comUser->currentText().trimmed());
    // The kind names the variable for each box, so a template can tell two warehouses apart.
    for (int i = 0; i < WarehouseCombos().size(); ++i)
        report.SetVariable(Kind().warehouses[size_t(i)].variable, WarehouseCombos()[i]->currentText());
    set("Note", tnote->text().trimmed());
    set("dNote", tnote->text().trimmed());
    if (comDept)
        report.SetVariable(Kind().department.variable, comDept->currentText());
    set("checker", QString());
    SetFirmVariables(report);
}

void TStockDocumentWindow::PrintOpen(TPrintOutput output)
{
    // Asked before the line count, so equal warehouses are reported even for an empty entry, while
    // an entry that merely has no lines ends without a message.
    if (const QString refusal = SameWarehouseRefusal(); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    if (EntryLineCount() == 0)
        return;
    PrintEntry(output, [this](TReport& report) { FillOpenVariables(report); });
}

QString TStockDocumentWindow::NumberOfDate()
{
    // Draws a number for the date in the header and moves the lines to it. DocNo() still gives the
    // old number here, so the move has to happen before the caller shows the new one.
    const QString number = DrawDocNo(*Kind().book, DocDate());
    MoveOwnLines(*Kind().book, DocNo(), number);
    return number;
}

// Counts the lines stored under the number, not the rows of the grid, so it doesn't depend on what
// the grid has loaded.
bool TStockDocumentWindow::HasUnsavedLines() const { return OwnLineCount(*Kind().book, DocNo()) != 0; }
void TStockDocumentWindow::DiscardUnsavedLines() { DiscardOwnLines(*Kind().book, DocNo()); }

void TStockDocumentWindow::CloseOtherQueries()
{
    // This query belongs to the shared data module and not to either tab, so the calls below would
    // not reach it.
    F_DataModule->Q(QStringLiteral("Q_GoodsPrin")).Close();
    pendingTab->CloseQueries();
    queryTab->CloseQueries();
}
