#include "DocumentQueryTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentWindow.h"
#include "PartyPanel.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Rights.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

QList<TGridColumn> LedgerColumns(bool withGoods, const TDocumentKind& k)
{
    QList<TGridColumn> c{CountColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120),
                         Column(QStringLiteral("gl_kdrq"), QStringLiteral("开单日期"), 85)};
    if (withGoods)
        c << Column(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90)
          << Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    c << Column(QStringLiteral("gl_dj"), QStringLiteral("单价"))
      << SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70)
      << SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80)
      << Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50)
      << Column(QStringLiteral("gg_name"), QStringLiteral("规格型号"))
      << Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60)
      << Column(QStringLiteral("ghs_name"), k.party->caption + QStringLiteral("名称"), 140)
      << Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称"))
      << Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60)
      << Column(QStringLiteral("gl_checker"), QStringLiteral("审核人"), 60)
      << Column(QStringLiteral("gl_chkrq"), QStringLiteral("审核日期"), 85)
      << Column(QStringLiteral("t_ph"), QStringLiteral("备注"), 120);
    return c;
}

// The columns of the fields named, in the order named; none named: all, as they stand.
QList<TGridColumn> Ordered(const QList<TGridColumn>& columns, const QStringList& fields)
{
    if (fields.isEmpty())
        return columns;
    QList<TGridColumn> out;
    for (const QString& f : fields)
        for (const TGridColumn& c : columns)
            if (c.field == f)
                out << c;
    return out;
}

} // namespace

