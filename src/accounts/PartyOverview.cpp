/*
 * Shows what customers owe or what is owed to suppliers, either as a ledger of single entries or
 * as one line per party. TOverviewSide supplies the tables, words and templates, so both sides
 * share the code. ShowView picks the grid and starts Search, which runs SearchSql through the base
 * window for the ledger or SummarySql on the second grid. Both statements take opening balances
 * from the running balance of each party's last entry before the period. In the ledger the current
 * row also drives a third grid with the goods lines of trade documents.
 */
#include "PartyOverview.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Query.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/GridLayout.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include "querywindow/PartyPickerPanel.h"
#include "report/PrintService.h"
#include "report/Report.h"
#include <QColor>
#include <QComboBox>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

// clang-format off
const TOverviewSide kReceivablesSide{
    false, QStringLiteral("应收款管理"), {QStringLiteral("XS"), QStringLiteral("XT")},
    QStringLiteral("yskmxb.fr3"), QStringLiteral("yskmxb"), QStringLiteral("yskhzb.fr3"), QStringLiteral("yskglhzb"),
    QStringLiteral("yskgl"), QStringLiteral("说明：期末应收为负数表示该客户在我方存有货品的预付款。"), "tKhName1", "tkey"};
// The payables differ in party table, document prefixes, wording and templates. As in the document
// windows, "tkey" names the party edit on this side.
const TOverviewSide kPayablesSide{
    true, QStringLiteral("应付款管理"), {QStringLiteral("CJ"), QStringLiteral("CT")},
    QStringLiteral("yfkmxb.fr3"), QStringLiteral("yfkmxb"), QStringLiteral("yfkhzb.fr3"), QStringLiteral("yfkglhzb"),
    QStringLiteral("yfkgl"), QStringLiteral("说明：期末应付为负数表示我方在该供货商那里有预存款。"), "tkey", "tkey2"};
// clang-format on

namespace {

// Ledger, summary and goods lines each have a query of their own, so all three can be open at
// once. FormClose closes them.
const QString kDetail = QStringLiteral("Q_Ysk");
const QString kSummaryQuery = QStringLiteral("Q_Yskhz");
const QString kLinesQuery = QStringLiteral("Q_Jhsp2");

// The sum in the footer can be turned off for values that must not be added up, such as a running
// balance or a unit price.
TGridColumn Money(const QString& field, const QString& caption, bool footer = true)
{
    return {field, caption, true, 85, {}, {}, footer ? TFooterKind::Sum : TFooterKind::None};
}

TGridColumn Counted(const QString& field, const QString& caption)
{
    return {field, caption, true, 80, {}, {}, TFooterKind::Count, QStringLiteral("记录数：")};
}

// Each party's last entry before (or up to) a bound in walk order: latest date, then largest id.
QString LastEntries(const QString& kind, const QString& op, const QString& extra = {})
{
    // Ranks each party's entries and keeps the first. With entries id 7 and id 9 on 1 May and id
    // 12 on 28 April, id 9 wins, because the date counts before the id. op is the comparison
    // itself, "<" or "<=". The bound is the first placeholder, and those in extra follow it. extra
    // sits inside the ranking, so its conditions decide which entries can be the last one.
    return QStringLiteral("(select id,k_ghskh,k_ljje from (select id,k_ghskh,k_ljje,row_number() over "
                          "(partition by k_ghskh order by k_rq desc,id desc) rn from jxc_ysyfk where k_type='%1' "
                          "and k_rq%2?%3) where rn=1)")
        .arg(kind, op, extra);
}

} // namespace

