#include "BilledDocumentWindow.h"
#include "BilledDocumentBook.h"
#include "BilledPendingTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentWindow.h"
#include "HeaderFields.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Seat.h"
#include "datalayer/SqlFunctions.h"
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

TBilledDocumentWindow::TBilledDocumentWindow(const TBilledWindowKind& k, QWidget* parent) : TForm(parent), kind(k)
{
    setObjectName(kind.name);
    setWindowTitle(kind.caption);
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
    CreateHeaderFields(gldjh, dateCg, comDept, comUser, tnote);
    title = new QLabel(kind.title);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    connect(dateCg, &TDateEdit::DateChanged, this,
            [this] { ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate()); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] {
        if (DateConfirmState == QLatin1String("1"))
            dateCg->SetDateQuietly(QDate::currentDate());
        DateConfirmState = QStringLiteral("0");
    });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
    Keys().Add(Qt::Key_F5, [this] { Save(); });
}

QHBoxLayout& TBilledDocumentWindow::BuildEntryTab(QWidget* header, const QList<TGridColumn>& moreColumns)
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(header);
    cxGridView = new TDataGrid(Entry());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(QList<TGridColumn>{CountColumn(QStringLiteral("g_sn"), QStringLiteral("产品编号"), 100),
                                              Column(QStringLiteral("g_name"), QStringLiteral("产品名称"), 180),
                                              Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                                              Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                                              SumColumn(QStringLiteral("jg_sl"), kind.quantityCaption, kind.quantityWidth),
                                              SumColumn(QStringLiteral("jg_cb"), QStringLiteral("生产成本"), 80),
                                              SumColumn(QStringLiteral("jg_zcb"), QStringLiteral("产品总成本"), 90)}
                           + moreColumns);
    cxGridView->SetAutoWidth(true);
    col->addWidget(cxGridView, 1);
    auto* row = new QHBoxLayout;
    btnAddOld = AddButton(row, "btnAddOld", kind.addCaption);
    col->addLayout(row);
    connect(btnAddOld, &QPushButton::clicked, this, [this] { AddProducts(); });
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    return *row;
}

void TBilledDocumentWindow::AddTabs(QHBoxLayout& buttons, TBilledPendingTab& tab)
{
    btnModi = AddButton(&buttons, "btnModi", QStringLiteral("修改"));
    btnDel = AddButton(&buttons, "btnDel", QStringLiteral("删除"));
    btnPrin = AddButton(&buttons, "btnPrin", QStringLiteral("打印"));
    auto* menu = new QMenu(btnPrin);
    menu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { PrintOpen(TPrintOutput::Print); })
        ->setObjectName(QStringLiteral("btnPrin_W"));
    menu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Preview); })
        ->setObjectName(QStringLiteral("btnPrin_X"));
    btnPrin->setMenu(menu);
    buttons.addStretch();
    btnOK = AddButton(&buttons, "btnOK", QStringLiteral("保存(F5)"));
    btnCancel = AddButton(&buttons, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(btnModi, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    pending = &tab;
    cxPage->addTab(cxTab1, kind.entryCaption);
    cxPage->addTab(pending, kind.pendingCaption);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            pending->Enter();
    });
}

TQuery& TBilledDocumentWindow::Entry() const { return F_DataModule->Q(kind.entryQuery); }

QString TBilledDocumentWindow::DocDate() const { return dateCg->Text(); }

QString TBilledDocumentWindow::Key(const QComboBox* combo) { return GetCxComboKey(combo, combo->currentIndex()); }

void TBilledDocumentWindow::StartDocument()
{
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    dateCg->SetDateQuietly(QDate::currentDate());
    tnote->clear();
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
    OpenQuery(Entry(),
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name from %1 a join jxc_goods b on "
                             "a.g_sn=b.g_sn where a.gl_djh=? and %2 order by a.id")
                  .arg(Book().products, OwnRow(QStringLiteral("a"))),
              {djh, Comm::OperatorName});
}

bool TBilledDocumentWindow::ShowLineButtons()
{
    const bool lines = Entry().Active() && !Entry().IsEmpty();
    btnModi->setVisible(lines);
    btnDel->setVisible(lines);
    btnPrin->setVisible(lines && !IsTrueText(Comm::Param_cs_bcqdy));
    return lines;
}

void TBilledDocumentWindow::setButtons() { ShowLineButtons(); }

void TBilledDocumentWindow::TakeBasket()
{
    gldjh->setText(MoveBasketIntoDraft(Book(), DocNo(), DocDate()));
    openGridViewData(DocNo());
    setButtons();
}

void TBilledDocumentWindow::AddProducts()
{
    if (!FormClassExists(kind.pickerForm))
        return;
    {
        const TSlotGuard context(Comm::DocContext, kind.word);
        ShowFormModal(kind.pickerForm);
    }
    openGridViewData(DocNo());
    setButtons();
}

void TBilledDocumentWindow::ModifyLine()
{
    if (Entry().IsEmpty() || !FormClassExists(kind.lineForm))
        return;
    const qint64 id = Entry().FieldByName(QStringLiteral("id")).AsInteger();
    {
        const TSlotGuard mode(Comm::EditMode, kind.word);
        const TSlotGuard value(Comm::DialogValue, Entry().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(kind.lineForm);
    }
    openGridViewData(DocNo());
    Entry().Locate(QStringLiteral("id"), {id});
}

void TBilledDocumentWindow::DeleteLine()
{
    if (Entry().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的产品吗！")))
        return;
    DeleteOwnProduct(Book(), Entry().FieldByName(QStringLiteral("id")).AsInteger(), DocNo());
    openGridViewData(DocNo());
    setButtons();
}

void TBilledDocumentWindow::DateExited()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
    // The operator's products and materials follow the number of the date.
    gldjh->setText(RedateBilledDraft(Book(), DocNo(), DocDate()));
    openGridViewData(DocNo());
}

void TBilledDocumentWindow::PrintOpen(TPrintOutput output)
{
    // A print the window disabled (a right the operator lacks) stays shut.
    if (Entry().IsEmpty() || !btnPrin->isEnabled())
        return;
    PrintDocumentNumber(
        DocNo(), output,
        [this](TReport& report) {
            TOpenVariables values{{"comName", Comm::CompanyName},
                                  {"comTele", Comm::CompanyTele},
                                  {"comLxr", Comm::CompanyContact},
                                  {"comAddress", Comm::CompanyAddress}};
            for (auto& value : OpenVariables())
                values.push_back(std::move(value));
            for (const auto& [name, value] : values)
                report.SetVariable(QLatin1String(name), value);
        },
        this);
}

bool TBilledDocumentWindow::FormCloseQuery()
{
    if (Entry().IsEmpty())
        return true;
    switch (AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"))) {
    case TAnswer::Yes:
        // A refused or declined save keeps the window and its lines.
        return Save();
    case TAnswer::No:
        DiscardOwnBilled(Book(), DocNo());
        return true;
    default:
        return false;
    }
}

void TBilledDocumentWindow::FormClose()
{
    Entry().Close();
    pending->CloseQueries();
}
