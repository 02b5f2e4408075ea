#include "StockDocumentWindow.h"
#include "TF_ModiDate.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Lists.h"
#include "datalayer/Numbering.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockPostings.h"
#include "datalayer/Withdrawal.h"
#include "DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentQueries.h"
#include "DocumentWindow.h"
#include "StockDocumentBook.h"
#include "StockPendingTab.h"
#include "StockQueryTab.h"
#include "kit/BarcodePanel.h"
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
#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace {

const QString kAddDepartment = QStringLiteral("添加新部门...");

} // namespace

TStockDocumentWindow::TStockDocumentWindow(const TStockWindowKind& k, QWidget* parent) : TForm(parent), kind(k)
{
    setWindowTitle(kind.book->title);
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
    BuildEntryTab();
    pendingTab = new TStockPendingTab(kind, *this);
    queryTab = new TStockQueryTab(kind, *this);
    cxPage->addTab(cxTab1, kind.entryCaption);
    cxPage->addTab(pendingTab, kind.pendingCaption);
    cxPage->addTab(queryTab, kind.queryCaption);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            pendingTab->Search();
        else if (index == 2)
            queryTab->Enter();
    });
    BuildKeys();
}

void TStockDocumentWindow::BuildEntryTab()
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(BuildHeader());
    cxGridView = new TDataGrid(EntryQuery());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    QList<TGridColumn> columns{CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                               Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
                               Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                               Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                               Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60)};
    columns << kind.priceColumns << SumColumn(kind.book->qty, QStringLiteral("数量"), 70)
            << SumColumn(kind.book->amount, QStringLiteral("总金额"), 90);
    if (!kind.book->lineNote.isEmpty())
        columns << Column(kind.book->lineNote, QStringLiteral("备注"), 150);
    cxGridView->SetColumns(columns);
    col->addWidget(cxGridView, 1);
    auto* noteRow = new QHBoxLayout;
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    GuardText(tnote);
    noteRow->addWidget(new QLabel(QStringLiteral("备注：")));
    noteRow->addWidget(tnote, 1);
    col->addLayout(noteRow);
    auto* row = new QHBoxLayout;
    BuildButtons(row);
    col->addLayout(row);

    RzPanel_Tm = new TBarcodePanel(cxTab1);
    RzPanel_Tm->setObjectName(QStringLiteral("RzPanel_Tm"));
    connect(RzPanel_Tm, &TBarcodePanel::BarcodeEntered, this, [this](const QString& t) { ScanBarcode(t); });

    gridMenu = new QMenu(this);
    gridMenu->addAction(QStringLiteral("增加商品(&W)"), this, [this] { AddGoods(); });
    QAction* modi = gridMenu->addAction(QStringLiteral("修改商品(&X)"), this, [this] { ModifyLine(); });
    QAction* del = gridMenu->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { DeleteLine(); });
    QMenu* print = gridMenu->addMenu(QStringLiteral("打印"));
    print->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { PrintOpen(TPrintOutput::PrintWithDialog); });
    print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    RzPanel_Tm->AddToggleAction(*gridMenu);
    connect(gridMenu, &QMenu::aboutToShow, this, [this, modi, del, print] {
        modi->setEnabled(btnModi->isVisible());
        del->setEnabled(btnDel->isVisible());
        print->setEnabled(btnPrin->isVisible());
    });
    connect(cxGridView, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { gridMenu->popup(at); });
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
}