TDocumentQueryTab::TDocumentQueryTab(TDocumentWindow& w) : window(w), kind(w.Kind())
{
    setObjectName(QStringLiteral("cxTab3"));
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tdate1 = new QDateEdit;
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new QDateEdit;
    tdate2->setObjectName(QStringLiteral("tdate2"));
    for (QDateEdit* d : {tdate1, tdate2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    btnMenu = new QPushButton(QStringLiteral("▼"));
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setFixedWidth(34);
    tGhsname3 = new QLineEdit;
    tGhsname3->setObjectName(QStringLiteral("tGhsname3"));
    GuardText(tGhsname3);
    tGhsname3->setMinimumWidth(150);
    bar->addWidget(new QLabel(kind.queryDateCaption));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至")));
    bar->addWidget(tdate2);
    bar->addWidget(btnMenu);
    tGhsname3->setToolTip(kind.queryKeyHint);
    bar->addWidget(new QLabel(kind.PartyKeyCaption(kind.queryKeyCaption)));
    bar->addWidget(tGhsname3);
    AttachFinder(
        bar, tGhsname3, "btnGhs3", [this] { return window.RzPanel_Ghs2; }, [this] { Search(); });
    btnQuery = AddButton(bar, "btnQuery", QStringLiteral("查询(F2)"));
    rDjb = new QRadioButton(QStringLiteral("单据表"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rMxb = new QRadioButton(QStringLiteral("明细表"));
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rDjb->setChecked(true);
    bar->addStretch();
    col->addLayout(bar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rDjb);
    buttons->addWidget(rHzb);
    buttons->addWidget(rMxb);
    btnView = AddButton(buttons, "btnView", QStringLiteral("查看单据"));
    btnPrint = AddButton(buttons, "btnPrint", QStringLiteral("打印"));
    btnExcel = AddButton(buttons, "btnExcel", QStringLiteral("导出"));
    btnWithdraw = AddButton(buttons, "btnWithdraw", QStringLiteral("取消审核"));
    btnReturn = AddButton(buttons, "btnReturn", QStringLiteral("整单退货"));
    btnLxdy3 = AddButton(buttons, "btn_Lxdy3", QStringLiteral("连续打印"));
    btnLxdy3->setVisible(kind.continuousPrinting);
    btnExit = AddButton(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    col->addLayout(buttons);
    views = new QStackedWidget;
    views->addWidget(BuildDocumentsPanel());
    views->addWidget(BuildSummaryPanel());
    views->addWidget(BuildDetailPanel());
    col->addWidget(views, 1);
    BuildDateMenu();

    connect(btnQuery, &QPushButton::clicked, this, [this] { Search(); });
    connect(tGhsname3, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(rDjb, &QRadioButton::clicked, this, [this] { ShowView(TQueryView::Documents); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { ShowView(TQueryView::Summary); });
    connect(rMxb, &QRadioButton::clicked, this, [this] { ShowView(TQueryView::Detail); });
    connect(btnView, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintView(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { ExportView(); });
    connect(btnWithdraw, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { WholeReturn(); });
    connect(btnLxdy3, &QPushButton::clicked, this, [this] { PrintAll(); });
    connect(btnExit, &QPushButton::clicked, &window, &QDialog::reject);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("查看单据(&Y)"), this, [this] { ViewDocument(); });
    QAction* withdraw = menu->addAction(QStringLiteral("取消审核(&Z)"), this, [this] { Withdraw(); });
    connect(menu, &QMenu::aboutToShow, this, [this, withdraw] { withdraw->setEnabled(btnWithdraw->isEnabled()); });
    for (TDataGrid* g : Grids()) {
        connect(g, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
        connect(g, &TDataGrid::ContextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
    }
    connect(cxGrid1View, &TDataGrid::CurrentRowChanged, this, [this] { setDjDetailList(); });
    connect(cxGrid21View, &TDataGrid::CurrentRowChanged, this, [this] { setGoodsList(); });
}

QWidget* TDocumentQueryTab::BuildDocumentsPanel()
{
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("RzPanel_Djb"));
    cxGrid1View = new TDataGrid(Q("Q_GhsDJ"));
    cxGrid1View->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1View->SetColumns(Ordered({Column(kind.party->name, kind.party->caption + QStringLiteral("名称"), 140),
                                     Column(QStringLiteral("rq"), kind.documentDateCaption, 85),
                                     CountColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 120, kind.documentCountCaption),
                                     SumColumn(QStringLiteral("yfje"), kind.ListDueCaption(), 80),
                                     SumColumn(QStringLiteral("sfje"), kind.ListPaidCaption(), 80),
                                     SumColumn(QStringLiteral("wfje"), QStringLiteral("欠款金额"), 80),
                                     SumColumn(QStringLiteral("yhje"), QStringLiteral("优惠金额"), 80),
                                     Column(QStringLiteral("ck_name"), QStringLiteral("仓库名称")),
                                     Column(QStringLiteral("u_name"), QStringLiteral("经办人"), 60),
                                     Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60),
                                     Column(QStringLiteral("dnote"), QStringLiteral("备注"), 120),
                                     Column(kind.checker, QStringLiteral("审核人"), 60),
                                     Column(kind.checkDate, QStringLiteral("审核日期"), 85)},
                                    kind.documentColumns));
    split->addWidget(cxGrid1View);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    c->addWidget(Label6);
    cxGrid11View = new TDataGrid(Q("Q_GoodsList"));
    cxGrid11View->setObjectName(QStringLiteral("cxGrid11"));
    cxGrid11View->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
                              Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
                              Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                              Column(QStringLiteral("gl_dj"), QStringLiteral("单价")),
                              SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70),
                              SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80),
                              Column(QStringLiteral("gg_name"), QStringLiteral("产品规格")),
                              Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                              Column(QStringLiteral("t_ph"), QStringLiteral("备注"), 120),
                              Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)});
    c->addWidget(cxGrid11View, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

QWidget* TDocumentQueryTab::BuildSummaryPanel()
{
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("RzPanel_Hzb"));
    cxGrid21View = new TDataGrid(Q("Q_GoodsHZ"));
    cxGrid21View->setObjectName(QStringLiteral("cxGrid21"));
    cxGrid21View->SetColumns({CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90, kind.summaryCountCaption),
                              Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
                              Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                              SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70),
                              SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80),
                              SumColumn(QStringLiteral("g_kc"), QStringLiteral("库存数量"), 70),
                              Column(QStringLiteral("gg_name"), QStringLiteral("规格型号")),
                              Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
                              Column(QStringLiteral("g_bz"), QStringLiteral("备注"), 120)});
    split->addWidget(cxGrid21View);
    auto* lower = new QWidget;
    auto* c = new QVBoxLayout(lower);
    c->setContentsMargins(0, 0, 0, 0);
    gname = new QLabel;
    gname->setObjectName(QStringLiteral("gname"));
    c->addWidget(gname);
    cxGrid22View = new TDataGrid(Q("Q_GoodsList"));
    cxGrid22View->setObjectName(QStringLiteral("cxGrid22"));
    cxGrid22View->SetColumns(LedgerColumns(false, kind));
    c->addWidget(cxGrid22View, 1);
    split->addWidget(lower);
    split->setSizes({400, 245});
    return split;
}

QWidget* TDocumentQueryTab::BuildDetailPanel()
{
    cxGrid35View = new TDataGrid(Q("Q_GoodsList"));
    cxGrid35View->setObjectName(QStringLiteral("cxGrid35"));
    cxGrid35View->SetColumns(LedgerColumns(true, kind));
    return cxGrid35View;
}

