#include "DocumentPendingTab.h"
#include "DocumentBook.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentQueries.h"
#include "DocumentWindow.h"
#include "PartyPanel.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Rights.h"
#include "datalayer/Withdrawal.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QList<TGridColumn> ListColumns(const TDocumentKind& k)
{
    QList<TGridColumn> columns{CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                               Column(k.date, QStringLiteral("开单日期"), 85),
                               SumColumn(k.due, k.ListDueCaption()),
                               SumColumn(k.paid, k.ListPaidCaption())};
    if (!k.discount.isEmpty())
        columns << SumColumn(QStringLiteral("yhje"), QStringLiteral("优惠金额"));
    return columns << SumColumn(QStringLiteral("wfje"), QStringLiteral("未付金额"))
                   << Column(k.party->name,
                             k.pendingPartyCaption.isEmpty() ? k.party->caption + QStringLiteral("名称") : k.pendingPartyCaption,
                             140)
                   << Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80)
                   << Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60)
                   << Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)
                   << Column(k.note, QStringLiteral("备注"), 120);
}

QList<TGridColumn> LineColumns(const TDocumentKind& k)
{
    return {CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
            Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(k.price, QStringLiteral("单价"), 70),
            SumColumn(k.qty, QStringLiteral("数量"), 70),
            SumColumn(k.amount, QStringLiteral("总金额"), 80),
            Column(k.lineNote, QStringLiteral("备注"), 120),
            Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)};
}

} // namespace

