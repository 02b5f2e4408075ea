/*
 * Searches a kind's documents by date range and party key and shows them in three views: documents
 * with their lines, goods totals with the lines behind them, and plain detail lines. The
 * constructor builds the controls and hands queries and columns to TQueryTab, whose overrides here
 * open the rows, name the captions, and prepare printing and withdrawal. The window calls Enter
 * when the tab is entered, and ResetDates, ApplyRights and ApplyFormats when it is activated. A
 * whole return leaves through Comm::ReturnDocNo, set before the window closes.
 */
#include "DocumentQueryTab.h"
#include "DocumentColumns.h"
#include "DocumentPrint.h"
#include "DocumentWindow.h"
#include "PartyPanel.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Rights.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QVBoxLayout>

namespace {

TQuery& Q(const char* name) { return F_DataModule->Q(QLatin1String(name)); }

// Serves two grids: the lines under a summary row, where the goods columns are left out because
// the selected row already names the goods, and the detail view, which needs them. The party
// column reads the field ghs_name whatever the kind's party is; only its caption changes.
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
    // The outer loop runs over the names, so their order wins: {"djh", "rq"} puts the number
    // before the date and drops the other eleven columns of the documents grid. A name that no
    // column bears is passed over silently.
    QList<TGridColumn> out;
    for (const QString& f : fields)
        for (const TGridColumn& c : columns)
            if (c.field == f)
                out << c;
    return out;
}

// The full set a kind can choose from. Since kind.documentColumns may leave some out, code that
// touches these columns later has to ask ColumnIndex first, as ApplyFormats does.
QList<TGridColumn> DocumentsColumns(const TDocumentKind& kind)
{
    return Ordered({Column(kind.party->name, kind.party->caption + QStringLiteral("名称"), 140),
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
                   kind.documentColumns);
}

QList<TGridColumn> DocumentLinesColumns()
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            Column(QStringLiteral("gl_dj"), QStringLiteral("单价")),
            SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70),
            SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80),
            Column(QStringLiteral("gg_name"), QStringLiteral("产品规格")),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
            Column(QStringLiteral("t_ph"), QStringLiteral("备注"), 120),
            Column(QStringLiteral("a_name"), QStringLiteral("操作员"), 60)};
}

QList<TGridColumn> SummaryColumns(const TDocumentKind& kind)
{
    return {CountColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90, kind.summaryCountCaption),
            Column(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
            Column(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            SumColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70),
            SumColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80),
            SumColumn(QStringLiteral("g_kc"), QStringLiteral("库存数量"), 70),
            Column(QStringLiteral("gg_name"), QStringLiteral("规格型号")),
            Column(QStringLiteral("color_name"), QStringLiteral("颜色"), 60),
            Column(QStringLiteral("g_bz"), QStringLiteral("备注"), 120)};
}

} // namespace

// The window and its kind are held by reference and must outlive the tab. The window builds the
// tab from its own constructor, so members of the window that are set later must not be read here.
TDocumentQueryTab::TDocumentQueryTab(TDocumentWindow& w)
    : TQueryTab(w, QStringLiteral("djh"),
                [&w](const QString& number) { w.PrintStored(number, TPrintOutput::Preview); }),
      host(w), kind(w.Kind())
{
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tdate1 = new QDateEdit;
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new QDateEdit;
    tdate2->setObjectName(QStringLiteral("tdate2"));
    // The base class's names for the same two edits; both pairs of pointers have to stay on the
    // same widgets.
    fromDate = tdate1;
    toDate = tdate2;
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
    // The finder is fetched through a lambda because the window creates RzPanel_Ghs2 only after
    // this tab; taking the pointer here would copy a member not yet set.
    AttachFinder(
        bar, tGhsname3, "btnGhs3", [this] { return host.RzPanel_Ghs2; }, [this] { Search(); });
    btnQuery = AddButton(bar, "btnQuery", QStringLiteral("查询(F2)"));
    CreateViewRadios();
    bar->addStretch();
    col->addLayout(bar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rDjb);
    buttons->addWidget(rHzb);
    buttons->addWidget(rMxb);
    AddActions(buttons);
    btnReturn = AddButton(buttons, "btnReturn", QStringLiteral("整单退货"));
    btnLxdy3 = AddButton(buttons, "btn_Lxdy3", QStringLiteral("连续打印"));
    btnLxdy3->setVisible(kind.continuousPrinting);
    AddExit(buttons);
    buttons->addStretch();
    col->addLayout(buttons);
    // Q_GoodsList feeds three grids: the lines of a document, the lines of a summary row and the
    // detail view. Opening it for one of them replaces the rows the others had.
    BuildViews({"RzPanel_Djb", {Q("Q_GhsDJ"), "cxGrid1", DocumentsColumns(kind)}, "Label6",
                {Q("Q_GoodsList"), "cxGrid11", DocumentLinesColumns()}, "RzPanel_Hzb",
                {Q("Q_GoodsHZ"), "cxGrid21", SummaryColumns(kind)},
                {Q("Q_GoodsList"), "cxGrid22", LedgerColumns(false, kind)},
                {Q("Q_GoodsList"), "cxGrid35", LedgerColumns(true, kind)}});
    col->addWidget(views, 1);
    BuildDateMenu();

    connect(tGhsname3, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { WholeReturn(); });
    connect(btnLxdy3, &QPushButton::clicked, this, [this] { PrintAll(); });
    ConnectViews(true);
}