// Lays out the three grids in one column: the base window's grid for the ledger, the summary below
// it and the goods lines at the bottom. The side is kept by reference and must outlive the window.
// The recalculation dialog is fetched through a function when it is asked for.
TPartyOverview::TPartyOverview(const TOverviewSide& s, std::function<QWidget&()> recalc, QWidget* parent)
    : TQueryWindow(kDetail, parent), side(s), recalcDialog(std::move(recalc))
{
    setWindowTitle(side.caption);
    resize(1000, 680);
    // A summary row stands for a party and has no document, so the command does nothing in that
    // view.
    AddCommand("btn_ChaKan", QStringLiteral("查看单据"), [this] {
        if (!Summary())
            btn_ChaKanClick();
    });
    AddCommand("btn_Prin", QStringLiteral("打印"), [this] { btn_PrinOverview(); });
    AddCommand("btn_Export", QStringLiteral("导出"), [this] { btn_ExportOverview(); });
    AddCommand("btn_Cxjs", QStringLiteral("重新计算"), [this] { btn_CxjsClick(); });
    AddCommand("btn_Exit", QStringLiteral("退出"), [this] { reject(); });
    ButtonRow()->addWidget(new QLabel(QStringLiteral("经办人：")));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    ButtonRow()->addWidget(comUser);
    chkAll = new QCheckBox(QStringLiteral("所有") + side.PartyWord());
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkZero = new QCheckBox(QStringLiteral("期末") + side.Owed() + QStringLiteral("为零的") + side.PartyWord()
                            + QStringLiteral("不显示"));
    chkZero->setObjectName(QStringLiteral("chkZero"));
    ButtonRow()->addWidget(chkAll);
    ButtonRow()->addWidget(chkZero);
    auto* note = new QLabel(side.note);
    note->setStyleSheet(QStringLiteral("color: blue;"));
    note->setWordWrap(true); // the window stays usable at 1024 pixels
    ButtonRow()->addWidget(note, 1);
    // clicked and activated are sent for user actions, not when code sets the state. FormActivate
    // and ShowView can therefore reset these controls without starting extra searches.
    connect(chkAll, &QCheckBox::clicked, this, [this] { Search(); });
    connect(chkZero, &QCheckBox::clicked, this, [this] { Search(); });
    connect(comUser, &QComboBox::activated, this, [this] { Search(); });

    AddDateRange(QStringLiteral("查询日期："));
    dates->tdate1->setObjectName(QStringLiteral("tdate11"));
    dates->tdate2->setObjectName(QStringLiteral("tdate12"));
    dates->btnMenu->setObjectName(QStringLiteral("btnMenu1"));
    AddCounterpart(side.suppliers ? TPartyForm::Suppliers : TPartyForm::Customers, side.PartyWord() + QStringLiteral("名称："));
    tGhsName->setObjectName(QLatin1String(side.partyEditName));
    AddKeyword(QStringLiteral("单据号/备注："), true, side.keyEditName);
    AddSearchButton("btnSearch1");
    auto* views = new QGroupBox;
    auto* viewRow = new QHBoxLayout(views);
    viewRow->setContentsMargins(4, 0, 4, 0);
    rMxb = new QRadioButton(QStringLiteral("明细表"));
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"));
    rHzb->setObjectName(QStringLiteral("rHzb"));
    viewRow->addWidget(rMxb);
    viewRow->addWidget(rHzb);
    // Inserted before the last item of the row as it stands at this point, after the search button
    // has been added.
    FilterRow()->insertWidget(FilterRow()->count() - 1, views);
    connect(rMxb, &QRadioButton::clicked, this, [this] { ShowView(); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { ShowView(); });

    const QString party = side.PartyWord();
    // The closing column has no sum: k_ljje is a running balance, and adding it over several
    // entries of one party would count the same debt again and again. The three columns before it
    // do carry sums.
    grid->SetColumns({Counted(QStringLiteral("k_ghskh"), party + QStringLiteral("编号")),
                      {side.Name(), party + QStringLiteral("名称"), true, 130},
                      {QStringLiteral("gl_djh"), QStringLiteral("单据号"), true, 110},
                      {QStringLiteral("k_rq"), QStringLiteral("开单日期"), true, 80},
                      {QStringLiteral("k_fkfs"), side.suppliers ? QStringLiteral("付款方式") : QStringLiteral("收款方式"), true, 70},
                      {QStringLiteral("k_djtxt"), QStringLiteral("单据类型"), true, 80},
                      Money(QStringLiteral("k_qcje"), QStringLiteral("期初") + side.Owed()),
                      Money(QStringLiteral("k_yfje"), QStringLiteral("本期") + side.Owed()),
                      Money(QStringLiteral("k_sfje"), QStringLiteral("本期") + side.Settled()),
                      Money(QStringLiteral("k_ljje"), QStringLiteral("期末") + side.Owed(), false),
                      {QStringLiteral("u_name"), QStringLiteral("经办人"), true, 70},
                      {QStringLiteral("k_note"), QStringLiteral("备注"), true, 120}});
    // A closing balance that is not 0 shows in red, in both views.
    const auto owedInRed = [](const QString& closing) {
        // The column name is captured by value, because the inner function outlives this call.
        // Other cells, and a closing balance of 0, get an invalid colour, which asks for nothing
        // special.
        return [closing](const QString& field, const QVariant& value) {
            return field == closing && value.toDouble() != 0 ? QColor(Qt::red) : QColor();
        };
    };
    grid->SetCellTextColor(owedInRed(QStringLiteral("k_ljje")));
    grid->SetAutoWidth(true);
    // The detail grid's menu holds the layout item only.
    DropCopyItem();
    // The same key is used by LoadGridLayout in FormActivate, so the layout belongs to one side
    // and the two sides don't share it.
    SetLayoutKey(side.layoutKey);
    SetViewKinds({{side.tradePrefixes[0]}, {side.tradePrefixes[1]}});

    // This grid reads its own query, so switching views does not replace the ledger's rows.
    cxGrid2 = new TDataGrid(F_DataModule->Q(kSummaryQuery));
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->SetFooterVisible(true);
    cxGrid2->SetAutoWidth(true);
    cxGrid2->SetCellTextColor(owedInRed(QStringLiteral("wfje")));
    // The closing balance may be summed here, because each party has a single row.
    cxGrid2->SetColumns({Counted(QStringLiteral("k_ghskh"), party + QStringLiteral("编号")),
                         {side.Name(), party + QStringLiteral("名称"), true, 200},
                         Money(QStringLiteral("qcje"), QStringLiteral("期初") + side.Owed()),
                         Money(QStringLiteral("yfje"), QStringLiteral("本期") + side.Owed()),
                         Money(QStringLiteral("sfje"), QStringLiteral("本期") + side.Settled()),
                         Money(QStringLiteral("wfje"), QStringLiteral("期末") + side.Owed())});
    summaryPanel = cxGrid2;
    summaryPanel->setObjectName(QStringLiteral("RzPanel_Hz"));
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    Column()->addWidget(summaryPanel, 1);

    linesPanel = new QWidget;
    linesPanel->setObjectName(QStringLiteral("RzPanel_Bott1"));
    auto* lines = new QVBoxLayout(linesPanel);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("单据详细信息：")));
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    head->addWidget(ghsname, 1);
    lines->addLayout(head);
    cxGrid3 = new TDataGrid(F_DataModule->Q(kLinesQuery));
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->SetFooterVisible(true);
    cxGrid3->SetAutoWidth(true);
    cxGrid3->SetColumns({Counted(QStringLiteral("g_sn"), QStringLiteral("商品编号")),
                         {QStringLiteral("g_name"), QStringLiteral("商品名称"), true, 150},
                         {QStringLiteral("gg_name"), QStringLiteral("规格型号"), true, 80},
                         {QStringLiteral("color_name"), QStringLiteral("颜色"), true, 60},
                         {QStringLiteral("dw_name"), QStringLiteral("单位"), true, 50},
                         {QStringLiteral("gl_dzl"), QStringLiteral("打折率"), true, 60},
                         {QStringLiteral("gl_sl"), QStringLiteral("数量"), true, 70, {}, {}, TFooterKind::Sum},
                         Money(QStringLiteral("gl_dj"), QStringLiteral("单价"), false),
                         Money(QStringLiteral("gl_zje"), QStringLiteral("总金额")),
                         {QStringLiteral("a_name"), QStringLiteral("操作员"), true, 70}});
    lines->addWidget(cxGrid3, 1);
    Column()->addWidget(linesPanel);
    // Moving through the ledger reloads the goods lines for the new current row.
    connect(grid, &TDataGrid::CurrentRowChanged, this, [this] { setDjxxList(); });
}