void TDocumentQueryTab::BuildDateMenu()
{
    auto* menu = new QMenu(this);
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate lastMonth = monthStart.addMonths(-1);
    const std::vector<std::tuple<QString, QDate, QDate>> ranges{
        {QStringLiteral("今天(&T)"), today, today},
        {QStringLiteral("昨天(&U)"), today.addDays(-1), today.addDays(-1)},
        {QStringLiteral("前天(&V)"), today.addDays(-2), today.addDays(-2)},
        {QStringLiteral("最近七天(&W)"), today.addDays(-7), today},
        {QStringLiteral("最近一月(&X)"), lastMonth, today},
        {QStringLiteral("本月(&Y)"), monthStart, today},
        {QStringLiteral("上月(&Z)"), lastMonth, monthStart.addDays(-1)},
        {QStringLiteral("所有时间(&A)"), QDate(2000, 1, 1), QDate(9999, 12, 31)}};
    for (const auto& [text, from, to] : ranges)
        menu->addAction(text, this, [this, from, to] { SetRange(from, to); });
    connect(btnMenu, &QPushButton::clicked, this,
            [this, menu] { menu->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height()))); });
    menu->setObjectName(QStringLiteral("dateMenu"));
}

void TDocumentQueryTab::SetRange(const QDate& from, const QDate& to)
{
    tdate1->setMaximumDate(QDate(9999, 12, 31));
    tdate2->setMaximumDate(QDate(9999, 12, 31));
    tdate1->setDate(from);
    tdate2->setDate(to);
    Search();
}

QList<TDataGrid*> TDocumentQueryTab::Grids() const
{
    return {cxGrid1View, cxGrid11View, cxGrid21View, cxGrid22View, cxGrid35View};
}

void TDocumentQueryTab::ResetDates()
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    tdate1->setDate(kind.returnHabits ? monthStart.addMonths(-1) : monthStart);
    tdate2->setDate(today);
}

void TDocumentQueryTab::ApplyRights(bool withdraw, bool wholeReturn)
{
    btnWithdraw->setEnabled(withdraw);
    btnReturn->setEnabled(wholeReturn);
}

void TDocumentQueryTab::ApplyFormats()
{
    const bool cost = *kind.showPrices;
    for (const QString& f :
         {QStringLiteral("yfje"), QStringLiteral("sfje"), QStringLiteral("wfje"), QStringLiteral("yhje")}) {
        if (cxGrid1View->ColumnIndex(f) < 0)
            continue;
        SetMoneyColumnFormat(*cxGrid1View, f);
        // Kinds without a discount (the returns) have nothing to show under 优惠金额.
        cxGrid1View->SetColumnVisible(f, cost && (f != QLatin1String("yhje") || !kind.discount.isEmpty()));
    }
    for (TDataGrid* g : {cxGrid11View, cxGrid22View, cxGrid35View, cxGrid21View}) {
        for (const QString& f : {QStringLiteral("gl_dj"), QStringLiteral("gl_zje"), QStringLiteral("zje")}) {
            if (g->ColumnIndex(f) < 0)
                continue;
            SetMoneyColumnFormat(*g, f);
            g->SetColumnVisible(f, cost);
        }
        for (const QString& f : {QStringLiteral("gl_sl"), QStringLiteral("sl"), QStringLiteral("g_kc")}) {
            if (g->ColumnIndex(f) < 0)
                continue;
            SetQtyColumnFormat(*g, f);
        }
        if (g->ColumnIndex(QStringLiteral("t_ph")) >= 0)
            g->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
    }
    cxGrid35View->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    btnPrint->setEnabled(cost);
}

void TDocumentQueryTab::CloseQueries()
{
    for (const char* name : {"Q_GhsDJ", "Q_GoodsHZ", "Q_GoodsList"})
        Q(name).Close();
}

void TDocumentQueryTab::Enter()
{
    window.RzPanel_Ghs2->hide();
    tGhsname3->clear();
    rDjb->setChecked(true);
    ShowView(TQueryView::Documents);
}

void TDocumentQueryTab::ShowView(TQueryView v)
{
    view = v;
    views->setCurrentIndex(int(v));
    rDjb->setChecked(v == TQueryView::Documents);
    rHzb->setChecked(v == TQueryView::Summary);
    rMxb->setChecked(v == TQueryView::Detail);
    Search();
}

TQueryRange TDocumentQueryTab::Range() const
{
    return {tdate1->date().toString(QStringLiteral("yyyy-MM-dd")),
            tdate2->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"),
            PartyKey(kind, tGhsname3->text())};
}