// The ranges hang on the first of the current month. On 15 March monthStart is 1 March and
// lastMonth 1 February, and 上月 ends the day before monthStart, so the length of February needs no
// separate case. Stepping back from a first of the month also never meets a day the earlier month
// lacks.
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
    // The dates are captured by value, because the list of ranges is gone once this method returns
    // while the actions live on with the menu.
    for (const auto& [text, from, to] : ranges)
        menu->addAction(text, this, [this, from, to] { SetRange(from, to); });
    connect(btnMenu, &QPushButton::clicked, this,
            [this, menu] { menu->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height()))); });
    menu->setObjectName(QStringLiteral("dateMenu"));
}

void TDocumentQueryTab::SetRange(const QDate& from, const QDate& to)
{
    // The maximum is raised before the dates are set: an edit does not take a date above its
    // maximum, and 所有时间 ends at the very last one.
    tdate1->setMaximumDate(QDate(9999, 12, 31));
    tdate2->setMaximumDate(QDate(9999, 12, 31));
    tdate1->setDate(from);
    tdate2->setDate(to);
    Search();
}

// Only sets the boxes and does not search. Opened on 15 March, the range runs from 1 March to 15
// March, or from 1 February for a kind with returnHabits.
void TDocumentQueryTab::ResetDates()
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    tdate1->setDate(kind.returnHabits ? monthStart.addMonths(-1) : monthStart);
    tdate2->setDate(today);
}

// Settles only whether the buttons respond; whether btnReturn is shown at all is decided by the
// window, from the kind's list of rights.
void TDocumentQueryTab::ApplyRights(bool withdraw, bool wholeReturn)
{
    btnWithdraw->setEnabled(withdraw);
    btnReturn->setEnabled(wholeReturn);
}

void TDocumentQueryTab::ApplyFormats()
{
    // showPrices points at a setting and is read anew on each call, so a change takes effect the
    // next time the window is activated.
    const bool cost = *kind.showPrices;
    for (const QString& f :
         {QStringLiteral("yfje"), QStringLiteral("sfje"), QStringLiteral("wfje"), QStringLiteral("yhje")}) {
        if (documentsGrid->ColumnIndex(f) < 0)
            continue;
        SetMoneyColumnFormat(*documentsGrid, f);
        // Kinds without a discount (the returns) have nothing to show under 优惠金额.
        documentsGrid->SetColumnVisible(f, cost && (f != QLatin1String("yhje") || !kind.discount.isEmpty()));
    }
    for (TDataGrid* g : {documentLinesGrid, summaryLinesGrid, detailGrid, summaryGrid}) {
        // One list of fields serves all four grids, and each grid has only some of them: the
        // summary, for instance, has no gl_dj. The ColumnIndex test skips the ones a grid lacks.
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
        // The summary grid has g_bz as its remark instead of t_ph, so this setting leaves it
        // alone.
        if (g->ColumnIndex(QStringLiteral("t_ph")) >= 0)
            g->SetColumnVisible(QStringLiteral("t_ph"), IsNotFalseText(Comm::Param_cs_possk));
    }
    detailGrid->SetColumnVisible(QStringLiteral("color_name"), Comm::ShowColorColumn);
    // Hiding the prices also turns printing off, since it is decided by the same setting as the
    // money columns.
    btnPrint->setEnabled(cost);
}