QWidget* TStockDocumentWindow::BuildHeader()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    if (kind.warehouses.size() > 1) {
        comCk2 = new QComboBox;
        comCk2->setObjectName(QStringLiteral("comCk2"));
    }
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = new QPushButton(QStringLiteral("…"));
    btnUser->setObjectName(QStringLiteral("btnUser"));
    btnUser->setFixedWidth(34);
    g->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    g->addWidget(gldjh, 0, 1);
    g->addWidget(new QLabel(kind.dateCaption + QStringLiteral("：")), 0, 2);
    g->addWidget(dateCg, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 0, 4);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(comUser, 1);
    userRow->addWidget(btnUser);
    g->addLayout(userRow, 0, 5);
    int column = 0;
    for (int i = 0; i < WarehouseCombos().size(); ++i) {
        g->addWidget(new QLabel(kind.warehouses[size_t(i)].caption + QStringLiteral("：")), 1, column++);
        g->addWidget(WarehouseCombos()[i], 1, column++);
    }
    if (!kind.department.column.isEmpty()) {
        comDept = new QComboBox;
        comDept->setObjectName(QStringLiteral("comDept"));
        g->addWidget(new QLabel(kind.department.caption + QStringLiteral("：")), 1, column++);
        g->addWidget(comDept, 1, column++);
        connect(comDept, &QComboBox::activated, this, [this] { DepartmentChosen(); });
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    connect(btnUser, &QPushButton::clicked, this, [this] {
        if (FormClassExists(QStringLiteral("TF_User2")))
            ShowPickerFor(*FormByClass(QStringLiteral("TF_User2")), kind.book->callerKey);
    });
    // The handler button shows only while the handler list has the focus.
    QSizePolicy keepPlace = btnUser->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    btnUser->setSizePolicy(keepPlace);
    btnUser->hide();
    connect(qApp, &QApplication::focusChanged, btnUser,
            [this](QWidget*, QWidget* now) { btnUser->setVisible(now == comUser || now == btnUser); });
    connect(dateCg, &TDateEdit::DateChanged, this, [this] { DateChanged(); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
    return box;
}

QPushButton* TStockDocumentWindow::AddEntryButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    buttonRow->insertWidget(buttonRow->indexOf(btnAdd) + 1, button);
    return button;
}

void TStockDocumentWindow::BuildButtons(QHBoxLayout* row)
{
    buttonRow = row;
    btnAdd = AddButton(row, "btnAdd", QStringLiteral("添加商品(F2)"));
    btnModi = AddButton(row, "btnModi", QStringLiteral("修改"));
    btnDel = AddButton(row, "btnDel", QStringLiteral("删除"));
    btnPrin = AddButton(row, "btnPrin", QStringLiteral("打印"));
    auto* printMenu = new QMenu(btnPrin);
    printMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { PrintOpen(TPrintOutput::PrintWithDialog); });
    printMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    btnPrin->setMenu(printMenu);
    // Created hidden, as the design has it; nothing shows it.
    btnInOut = AddButton(row, "btnInOut", QStringLiteral("导入、导出"));
    btnInOut->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    btnInOut->hide();
    auto* inOut = new QMenu(btnInOut);
    inOut->addAction(kind.importCaption, this, [this] { ImportLines(); });
    inOut->addAction(kind.exportCaption, this, [this] {
        if (EntryLineCount() > 0)
            ExportGridWithDialog(*cxGridView, this);
    });
    btnInOut->setMenu(inOut);
    row->addStretch();
    btnOK = AddButton(row, "btnOK", QStringLiteral("保存(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddGoods(); });
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TStockDocumentWindow::BuildKeys()
{
    Keys().Add(
        Qt::Key_F2, [this] { AddGoods(); }, [this] { return cxPage->currentIndex() == 0; });
    Keys().Add(
        Qt::Key_F2, [this] { pendingTab->Search(); }, [this] { return cxPage->currentIndex() == 1; });
    Keys().Add(
        Qt::Key_F2, [this] { queryTab->Search(); }, [this] { return cxPage->currentIndex() == 2; });
    Keys().Add(
        Qt::Key_F5, [this] { Save(); }, [this] { return btnOK->isEnabled(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

QString TStockDocumentWindow::DocDate() const { return dateCg->Text(); }
QString TStockDocumentWindow::WarehouseKey(int part) const
{
    const QComboBox* combo = WarehouseCombos().value(part);
    return combo ? GetCxComboKey(combo, combo->currentIndex()) : QString();
}

QList<QComboBox*> TStockDocumentWindow::LockedCombos() const
{
    QList<QComboBox*> combos{comCk};
    if (comDept && kind.department.lockedWhileLines)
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
    comDept->setCurrentIndex(-1);
    if (FormClassExists(QStringLiteral("TF_Dept")))
        ShowPickerFor(*FormByClass(QStringLiteral("TF_Dept")), kind.book->callerKey);
}

QList<QComboBox*> TStockDocumentWindow::WarehouseCombos() const
{
    return comCk2 ? QList<QComboBox*>{comCk, comCk2} : QList<QComboBox*>{comCk};
}

QString TStockDocumentWindow::SameWarehouseRefusal() const
{
    return comCk2 && comCk->currentText() == comCk2->currentText() ? kind.sameWarehouseRefusal : QString();
}
TQuery& TStockDocumentWindow::EntryQuery() const { return F_DataModule->Q(kind.book->entryQuery); }
int TStockDocumentWindow::EntryLineCount() const { return EntryQuery().Active() ? EntryQuery().RecordCount() : 0; }

void TStockDocumentWindow::FormActivate()
{
    btnOK->setEnabled(true);
    if (SkipNextActivate == QLatin1String("1")) {
        SkipNextActivate = QStringLiteral("0");
        return;
    }
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    Comm::DocContext = kind.book->word;
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    tnote->clear();
    queryTab->ClearFilters();
    dateCg->SetDateQuietly(QDate::currentDate());
    ShowNumber(GetNewDocNo(kind.book->header, QStringLiteral("gl_djh"), kind.book->prefix));
    const QString handler = comUser->currentText();
    FillUsers(*comUser);
    comUser->setCurrentIndex(handler.isEmpty() || comUser->findText(handler) < 0 ? (comUser->count() ? 0 : -1)
                                                                                  : comUser->findText(handler));
    FillWarehouses();
    if (comDept) {
        FillDepartments(*comDept);
        comDept->setCurrentIndex(comDept->count() > 1 ? 0 : -1);
        comDept->setEnabled(true);
    }
    Comm::CallerKey.clear();
    SkipNextActivate = QStringLiteral("0");
    RzPanel_Tm->setVisible(kind.barcodeEntry);
    PlaceBarcodePanel();
    ApplyRights();
    Comm::ShowColorColumn = IsTrueText(Comm::Param_cs_ys);
    ApplyColumns();
    setButtons();
    if (kind.barcodeEntry)
        RzPanel_Tm->tSptm->setFocus();
}

void TStockDocumentWindow::FillUsers(QComboBox& combo) const
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  %1<>0").arg(kind.book->handlerDuty), QStringLiteral("id"),
                               QStringLiteral("u_sn"));
}

void TStockDocumentWindow::FillWarehouses()
{
    FillWarehouseCombo(*comCk);
    comCk->setCurrentIndex(comCk->findText(GetDefaultWarehouseName()));
    if (comCk->currentIndex() < 0 && comCk->count() > 0)
        comCk->setCurrentIndex(0);
    comCk->setEnabled(true);
    // A further warehouse proposes the next one of the list.
    for (int i = 1; i < WarehouseCombos().size(); ++i) {
        QComboBox* combo = WarehouseCombos()[i];
        FillWarehouseCombo(*combo);
        combo->setCurrentIndex(combo->count() > i ? i : -1);
    }
}

void TStockDocumentWindow::ApplyColumns()
{
    for (const TGridColumn& c : kind.priceColumns)
        SetMoneyColumnFormat(*cxGridView, c.field);
    SetMoneyColumnFormat(*cxGridView, kind.book->amount);
    SetMoneySummaryFormat(*cxGridView, kind.book->amount);
    SetQtyColumnFormat(*cxGridView, kind.book->qty);
    SetQtySummaryFormat(*cxGridView, kind.book->qty);
    ShowPriceColumns(*cxGridView);
    cxGridView->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    if (!kind.book->lineNote.isEmpty())
        cxGridView->SetColumnVisible(kind.book->lineNote, IsNotFalseText(Comm::Param_cs_possk));
    pendingTab->ApplyColumns();
    queryTab->ApplyColumns();
}

void TStockDocumentWindow::ApplyRights()
{
    const TDocumentRights& r = kind.book->rights;
    pendingTab->ApplyRights(HasRight(r.module, r.approve));
    queryTab->ApplyRights(HasRight(r.module, r.withdraw));
}

void TStockDocumentWindow::setShspList() { pendingTab->setShspList(); }

void TStockDocumentWindow::PrintStored(const QString& number, TPrintOutput output)
{
    SkipNextActivate = QStringLiteral("1");
    PrintDocumentNumber(number, output, {}, this);
    SkipNextActivate = QStringLiteral("0");
}

QString TStockDocumentWindow::ChangePendingDate(const QString& number, const QString& date)
{
    const QString moved = ChangePendingStockDate(number, date);
    if (!moved.isEmpty())
        ShowNumber(GetNewDocNo(kind.book->header, QStringLiteral("gl_djh"), kind.book->prefix));
    return moved;
}

void TStockDocumentWindow::HeaderChanged(const QString& number)
{
    pendingTab->Relocate(number);
    ShowNumber(GetNewDocNo(kind.book->header, QStringLiteral("gl_djh"), kind.book->prefix));
}

void TStockDocumentWindow::ShowNumber(const QString& number)
{
    gldjh->setText(number);
    openGridViewData(number);
}

void TStockDocumentWindow::openGridViewData(const QString& number)
{
    OpenQuery(EntryQuery(),
              QStringLiteral("select b.*,a.g_name,a.g_jm,a.gg_name,a.dw_name,a.color_name,a.g_pjjj from jxc_goods a,"
                             "%1 b where a.g_sn=b.g_sn and b.gl_djh=? and b.a_name=? order by b.id")
                  .arg(kind.book->lines),
              {number, Comm::OperatorName});
    EntryQuery().SetUpdateTable(kind.book->lines);
}

void TStockDocumentWindow::setButtons()
{
    if (EntryLineCount() > 0)
        return;
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    for (QComboBox* combo : LockedCombos())
        combo->setEnabled(true);
}

void TStockDocumentWindow::LinesAdded()
{
    btnModi->show();
    btnDel->show();
    btnPrin->setVisible(!IsTrueText(Comm::Param_cs_bcqdy));
    for (QComboBox* combo : LockedCombos())
        combo->setEnabled(false);
}

void TStockDocumentWindow::AddGoods()
{
    if (comCk->count() == 0) {
        ShowMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    if (FormClassExists(kind.pickerForm)) {
        Comm::DocContext = kind.book->word;
        ShowFormModal(kind.pickerForm);
    }
    setButtons();
}

void TStockDocumentWindow::ImportLines()
{
    if (FormClassExists(kind.importForm))
        ShowFormModal(kind.importForm);
    openGridViewData(DocNo());
}

void TStockDocumentWindow::ModifyLine()
{
    if (EntryLineCount() == 0 || !FormClassExists(kind.lineForm))
        return;
    TSlotGuard handOver;
    handOver.Set(Comm::EditMode, kind.LineWord())
        .Set(Comm::DialogValue, EntryQuery().FieldByName(kind.dialogKey).AsString());
    ShowFormModal(kind.lineForm);
}

void TStockDocumentWindow::DeleteLine()
{
    if (EntryLineCount() == 0 || !AskYesNo(kind.deleteLineQuestion))
        return;
    DeleteOwnLine(*kind.book, EntryQuery().FieldByName(QStringLiteral("id")).AsInteger());
    openGridViewData(DocNo());
    setButtons();
}

bool TStockDocumentWindow::SaveChecks()
{
    QString refusal;
    if (EntryLineCount() == 0)
        refusal = kind.noLinesRefusal;
    else if (comUser->currentText().isEmpty())
        refusal = QStringLiteral("请选择经办人！");
    for (int i = 0; refusal.isEmpty() && i < WarehouseCombos().size(); ++i)
        if (WarehouseCombos()[i]->currentText().isEmpty())
            refusal = kind.warehouses[size_t(i)].refusal;
    if (refusal.isEmpty() && comDept && DepartmentKey().isEmpty())
        refusal = kind.department.refusal;
    if (refusal.isEmpty())
        refusal = SameWarehouseRefusal();
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    return AskYesNo(IsNotFalseText(Comm::Param_cs_shdj) ? kind.book->saveQuestionApprove
                                                        : kind.book->saveQuestionPending);
}

void TStockDocumentWindow::Save()
{
    if (!SaveChecks())
        return;
    btnOK->setEnabled(false);
    QApplication::processEvents();
    TStockDraft draft;
    draft.number = DocNo();
    draft.date = DocDate();
    draft.handlerSn = GetCxComboKey(comUser, comUser->currentIndex());
    draft.note = SafeNameText(tnote->text());
    for (int i = 0; i < WarehouseCombos().size(); ++i)
        draft.columns.emplace_back(kind.warehouses[size_t(i)].column, WarehouseKey(i));
    if (comDept)
        draft.columns.emplace_back(kind.department.column, DepartmentKey());
    if (!kind.headerTotal.isEmpty())
        draft.columns.emplace_back(kind.headerTotal, kind.book->amountSign * OwnLinesTotal(*kind.book, DocNo()));
    const int lines = EntryLineCount();
    const QString number = SaveStockDraft(*kind.book, draft);
    gldjh->setText(number);
    if (IsNotFalseText(Comm::Param_cs_shdj)) {
        const QString allowed = CheckApproveAllowed(number, DocDate());
        if (allowed != QLatin1String("ok"))
            ShowMsg(allowed);
        else
            checkDj(number);
    } else {
        WriteLog(kind.book->pendingLogPrefix + number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    }
    FormActivate();
}

bool TStockDocumentWindow::checkDj(const QString& number) { return ApproveStockDocument(*kind.posting, number); }

void TStockDocumentWindow::FillOpenVariables(TReport& report)
{
    const auto set = [&report](const char* name, const QString& value) {
        report.SetVariable(QLatin1String(name), value);
    };
    set("jhDate", DocDate());
    set("uName", comUser->currentText().trimmed());
    for (int i = 0; i < WarehouseCombos().size(); ++i)
        report.SetVariable(kind.warehouses[size_t(i)].variable, WarehouseCombos()[i]->currentText());
    set("Note", tnote->text().trimmed());
    if (comDept)
        report.SetVariable(kind.department.variable, comDept->currentText());
    set("checker", QString());
    set("comName", Comm::CompanyName);
    set("comTele", Comm::CompanyTele);
    set("comLxr", Comm::CompanyContact);
    set("comAddress", Comm::CompanyAddress);
}

void TStockDocumentWindow::PrintOpen(TPrintOutput output)
{
    if (const QString refusal = SameWarehouseRefusal(); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    if (EntryLineCount() == 0)
        return;
    SkipNextActivate = QStringLiteral("1");
    PrintDocumentNumber(DocNo(), output, [this](TReport& report) { FillOpenVariables(report); }, this);
    SkipNextActivate = QStringLiteral("0");
}

void TStockDocumentWindow::DateChanged() { ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate()); }

void TStockDocumentWindow::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
}

void TStockDocumentWindow::DateExited()
{
    DateCloseUp();
    const QString number = DrawDocNo(*kind.book, DocDate());
    MoveOwnLines(*kind.book, DocNo(), number);
    ShowNumber(number);
}

bool TStockDocumentWindow::FormCloseQuery()
{
    if (OwnLineCount(*kind.book, DocNo()) == 0)
        return true;
    return CloseUnsavedDocument([this] { Save(); }, [this] { DiscardOwnLines(*kind.book, DocNo()); });
}

void TStockDocumentWindow::FormClose()
{
    for (const QString& name : {kind.book->entryQuery, QStringLiteral("Q_GoodsPrin")})
        F_DataModule->Q(name).Close();
    pendingTab->CloseQueries();
    queryTab->CloseQueries();
}

void TStockDocumentWindow::PlaceBarcodePanel()
{
    const int top = height() <= 650 ? 388 : cxTab1->height() - 150;
    RzPanel_Tm->move(16, qMax(40, top));
    RzPanel_Tm->raise();
}

void TStockDocumentWindow::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    PlaceBarcodePanel();
}