TDocumentPendingTab::TDocumentPendingTab(TDocumentWindow& w) : window(w), kind(w.Kind())
{
    setObjectName(QStringLiteral("cxTab2"));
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
    auto* split = new QSplitter(Qt::Vertical);
    cxGrid2View = new TDataGrid(List());
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2View->SetColumns(ListColumns(kind));
    split->addWidget(cxGrid2View);
    auto* lower = new QWidget;
    auto* lowerCol = new QVBoxLayout(lower);
    lowerCol->setContentsMargins(0, 0, 0, 0);
    auto* lineBar = new QHBoxLayout;
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    lineBar->addWidget(ghsname);
    lineBar->addStretch();
    btnAddLine = AddButton(lineBar, "btnAddLine", QStringLiteral("新增商品"));
    btnModiLine = AddButton(lineBar, "btnModiLine", QStringLiteral("修改商品"));
    btnDelLine = AddButton(lineBar, "btnDelLine", QStringLiteral("删除商品"));
    lowerCol->addLayout(lineBar);
    cxGrid3View = new TDataGrid(Lines());
    cxGrid3View->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3View->SetColumns(LineColumns(kind));
    lowerCol->addWidget(cxGrid3View, 1);
    auto* note = new QLabel(!kind.pendingNote.isEmpty()
                                ? kind.pendingNote
                                : QStringLiteral("说明：“待审核”的") + kind.title.left(2)
                                      + QStringLiteral("单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                                       "“已审核”状态的单据不允许再修改，“待审核”的允许修改。"));
    note->setWordWrap(true);
    lowerCol->addWidget(note);
    split->addWidget(lower);
    split->setSizes({400, 245});
    col->addWidget(split, 1);
    BuildMenus();

    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportList(); });
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { ApproveAll(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteDocument(); });
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
    connect(btnLxdy, &QPushButton::clicked, this, [this] { window.PrintContinuously(List(), QStringLiteral("gl_djh")); });
    connect(btnAddLine, &QPushButton::clicked, this, [this] { AddLines(window.Picker()); });
    btnZpAdd2 = AddButton(lineBar, "btnZpAdd2", QStringLiteral("添加赠品"));
    btnZpAdd2->setVisible(kind.Sells());
    connect(btnZpAdd2, &QPushButton::clicked, this, [this] {
        if (QDialog* gifts = window.GiftPicker())
            AddLines(*gifts);
    });
    connect(btnModiLine, &QPushButton::clicked, this, [this] { ModifyLine(); });
    connect(btnDelLine, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(cxGrid2View, &TDataGrid::CurrentRowChanged, this, [this] { setShspList(); });
    connect(cxGrid2View, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    connect(cxGrid3View, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
    connect(tchkKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(tGhsName, &QLineEdit::returnPressed, this, [this] { Search(); });
    btn_Date->setEnabled(FormClassExists(kind.headerForm));
    connect(btn_Date, &QPushButton::clicked, this, [this] { ChangeHeader(); });
}

void TDocumentPendingTab::BuildMenus()
{
    auto* menu = new QMenu(this);
    menu->addAction(kind.viewMenuCaption, this, [this] { ViewDocument(); });
    miCheck = menu->addAction(kind.approveMenuCaption, this, [this] { ApproveOne(); });
    miDelete = menu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { DeleteDocument(); });
    miPrint = menu->addAction(QStringLiteral("打印(&Z)"), this, [this] { PrintList(); });
    menu->addAction(QStringLiteral("导出Excel表(&E)"), this, [this] { ExportList(); });
    connect(cxGrid2View, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    auto* lines = new QMenu(this);
    QAction* add = lines->addAction(QStringLiteral("增加商品(&X)"), this, [this] { AddLines(window.Picker()); });
    QAction* modi = lines->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { ModifyLine(); });
    QAction* del = lines->addAction(QStringLiteral("删除商品 (&Z)"), this, [this] { DeleteLine(); });
    connect(lines, &QMenu::aboutToShow, this, [this, add, modi, del] {
        add->setEnabled(btnAddLine->isEnabled());
        modi->setEnabled(btnModiLine->isEnabled());
        del->setEnabled(btnDelLine->isEnabled());
    });
    connect(cxGrid3View, &TDataGrid::ContextMenuRequested, lines, [lines](const QPoint& at) { lines->popup(at); });
}

TQuery& TDocumentPendingTab::List() const { return F_DataModule->Q(QStringLiteral("Q_Shdj")); }
TQuery& TDocumentPendingTab::Lines() const { return F_DataModule->Q(QStringLiteral("Q_Shsp")); }

QString TDocumentPendingTab::CurrentNumber() const
{
    return List().Active() && !List().IsEmpty() ? List().FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TDocumentPendingTab::ApplyRights(bool approve, bool deletePending)
{
    btnCheckAll->setEnabled(approve);
    miCheck->setEnabled(approve);
    btnDelete->setEnabled(deletePending);
    miDelete->setEnabled(deletePending);
}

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

void TDocumentPendingTab::CloseQueries()
{
    List().Close();
    Lines().Close();
}

void TDocumentPendingTab::Enter()
{
    window.RzPanel_Ghs2->hide();
    tchkKey->clear();
    tGhsName->clear();
    Search();
}

void TDocumentPendingTab::Search()
{
    OpenPendingList(kind, List(), PartyKey(kind, tGhsName->text()), tchkKey->text());
    setShspList();
    if (window.cxPage->currentWidget() == this)
        cxGrid2View->setFocus();
}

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

void TDocumentPendingTab::EnableLineButtons()
{
    const bool rows = List().Active() && !List().IsEmpty();
    const bool lines = rows && Lines().Active() && !Lines().IsEmpty();
    btnAddLine->setEnabled(rows && kind.rights.Has(kind.rights.addPendingLines));
    btnZpAdd2->setEnabled(rows && kind.rights.Has(kind.rights.addPendingGifts));
    btnModiLine->setEnabled(lines);
    btnDelLine->setEnabled(lines);
}

void TDocumentPendingTab::UpdateAmounts()
{
    const QString number = CurrentNumber();
    if (number.isEmpty())
        return;
    UpdatePendingAmounts(kind, number, *kind.paidFollowsDue);
    List().Requery();
    List().Locate(QStringLiteral("gl_djh"), {number});
}

void TDocumentPendingTab::ViewDocument()
{
    if (!CurrentNumber().isEmpty())
        window.PrintStored(CurrentNumber(), TPrintOutput::Preview);
}

void TDocumentPendingTab::PrintList()
{
    if (CurrentNumber().isEmpty() || !*kind.showPrices)
        return;
    TListPrint job;
    job.templateFile = kind.reportStem + QStringLiteral("dsh.fr3");
    job.parent = &window;
    PrintDocumentList(*cxGrid2View, job);
}

void TDocumentPendingTab::ExportList()
{
    if (!CurrentNumber().isEmpty())
        ExportGridWithDialog(*cxGrid2View, &window);
}

void TDocumentPendingTab::ApproveAll()
{
    if (CurrentNumber().isEmpty()
        || !AskYesNo(
            QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）")))
        return;
    std::vector<std::pair<QString, QString>> docs;
    for (int row = 0; row < List().RecordCount(); ++row)
        docs.emplace_back(List().CellText(row, List().FieldIndex(QStringLiteral("gl_djh"))),
                          List().CellText(row, List().FieldIndex(kind.date)));
    for (const auto& [number, date] : docs) {
        const QString allowed = CheckApproveAllowed(number, date);
        if (allowed != QLatin1String("ok"))
            ShowMsg(allowed);
        else
            window.checkDj(number);
    }
    Search();
}

void TDocumentPendingTab::ApproveOne()
{
    if (CurrentNumber().isEmpty())
        return;
    ShowFormModal(window.CheckDialog());
    Search();
}

void TDocumentPendingTab::DeleteDocument()
{
    if (!CurrentNumber().isEmpty() && AskYesNo(QStringLiteral("您确定要删除“待审核”单据吗！")))
        DeletePending(kind, CurrentNumber());
    Search();
}

void TDocumentPendingTab::AddLines(QDialog& picker)
{
    if (CurrentNumber().isEmpty())
        return;
    {
        const TSlotGuard context(Comm::DocContext, kind.PendingWord());
        ShowFormModal(picker);
    }
    Comm::DocContext = kind.word;
    setShspList();
}

void TDocumentPendingTab::ModifyLine()
{
    if (!Lines().Active() || Lines().IsEmpty())
        return;
    const qint64 id = Lines().FieldByName(QStringLiteral("id")).AsInteger();
    {
        TSlotGuard handOver;
        handOver.Set(Comm::EditMode, kind.word + QStringLiteral("_modish"))
            .Set(Comm::DocContext, kind.PendingWord())
            .Set(Comm::DialogValue, Lines().FieldByName(QStringLiteral("g_sn")).AsString());
        ShowFormModal(window.LineDialogFor(Lines()));
    }
    Comm::DocContext = kind.word;
    if (Lines().Active()) // a document approved meanwhile has left the list
        Lines().Locate(QStringLiteral("id"), {id});
}

void TDocumentPendingTab::DeleteLine()
{
    if (!Lines().Active() || Lines().IsEmpty() || !AskYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    const QString number = CurrentNumber();
    if (DeletePendingLine(kind, Lines().FieldByName(QStringLiteral("id")).AsInteger(), number)) {
        Search();
        return;
    }
    Lines().Requery();
    UpdateAmounts();
    EnableLineButtons();
}

void TDocumentPendingTab::ChangeHeader()
{
    if (CurrentNumber().isEmpty() || !FormClassExists(kind.headerForm))
        return;
    const TSlotGuard docKind(Comm::DocKind, kind.word);
    ShowFormModal(kind.headerForm);
}