// The goods lines take a fixed strip of a small window and a share of a tall one.
void TPartyOverview::resizeEvent(QResizeEvent* event)
{
    TQueryWindow::resizeEvent(event);
    // The division is in whole numbers: a window 680 high gives 420 / 2 - 40 = 170, and one 900
    // high gives 640 / 2 - 40 = 280. Up to 650 the strip stays at 205.
    linesPanel->setFixedHeight(height() <= 650 ? 205 : (height() - 260) / 2 - 40);
}

bool TPartyOverview::Summary() const { return rHzb->isChecked(); }

QString TPartyOverview::PartyText() const { return tGhsName->text().trimmed(); }

// The pick is kept in Comm and not in this window, one for suppliers and one for customers.
QString TPartyOverview::PickedParty() const
{
    return side.suppliers ? Comm::CurrentSupplierSn : Comm::CurrentCustomerSn;
}

// Filters, date range, handler list and view buttons are all set before ShowView, because that
// call runs the first search and reads them. Formats and price visibility follow.
void TPartyOverview::FormActivate()
{
    ResetFilters();
    ReachLastClosingDay();
    // Handlers with u_jy other than 0 are not offered. The extra first entry stands for all
    // handlers, and HandlerKey turns its key into an empty text.
    FillKeyedComboWhere(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_jy=0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(0);
    partyPanel->LoadList(QStringLiteral("select * from %1 where %2=0 order by id").arg(side.Table(), side.Forbid()));
    LoadGridLayout(side.layoutKey, *grid);
    // Each activation starts with the ledger, whichever view was used last.
    rMxb->setChecked(true);
    chkZero->setChecked(false);
    chkAll->setChecked(false);
    ShowView();
    for (const char* f : {"k_qcje", "k_yfje", "k_sfje"})
        SetMoneyColumnFormat(*grid, QLatin1String(f));
    SetMoneyColumnFormat(*grid, QStringLiteral("k_ljje"));
    for (const char* f : {"qcje", "yfje", "sfje", "wfje"})
        SetMoneyColumnFormat(*cxGrid2, QLatin1String(f));
    // The lines' prices are purchase prices on the payables side, sale prices on the receivables side.
    const bool priced = side.suppliers ? Comm::ShowCostPrice : Comm::ShowSalePrice;
    for (const char* price : {"gl_dj", "gl_zje"})
        cxGrid3->SetColumnVisible(QLatin1String(price), priced);
    SetMoneyColumnFormat(*cxGrid3, QStringLiteral("gl_dj"));
    SetMoneyColumnFormat(*cxGrid3, QStringLiteral("gl_zje"));
    SetQtyColumnFormat(*cxGrid3, QStringLiteral("gl_sl"));
}

// A period close carries every balance forward in rows dated its closing day;
// a range ending before that day would show nothing of what is still owed.
void TPartyOverview::ReachLastClosingDay()
{
    // If the text is not a valid date, the range is left as it is.
    const QDate closed = QDate::fromString(LastClosingDay(), QStringLiteral("yyyy-MM-dd"));
    const TDateRange range = dates->Range();
    // The end of the range can move later but never earlier, and the start is kept. A range of 1
    // to 15 May with a closing on 31 May becomes 1 to 31 May; with a closing on 30 April it does
    // not change.
    if (closed.isValid() && closed > range.to)
        dates->SetRange({range.from, closed});
}

// The party picker has a query of its own, so it is closed separately from the three named ones.
void TPartyOverview::FormClose()
{
    for (const QString& q : {kDetail, kSummaryQuery, kLinesQuery})
        F_DataModule->Q(q).Close();
    partyPanel->Query().Close();
}

// The goods lines go with the ledger, and the all-parties box goes with the summary. That box is
// cleared on each switch, so the summary first lists the parties with entries in the period.
void TPartyOverview::ShowView()
{
    const bool summary = Summary();
    grid->setVisible(!summary);
    linesPanel->setVisible(!summary);
    summaryPanel->setVisible(summary);
    chkAll->setVisible(summary);
    chkAll->setChecked(false);
    Search();
}

QString TPartyOverview::HandlerKey() const
{
    // The key "-1" belongs to the all-handlers entry. It is returned as an empty text, which the
    // statements test to leave the condition out.
    const QString key = GetComboKey(comUser, comUser->currentIndex());
    return key == QLatin1String("-1") ? QString() : key;
}

// A typed name searches the party picked for it; none picked finds nothing.
TSqlText TPartyOverview::PartyFilter(const QString& column) const
{
    // An empty name gives an empty piece, which adds neither text nor values. The caller passes
    // the column because the alias of the entry table differs between the statements.
    if (PartyText().isEmpty())
        return {};
    return {QStringLiteral(" and %1=? ").arg(column), {PickedParty()}};
}

// Builds the ledger as a union of an opening row per party and the entries of the period. The two
// selects must list their 20 columns in the same order, because a union matches them by position.
TSqlText TPartyOverview::SearchSql()
{
    const QString start = RangeStartText(From());
    const QString end = RangeEndText(To());
    const QString name = side.Name();
    TSqlText s;
    s.Add(QStringLiteral("select * from ("));
    // With a handler chosen, the ledger holds that handler's entries alone and has no opening
    // rows.
    if (HandlerKey().isEmpty()) {
        const QString opening = QStringLiteral("期初") + side.Owed();
        // An opening row shows the last earlier balance both as opening and as closing amount,
        // with 0 for the movements. A party that stood at 500 gives 500, 0, 0, 500. The values
        // fill k_fkfs, k_djlx, k_djtxt and k_rq in that order, so the row is dated at the start of
        // the period.
        s.Add(QStringLiteral("select y.id,y.k_ghskh,'' as a_name,'' as u_sn,'' as u_name,? as k_fkfs,0 as k_sfje,"
                             "0 as k_yhje,y.k_ljje as k_qcje,y.k_ljje as k_ljje,0 as k_yfje,'' as k_type,? as k_djlx,"
                             "? as k_djtxt,'' as k_note,'' as k_flag,? as k_rq,'' as gl_djh,c.%1,1 as dsort from ")
                  .arg(name),
              {opening, opening, opening, start});
        // The start is bound a second time here, with "<", so an entry at the start itself counts
        // as movement and not as opening.
        s.Add(LastEntries(side.Kind(), QStringLiteral("<")), {start});
        // The condition 1=1 gives the optional pieces below something to attach their " and" to.
        s.Add(QStringLiteral(" y join %1 c on c.%2=y.k_ghskh and c.%3=0 where 1=1").arg(side.Table(), side.Sn(), side.Forbid()));
        s.Add(PartyFilter(QStringLiteral("y.k_ghskh")));
        if (chkZero->isChecked())
            s.Add(QStringLiteral(" and coalesce(y.k_ljje,0)<>0"));
        s.Add(QStringLiteral(" union all "));
    }
    // dsort is 2 here and 1 in the opening rows, which settles the order when both have the same
    // date. Entries of forbidden parties drop out through the join.
    s.Add(QStringLiteral("select a.id,a.k_ghskh,a.a_name,a.u_sn,b.u_name,a.k_fkfs,a.k_sfje,a.k_yhje,a.k_qcje,a.k_ljje,"
                         "a.k_yfje,a.k_type,a.k_djlx,a.k_djtxt,a.k_note,a.k_flag,a.k_rq,a.gl_djh,c.%1,2 as dsort "
                         "from jxc_ysyfk a join %2 c on c.%3=a.k_ghskh and c.%4=0 "
                         "join jxc_user b on b.u_sn=a.u_sn where a.k_type=? and a.k_rq>=? and a.k_rq<=?")
              .arg(name, side.Table(), side.Sn(), side.Forbid()),
          {side.Kind(), start, end});
    if (!HandlerKey().isEmpty())
        s.Add(QStringLiteral(" and a.u_sn=?"), {HandlerKey()});
    s.Add(PartyFilter(QStringLiteral("a.k_ghskh")));
    // The key word narrows the entries only. Opening rows have neither number nor note and stay in
    // the list.
    s.Add(KeywordClause({QStringLiteral("a.gl_djh"), QStringLiteral("a.k_note")}, Keyword()));
    // The test is made on the party's balance at the end of the period, not on each entry. If the
    // running balance goes 300, 0, 200, all three entries stay, because 200 is still open at the
    // end.
    if (chkZero->isChecked()) {
        s.Add(QStringLiteral(" and a.k_ghskh in (select k_ghskh from "));
        s.Add(LastEntries(side.Kind(), QStringLiteral("<=")), {end});
        s.Add(QStringLiteral(" where coalesce(k_ljje,0)<>0)"));
    }
    // Within a party the opening row comes first, being dated at the start of the period and
    // having the lower dsort. Entries of one date follow by id, the same order in which
    // LastEntries picks the last one.
    s.Add(QStringLiteral(") order by k_ghskh,k_rq,dsort,id"));
    return s;
}

// Builds one row per party with opening, movements and closing balance. The columns of both halves
// must stay in the same order, as in the ledger.
TSqlText TPartyOverview::SummarySql()
{
    const QString start = RangeStartText(From());
    const QString end = RangeEndText(To());
    const QString handler = HandlerKey();
    TSqlText s;
    s.Add(QStringLiteral("select * from ("));
    // This half adds the parties that had a balance but no entry in the period, so it needs the
    // all-parties box and no chosen handler.
    if (handler.isEmpty() && chkAll->isChecked()) {
        // Without movements the closing balance equals the opening one, so k_ljje fills both
        // columns.
        s.Add(QStringLiteral("select y.k_ghskh,c.%1,y.k_ljje as qcje,0 as yfje,0 as sfje,y.k_ljje as wfje from ")
                  .arg(side.Name()));
        s.Add(LastEntries(side.Kind(), QStringLiteral("<")), {start});
        // Parties with an entry in the period are excluded here, because the second half forms
        // their rows; otherwise a party could appear twice.
        s.Add(QStringLiteral(" y left join %1 c on c.%2=y.k_ghskh where y.k_ghskh not in (select k_ghskh from jxc_ysyfk "
                             "where k_type=? and k_rq>=? and k_rq<=?)")
                  .arg(side.Table(), side.Sn()),
              {side.Kind(), start, end});
        s.Add(PartyFilter(QStringLiteral("y.k_ghskh")));
        if (chkZero->isChecked())
            s.Add(QStringLiteral(" and coalesce(y.k_ljje,0)<>0"));
        s.Add(QStringLiteral(" union all "));
    }
    // The opening balance is taken at the last entry before the period that
    // the handler and party conditions choose.
    TSqlText opening;
    if (!handler.isEmpty())
        opening.Add(QStringLiteral(" and u_sn=?"), {handler});
    // These conditions are placed inside LastEntries, before the ranking. If the party's last
    // earlier entry belongs to another handler, the chosen handler's own last entry is used
    // instead.
    opening.Add(PartyFilter(QStringLiteral("k_ghskh")));
    // Sums per party first, then names and openings: joins over a thousand
    // sums instead of every entry of the period.
    s.Add(QStringLiteral("select s.k_ghskh,c.%1,coalesce(q.k_ljje,0) as qcje,s.yfje,s.sfje,"
                         "round(s.yfje+coalesce(q.k_ljje,0)-s.sfje,6) as wfje from (select a.k_ghskh,"
                         "sum(coalesce(a.k_yfje,0)) as yfje,sum(coalesce(a.k_sfje,0)) as sfje from jxc_ysyfk a "
                         "where a.k_type=? and a.k_rq>=? and a.k_rq<=?")
              .arg(side.Name()),
          {side.Kind(), start, end});
    if (!handler.isEmpty())
        s.Add(QStringLiteral(" and a.u_sn=?"), {handler});
    s.Add(PartyFilter(QStringLiteral("a.k_ghskh")));
    // The key word limits the movements that are summed, but not the opening balance.
    s.Add(KeywordClause({QStringLiteral("a.gl_djh"), QStringLiteral("a.k_note")}, Keyword()));
    // Names come from an inner join that drops forbidden parties. Openings come from a left join,
    // so a party whose first entry lies in the period stays in the list, with coalesce giving it
    // an opening of 0.
    s.Add(QStringLiteral(" group by a.k_ghskh) s join %1 c on c.%2=s.k_ghskh and c.%3=0 left join ")
              .arg(side.Table(), side.Sn(), side.Forbid()));
    // The start comes before the opening's own values, as its placeholder does in LastEntries.
    // Swapping them would bind the handler or party to the date.
    s.Add(LastEntries(side.Kind(), QStringLiteral("<"), opening.sql), QVariantList{start} + opening.params);
    s.Add(QStringLiteral(" q on q.k_ghskh=s.k_ghskh"));
    // Repeats the closing formula of the select: opening 500 plus 300 new less 200 settled is 600
    // and stays. Rounding to 6 places makes a remainder such as 0.00000001 count as 0, so a
    // settled party is really hidden.
    if (chkZero->isChecked())
        s.Add(QStringLiteral(" where round(s.yfje+coalesce(q.k_ljje,0)-s.sfje,6)<>0"));
    // The order is applied outside the union, so parties from both halves are mixed by their
    // number.
    s.Add(QStringLiteral(") order by k_ghskh"));
    return s;
}

// The ledger uses the base window's search with the statement of SearchSql, and then loads the
// goods lines for the row it ends on.
void TPartyOverview::Search()
{
    if (!Summary()) {
        TQueryWindow::Search();
        setDjxxList();
        grid->setFocus();
        return;
    }
    // The base search is not run for the summary, so the picker is hidden here and the second grid
    // is opened directly.
    partyPanel->hide();
    const TSqlText statement = SummarySql();
    cxGrid2->Query().Open(statement.sql, statement.params);
    cxGrid2->UpdateSummaries();
}

// Shows the goods lines of the current ledger row if it is a trade document, and otherwise empties
// the strip. The heading is cleared first, so it can't keep naming the previous document.
void TPartyOverview::setDjxxList()
{
    ghsname->clear();
    TQuery& lines = cxGrid3->Query();
    // The query may be closed or empty when this is called, and the number then stays empty.
    // Opening rows have an empty number as well and are treated the same way.
    const QString number = Query().Active() && !Query().IsEmpty() ? Query().FieldByName(QStringLiteral("gl_djh")).AsString()
                                                                   : QString();
    // Only the side's two prefixes have goods lines to show: on the receivables side a number
    // beginning with XS or XT, in upper or lower case. Registrations and payments lead to an empty
    // strip.
    const bool trade = !number.isEmpty()
        && std::any_of(side.tradePrefixes.begin(), side.tradePrefixes.end(),
                       [&number](const QString& p) { return number.startsWith(p, Qt::CaseInsensitive); });
    if (!trade) {
        // Closing the lines query and then refreshing the footers removes the rows and totals of
        // the document shown before.
        lines.Close();
        cxGrid3->UpdateSummaries();
        return;
    }
    ghsname->setText(number + QStringLiteral("  ") + Query().FieldByName(side.Name()).AsString());
    lines.Open(QStringLiteral("select * from jxc_goodslist where gl_djh=? order by id"), {number});
    cxGrid3->UpdateSummaries();
}

// The grid, template and dataset name are all chosen by the same test, so the print matches the
// view on screen. A grid that is closed or has no rows prints nothing.
void TPartyOverview::btn_PrinOverview()
{
    TDataGrid& shown = Summary() ? *cxGrid2 : *grid;
    if (!shown.Query().Active() || shown.Query().IsEmpty())
        return;
    TReport report;
    TListPrint job{Summary() ? side.summaryTemplate : side.detailTemplate,
                   Summary() ? side.summaryDataset : side.detailDataset, From(), To()};
    job.parent = this;
    PrintGridRows(report, shown, job);
}

void TPartyOverview::btn_ExportOverview() { ExportGridWithDialog(Summary() ? *cxGrid2 : *grid, this); }

void TPartyOverview::btn_CxjsClick()
{
    QString done;
    {
        // The slot starts empty, and text found in it after the dialog means there is something
        // new to show. It is copied inside the block, while the guard still holds the slot.
        TSlotGuard slot(Comm::EditMode, QString());
        ShowFormModal(recalcDialog());
        done = Comm::EditMode;
    }
    if (done.isEmpty())
        return;
    TQuery& shown = Summary() ? cxGrid2->Query() : Query();
    // Opened without a statement, as in the document window's ReopenList, so changes made in the
    // filter bar since the last search are not applied.
    shown.Open();
    (Summary() ? cxGrid2 : grid)->UpdateSummaries();
    // The goods lines belong to the ledger and are loaded again for the row that is current after
    // the refresh.
    if (!Summary())
        setDjxxList();
}