void TDocumentQueryTab::Search()
{
    Label6->clear();
    window.RzPanel_Ghs2->hide();
    cxGrid1View->ClearFilter();
    switch (view) {
    case TQueryView::Documents:
        OpenDocumentList(kind, Q("Q_GhsDJ"), Range());
        setDjDetailList();
        break;
    case TQueryView::Summary:
        OpenSummary(kind, Q("Q_GoodsHZ"), Range());
        setGoodsList();
        break;
    case TQueryView::Detail:
        OpenDetail(kind, Q("Q_GoodsList"), Range());
        break;
    }
}

void TDocumentQueryTab::setDjDetailList()
{
    Label6->clear();
    TQuery& list = Q("Q_GhsDJ");
    if (!list.Active() || list.IsEmpty()) {
        Q("Q_GoodsList").Close();
        return;
    }
    const QString number = list.FieldByName(QStringLiteral("djh")).AsString();
    Label6->setText(number + QLatin1Char(' ') + list.FieldByName(kind.party->name).AsString());
    OpenPostedLines(kind, Q("Q_GoodsList"), number);
}

void TDocumentQueryTab::setGoodsList()
{
    TQuery& summary = Q("Q_GoodsHZ");
    if (!summary.Active() || summary.IsEmpty()) {
        Q("Q_GoodsList").Close();
        return;
    }
    gname->setText(summary.FieldByName(QStringLiteral("g_name")).AsString());
    OpenSummaryDetail(kind, Q("Q_GoodsList"), Range(), summary.FieldByName(QStringLiteral("g_sn")).AsString());
}

TDataGrid& TDocumentQueryTab::ActiveGrid() const
{
    switch (view) {
    case TQueryView::Summary:
        return *cxGrid21View;
    case TQueryView::Detail:
        return *cxGrid35View;
    case TQueryView::Documents:
        break;
    }
    return *cxGrid1View;
}

void TDocumentQueryTab::ViewDocument()
{
    TQuery* source = nullptr;
    QString field = QStringLiteral("gl_djh");
    if (view == TQueryView::Documents) {
        source = &Q("Q_GhsDJ");
        field = QStringLiteral("djh");
    } else {
        source = &Q("Q_GoodsList");
    }
    if (source->Active() && !source->IsEmpty())
        window.PrintStored(source->FieldByName(field).AsString(), TPrintOutput::Preview);
}

void TDocumentQueryTab::PrintView()
{
    TQuery& rows = ActiveGrid().Query();
    if (!rows.Active() || rows.IsEmpty())
        return;
    static const char* suffix[] = {"djb.fr3", "hzb.fr3", "mxb.fr3"};
    TListPrint job;
    job.templateFile = kind.reportStem + QLatin1String(suffix[int(view)]);
    job.date1 = tdate1->date();
    job.date2 = tdate2->date();
    if (view == TQueryView::Documents)
        job.variables.Set(QStringLiteral("bTitle"),
                          kind.party->caption + kind.title.left(2) + QStringLiteral("业务单据表"));
    job.parent = &window;
    PrintDocumentList(ActiveGrid(), job);
}

void TDocumentQueryTab::ExportView()
{
    if (ActiveGrid().Query().Active() && !ActiveGrid().Query().IsEmpty())
        ExportGridWithDialog(ActiveGrid(), &window);
}

void TDocumentQueryTab::Withdraw()
{
    if (view != TQueryView::Documents) {
        ShowMsg(QStringLiteral("批量取消只能在单据表进行！") + kind.withdrawOutsideHint);
        return;
    }
    TQuery& list = Q("Q_GhsDJ");
    if (!list.Active() || list.IsEmpty())
        return;
    const TSlotGuard result(Comm::WithdrawResult, QString());
    kind.withdraw(list.FieldByName(QStringLiteral("djh")).AsString());
    if (Comm::WithdrawResult == QLatin1String("ok"))
        Search();
}

void TDocumentQueryTab::WholeReturn()
{
    if (view != TQueryView::Documents) {
        ShowMsg(QStringLiteral("整单退货只能在单据表进行！"));
        return;
    }
    TQuery& list = Q("Q_GhsDJ");
    if (!list.Active() || list.IsEmpty())
        return;
    Comm::ReturnDocNo = list.FieldByName(QStringLiteral("djh")).AsString();
    window.reject();
}

void TDocumentQueryTab::PrintAll()
{
    if (view != TQueryView::Documents) {
        ShowMsg(QStringLiteral("连续打印只能在“单据表”进行。"));
        return;
    }
    window.PrintContinuously(Q("Q_GhsDJ"), QStringLiteral("djh"));
}
