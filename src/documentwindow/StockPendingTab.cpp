#include "StockPendingTab.h"
#include "DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "StockDocumentBook.h"
#include "StockQueries.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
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

TQuery& Q(const QString& name) { return F_DataModule->Q(name); }

} // namespace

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

void ShowLineNote(const TStockWindowKind& kind, TDataGrid& grid, const QString& field)
{
    if (kind.lineNotesBySetting && grid.ColumnIndex(field) >= 0)
        grid.SetColumnVisible(field, IsNotFalseText(Comm::Param_cs_possk));
}

TStockPendingTab::TStockPendingTab(const TStockWindowKinds& k, IStockDocumentHost& h) : kinds(k), host(h)
{
    const TStockWindowKind& kind = Shared();
    setObjectName(QStringLiteral("cxTab2"));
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

    auto* split = new QSplitter(Qt::Vertical);
    cxGrid2View = new TDataGrid(List());
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2View->SetColumns(ListColumns());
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
    cxGrid3View->SetColumns(kind.grids.pendingLines.isEmpty() ? StockLineColumns(kind) : kind.grids.pendingLines);
    lc->addWidget(cxGrid3View, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    col->addWidget(split, 1);

    auto* menu = new QMenu(this);
    for (const TPendingMenuItem& item : kind.pendingMenu) {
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
    connect(cxGrid2View, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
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
    connect(btnExit, &QPushButton::clicked, &host.HostWindow(), &QDialog::reject);
}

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

TQuery& TStockPendingTab::List() const { return Q(Shared().queries.pending); }
TQuery& TStockPendingTab::Lines() const { return Q(Shared().queries.pendingLines); }

QString TStockPendingTab::CurrentNumber() const
{
    return List().Active() && !List().IsEmpty() ? List().FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TStockPendingTab::ApplyRights(bool approve)
{
    btnCheckAll->setEnabled(approve);
    if (miCheck)
        miCheck->setEnabled(approve);
    btnPrint->setEnabled(Comm::ShowCostPrice);
}

void TStockPendingTab::ApplyColumns()
{
    for (TDataGrid* g : {cxGrid2View, cxGrid3View})
        FormatStockColumns(Shared(), *g);
    host.ShowPriceColumns(*cxGrid3View);
    ShowHeaderTotal(Shared(), *cxGrid2View, host.AmountsShown());
    cxGrid3View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    ShowLineNote(Shared(), *cxGrid3View, QStringLiteral("dnote"));
}

void TStockPendingTab::CloseQueries()
{
    List().Close();
    Lines().Close();
}

void TStockPendingTab::Enter()
{
    tchkKey->clear();
    Search();
}

void TStockPendingTab::Search()
{
    OpenPendingStockDocuments(kinds, List(), SafeSqlText(tchkKey->text().trimmed()));
    setShspList();
    if (isVisible())
        cxGrid2View->setFocus();
}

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

void TStockPendingTab::Relocate(const QString& number)
{
    Search();
    if (!number.isEmpty())
        List().Locate(QStringLiteral("gl_djh"), {number});
    setShspList();
}

void TStockPendingTab::ViewDocument()
{
    if (!CurrentNumber().isEmpty())
        host.PrintStored(CurrentNumber(), TPrintOutput::Preview);
}

void TStockPendingTab::PrintList()
{
    if (CurrentNumber().isEmpty())
        return;
    TListPrint job;
    job.templateFile = Shared().book->reportStem + QStringLiteral("dsh.fr3");
    job.parent = &host.HostWindow();
    PrintDocumentList(*cxGrid2View, job);
}

void TStockPendingTab::ExportList()
{
    if (!CurrentNumber().isEmpty())
        ExportGridWithDialog(*cxGrid2View, &host.HostWindow());
}

QString TStockPendingTab::ApproveListed(const QString& number, const QString& date)
{
    if (QString refusal = host.PendingApprovalRefusal(number, date); !refusal.isEmpty())
        return refusal;
    const QString allowed = CheckApproveAllowed(number, date);
    if (allowed != QLatin1String("ok"))
        ShowMsg(allowed);
    else
        host.checkDj(number);
    return {};
}

void TStockPendingTab::ApproveAll()
{
    if (CurrentNumber().isEmpty()
        || !AskYesNo(Shared().approveAllQuestion))
        return;
    std::vector<std::pair<QString, QString>> listed;
    for (List().First(); !List().Eof(); List().Next())
        listed.emplace_back(List().FieldByName(QStringLiteral("gl_djh")).AsString(),
                            List().FieldByName(QStringLiteral("rq")).AsString());
    QString refused;
    for (const auto& [number, date] : listed)
        refused += ApproveListed(number, date);
    Search();
    if (!refused.isEmpty())
        ShowMsg(refused);
}

void TStockPendingTab::ApproveOne()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(QStringLiteral("您确定要审核当前选中的单据吗！")))
        return;
    const QString refused = ApproveListed(CurrentNumber(), List().FieldByName(QStringLiteral("rq")).AsString());
    Search();
    if (!refused.isEmpty())
        ShowMsg(refused);
}

void TStockPendingTab::DeleteDocument()
{
    if (CurrentNumber().isEmpty() || !AskYesNo(QStringLiteral("您确定要删除“待审核”单据吗！")))
        return;
    DeletePending(*CurrentKind().book, CurrentNumber());
    Search();
}

void TStockPendingTab::ChangeDate()
{
    const QString old = CurrentNumber();
    if (old.isEmpty())
        return;
    if (!CurrentKind().headerChangeForm.isEmpty()) {
        if (FormClassExists(CurrentKind().headerChangeForm)) {
            const TSlotGuard docKind(Comm::DocKind, CurrentKind().book->word);
            ShowFormModal(CurrentKind().headerChangeForm);
        }
        return;
    }
    const QString moved = host.ChangePendingDate(old, List().FieldByName(QStringLiteral("rq")).AsString());
    if (!moved.isEmpty())
        Relocate(moved);
}

void TStockPendingTab::AddLines()
{
    const QString number = CurrentNumber();
    if (number.isEmpty() || !FormClassExists(Shared().pickerForm))
        return;
    {
        const TSlotGuard context(Comm::DocContext, Shared().pendingContext);
        ShowFormModal(Shared().pickerForm);
    }
    Comm::DocContext = Shared().book->word;
    UpdatePendingTotal(*CurrentKind().book, CurrentKind().headerTotal, number);
    host.PendingLinesChanged(number);
    Relocate(number);
}

void TStockPendingTab::ModifyLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !FormClassExists(Shared().lineForm))
        return;
    const qint64 id = Lines().FieldByName(QStringLiteral("id")).AsInteger();
    {
        TSlotGuard handOver;
        handOver.Set(Comm::EditMode, Shared().pendingLineMode)
            .Set(Comm::DocContext, Shared().pendingContext)
            .Set(Comm::DialogValue, Lines().FieldByName(CurrentKind().dialogKey).AsString());
        ShowFormModal(Shared().lineForm);
    }
    Comm::DocContext = Shared().book->word;
    const QString number = CurrentNumber();
    UpdatePendingTotal(*CurrentKind().book, CurrentKind().headerTotal, number);
    host.PendingLinesChanged(number);
    Relocate(number);
    // Approved meanwhile, the document has left the list.
    if (Lines().Active())
        Lines().Locate(QStringLiteral("id"), {id});
}

void TStockPendingTab::DeleteLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    const QString number = CurrentNumber();
    if (DeletePendingLine(*CurrentKind().book, Lines().FieldByName(QStringLiteral("id")).AsInteger(), number)) {
        Search();
        return;
    }
    UpdatePendingTotal(*CurrentKind().book, CurrentKind().headerTotal, number);
    host.PendingLinesChanged(number);
    Relocate(number);
}