// Clears the party key but keeps the dates, so coming back to the tab shows the documents of the
// range last chosen, for every party.
void TDocumentQueryTab::Enter()
{
    host.RzPanel_Ghs2->hide();
    tGhsname3->clear();
    ShowView(TQueryView::Documents);
}

// Read from the controls at each call and not kept: the lines opened under a row go by what the
// boxes hold at that moment.
TQueryRange TDocumentQueryTab::Range() const { return {From(), Until(), PartyKey(kind, tGhsname3->text())}; }

void TDocumentQueryTab::Search()
{
    documentCaption->clear();
    host.RzPanel_Ghs2->hide();
    // A filter left from the search before would go on hiding rows of the new result, so it is
    // dropped before the base class opens the query.
    documentsGrid->ClearFilter();
    TQueryTab::Search();
}

void TDocumentQueryTab::Open(TQueryView v, TQuery& rows)
{
    // Indexed by the number of the view, so the order here must be that of TQueryView, and a view
    // added there needs its entry here; otherwise the index runs past the table.
    static void (*const open[])(const TDocumentKind&, TQuery&, const TQueryRange&) = {OpenDocumentList, OpenSummary,
                                                                                      OpenDetail};
    open[int(v)](kind, rows, Range());
}

// Returns the text that names the opened document, its number and the party's name with a space
// between. The number is copied out before the lines are opened.
QString TDocumentQueryTab::OpenDocumentLines(TQuery& list, TQuery& lines)
{
    const QString number = list.FieldByName(QStringLiteral("djh")).AsString();
    OpenPostedLines(kind, lines, number);
    return number + QLatin1Char(' ') + list.FieldByName(kind.party->name).AsString();
}

// Opens with the same kind of range as the summary itself, narrowed to the goods of the selected
// row, so that the lines explain that row's totals.
QString TDocumentQueryTab::OpenSummaryLines(TQuery& summary, TQuery& lines)
{
    OpenSummaryDetail(kind, lines, Range(), summary.FieldByName(QStringLiteral("g_sn")).AsString());
    return summary.FieldByName(QStringLiteral("g_name")).AsString();
}

// Returns false when the active view was never opened or found nothing. The title variable is set
// for the documents view alone: with the party caption 供货商 and the title 进货单 it becomes
// 供货商进货业务单据表, from the first two characters of the title.
bool TDocumentQueryTab::PrepareListPrint(TListPrint& job)
{
    TQuery& rows = ActiveGrid().Query();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    job.templateFile = kind.reportStem;
    if (View() == TQueryView::Documents)
        job.variables.Set(QStringLiteral("bTitle"),
                          kind.party->caption + kind.title.left(2) + QStringLiteral("业务单据表"));
    return true;
}

QString TDocumentQueryTab::WithdrawRefusal() const
{
    return QStringLiteral("批量取消只能在单据表进行！") + kind.withdrawOutsideHint;
}

// The kind's withdraw gives its outcome through the slot Comm::WithdrawResult and not as a return
// value. The slot is emptied first, so an old "ok" cannot pass for this one, and a withdrawal that
// writes nothing counts as failed. The comparison is made while the guard still stands.
bool TDocumentQueryTab::WithdrawDocument(const QString& number)
{
    const TSlotGuard result(Comm::WithdrawResult, QString());
    kind.withdraw(number);
    return Comm::WithdrawResult == QLatin1String("ok");
}

void TDocumentQueryTab::WholeReturn()
{
    if (!InDocumentsView(QStringLiteral("整单退货只能在单据表进行！")))
        return;
    const QString number = SelectedDocument();
    if (number.isEmpty())
        return;
    // The number has to be in the slot before the window closes. A window of a kind with returnOf
    // picks it up in FormActivate, copies the document and empties the slot.
    Comm::ReturnDocNo = number;
    host.reject();
}

// The run walks the query behind the grid, so it covers the documents found and not just the
// selected one; afterwards the cursor stands on the first row.
void TDocumentQueryTab::PrintAll()
{
    if (InDocumentsView(QStringLiteral("连续打印只能在“单据表”进行。")))
        host.PrintContinuously(documentsGrid->Query(), QStringLiteral("djh"));
}
