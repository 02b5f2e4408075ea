/*
 * Shows documents of several kinds in one grid and the goods lines of the current one in a second
 * grid below. SearchSql turns the entries of kBranches into selects with the same column aliases
 * and joins them by union. A search or a move in the upper grid runs setDjDetail, which finds the
 * line table in kLines by the prefix of the document number. The two tables belong together: a new
 * kind of document needs a row in kBranches for the list and its prefix in kLines for the details.
 */
#include "TF_Djcx.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/DisplayFormats.h"
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// One kind of the list: its header table and columns.
struct TDocBranch {
    // Sort rank in the list; entries with the same rank, such as production receipts and their
    // returns, are not separated by it.
    int dsort;
    // Goes into the SQL between single quotes, so it must not contain one itself.
    const char* kind;
    const char* table;
    const char* date;
    const char* due;  // empty: no amounts
    // Must be empty or filled together with due, as Branch tests due alone for both.
    const char* paid;
    const char* note;
    const char* party;     // counterpart column and table joined as b; empty: none
    const char* partyJoin; // its join condition
    // For transfers this is ck_out, so both the warehouse name shown and the binding go by that
    // column.
    const char* warehouse; // the header's warehouse column
    // Placed after an "and" without a check, so it cannot be empty.
    const char* condition;
    bool bound;      // restricted by the warehouse binding
    bool costPrices; // its amounts are purchase prices (else sale prices)
};

// Two header tables appear twice because they hold a document and its reverse: jxc_scrkd is split
// by the sign of sc_flag, jxc_bmlyd by the first two letters of the number. Without these
// conditions a document would be listed under both captions.
const TDocBranch kBranches[] = {
    {1, "采购进货单", "jxc_jhd", "j_jhrq", "j_yfje", "j_sfje", "j_note", "b.ghs_name,jxc_ghsxx b", "a.ghs_sn=b.ghs_sn", "ck_sn", "a.j_status=1", true, true},
    {2, "采购退货单", "jxc_thd", "th_thrq", "th_yfje", "th_sfje", "th_note", "b.ghs_name,jxc_ghsxx b", "a.ghs_sn=b.ghs_sn", "ck_sn", "a.th_status=1", true, true},
    {4, "商品销售单", "jxc_lsxsd", "ls_xsrq", "ls_yfje", "ls_sfje", "ls_note", "b.kh_name,jxc_khxx b", "a.kh_sn=b.kh_sn", "ck_sn", "a.ls_status=1", true, false},
    {5, "顾客退货单", "jxc_xsthd", "th_xsrq", "th_yfje", "th_sfje", "th_note", "b.kh_name,jxc_khxx b", "a.kh_sn=b.kh_sn", "ck_sn", "a.th_status=1", true, false},
    {7, "库存调拨单", "jxc_kcdbd", "db_dbrq", "", "", "db_note", "", "", "ck_out", "a.db_status=1", true, true},
    {8, "商品报损单", "jxc_bsd", "bs_bsrq", "", "", "bs_note", "", "", "ck_sn", "a.bs_status=1", true, true},
    {9, "商品报溢单", "jxc_byd", "by_byrq", "", "", "by_note", "", "", "ck_sn", "a.by_status=1", true, true},
    {14, "生产入库单", "jxc_scrkd", "sc_rq", "", "", "sc_note", "b.de_name,jxc_dept b", "a.de_sn=b.de_sn", "ck_sn", "a.sc_flag=1 and a.sc_status=1", false, true},
    {14, "生产退库单", "jxc_scrkd", "sc_rq", "", "", "sc_note", "b.de_name,jxc_dept b", "a.de_sn=b.de_sn", "ck_sn", "a.sc_flag=-1 and a.sc_status=1", false, true},
    {15, "部门领用单", "jxc_bmlyd", "ly_rq", "", "", "ly_note", "b.de_name,jxc_dept b", "a.de_sn=b.de_sn", "ck_sn", "substr(a.gl_djh,1,2)='LY' and a.ly_status=1", false, true},
    {15, "部门退回单", "jxc_bmlyd", "ly_rq", "", "", "ly_note", "b.de_name,jxc_dept b", "a.de_sn=b.de_sn", "ck_sn", "substr(a.gl_djh,1,2)='LT' and a.ly_status=1", false, true},
};

// The line table and quantity column of each prefix.
const std::pair<const char*, std::pair<const char*, const char*>> kLines[] = {
    {"CJ", {"jxc_jhsp", "jh_sl"}}, {"CT", {"jxc_thsp", "th_sl"}},   {"XS", {"jxc_lsxssp", "ls_sl"}},
    {"XT", {"jxc_xsthsp", "th_sl"}}, {"DB", {"jxc_dbsp", "db_sl"}}, {"BS", {"jxc_bssp", "bs_sl"}},
    {"BY", {"jxc_bysp", "by_sl"}},   {"SC", {"jxc_scrksp", "sc_sl"}}, {"ST", {"jxc_scrksp", "sc_sl"}},
    {"LY", {"jxc_bmlysp", "ly_sl"}}, {"LT", {"jxc_bmlysp", "ly_sl"}},
};

// Builds the select of one kind. Columns keep the same order and aliases whatever the kind,
// because the union matches them by position and the grid finds them by alias.
TSqlText Branch(const TDocBranch& b, const QDate& from, const QDate& to, const QString& keyword)
{
    const QString a = QStringLiteral("a.");
    const QString party = QString::fromUtf8(b.party);
    // An operator without the price right of a kind does not see its amounts.
    const bool amounts = *b.due && (b.costPrices ? Comm::ShowCostPrice : Comm::ShowSalePrice);
    // Three cases: a.j_yfje for a purchase the operator may see, null where the price right is
    // missing, and 0 for kinds such as transfers that have no amounts at all.
    const QString due = amounts ? a + QLatin1String(b.due) : (*b.due ? QStringLiteral("null") : QStringLiteral("0"));
    const QString paid = amounts ? a + QLatin1String(b.paid) : (*b.due ? QStringLiteral("null") : QStringLiteral("0"));
    TSqlText s;
    // The party text is cut at its first comma: "b.ghs_name,jxc_ghsxx b" gives b.ghs_name for the
    // select list and "jxc_ghsxx b" for the from list. Kinds without a party show dashes and leave
    // out the join. User and warehouse are inner joins, so a document needs a match in both to be
    // listed.
    s.Add(QStringLiteral("select a.gl_djh as djh,a.") + QLatin1String(b.date) + QStringLiteral(" as rq,") + due +
          QStringLiteral(" as yfje,") + paid + QStringLiteral(" as sfje,'") + QString::fromUtf8(b.kind) +
          QStringLiteral("' as zflx,a.") + QLatin1String(b.note) + QStringLiteral(" as dnote,a.a_name,") +
          (party.isEmpty() ? QStringLiteral("'---------'") : party.section(QLatin1Char(','), 0, 0)) +
          QStringLiteral(" as ghskh,c.u_name,d.ck_name,") + QString::number(b.dsort) + QStringLiteral(" as dsort from ") +
          QLatin1String(b.table) + QStringLiteral(" a,") +
          (party.isEmpty() ? QString() : party.section(QLatin1Char(','), 1) + QStringLiteral(",")) +
          QStringLiteral("jxc_user c,jxc_ckxx d where ") +
          (party.isEmpty() ? QString() : QLatin1String(b.partyJoin) + QStringLiteral(" and ")) +
          QStringLiteral("a.u_sn=c.u_sn and a.") + QLatin1String(b.warehouse) + QStringLiteral("=d.ck_sn and ") +
          QLatin1String(b.condition));
    s.Add(DateRangeClause(a + QLatin1String(b.date), from, to));
    s.Add(KeywordClause({QStringLiteral("a.gl_djh"), a + QLatin1String(b.note)}, keyword));
    if (b.bound)
        s.Add(WarehouseBindingClause(QStringLiteral("d.ck_asn")));
    return s;
}

TGridColumn Col(const char* field, const char* caption, int width = 80)
{
    return {QLatin1String(field), QString::fromUtf8(caption), true, width};
}

} // namespace

TF_Djcx::TF_Djcx(QWidget* parent) : TQueryWindow(QStringLiteral("Q_Djcx1"), parent)
{
    setWindowTitle(QStringLiteral("单据查询"));
    auto* explain = new QLabel(QStringLiteral("单据查询可以查询系统中的所有有关库存操作的单据，包括：\r"
                                              "采购进货单、采购退货单、销售单、销售退货单、库存调拨单、部门领用单、生产入库单等。")
                                   .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    ButtonRow()->addWidget(new QLabel(QStringLiteral("说明：")), 0, Qt::AlignTop);
    ButtonRow()->addWidget(explain, 1);
    AddCommand("btnChakan2", QStringLiteral("查看单据"), [this] { btn_ChaKanClick(); });
    AddCommand("btn_Exit3", QStringLiteral("退出"), [this] { reject(); });
    AddKeyword(QStringLiteral("输入单据号或备注信息进行查询："), true, "tname");
    tKey->setPlaceholderText(QStringLiteral("回车键开始查询"));
    tKey->setToolTip(tKey->placeholderText());
    // Runs this class's Search, so Enter refreshes the lower grid as well.
    connect(tKey, &QLineEdit::returnPressed, this, [this] { Search(); });
    AddDateRange(QStringLiteral("查询日期："));
    AddSearchButton("btnSearch3");
    // The alias that SearchSql gives to gl_djh; the two must agree.
    SetNumberField(QStringLiteral("djh"));
    DropCopyItem();
    // The amounts of purchases are costs, those of sales sale prices: the
    // list mixes both, so it shows them to an operator holding both rights.
    SetPriceRule({{QStringLiteral("yfje"), QStringLiteral("sfje")}, true});
    grid->SetAutoWidth(true);
    QList<TViewKind> kinds;
    // Taken from kLines, so the prefixes offered for viewing are those whose lines can be shown
    // below.
    for (const auto& [prefix, lines] : kLines)
        kinds.append({QLatin1String(prefix), false});
    SetViewKinds(kinds);
    TGridColumn number = Col("djh", "单据号", 110);
    number.footer = TFooterKind::Text;
    number.footerText = QStringLiteral("单据合计：");
    TGridColumn date = Col("rq", "开单日期", 125);
    date.footer = TFooterKind::Count;
    grid->SetColumns({number, date, Col("zflx", "单据类型"), Col("ghskh", "供货商/客户", 120), Col("ck_name", "仓库名称"),
                      Col("yfje", "应付金额"), Col("sfje", "实付金额"), Col("u_name", "经办人", 60),
                      Col("dnote", "备注", 120)});
    RzPanel_Bott = new QWidget;
    RzPanel_Bott->setObjectName(QStringLiteral("RzPanel_Bott"));
    auto* bottom = new QVBoxLayout(RzPanel_Bott);
    bottom->setContentsMargins(0, 0, 0, 0);
    xxnr = new QLabel(QStringLiteral("单据的详细内容："));
    xxnr->setObjectName(QStringLiteral("xxnr"));
    bottom->addWidget(xxnr);
    // The same query that setDjDetail opens and FormClose closes, so the name has to match in the
    // three places.
    cxGrid2 = new TDataGrid(F_DataModule->Q(QStringLiteral("Q_Djcx2")));
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->SetFooterVisible(true);
    cxGrid2->SetAutoWidth(true);
    TGridColumn goods = Col("g_sn", "商品编号");
    goods.footer = TFooterKind::Count;
    goods.footerText = QStringLiteral("记录数：");
    TGridColumn qty = Col("sl", "数量");
    qty.footer = TFooterKind::Sum;
    cxGrid2->SetColumns({goods, Col("g_name", "商品名称", 140), Col("dw_name", "单位", 50), Col("gg_name", "规格型号"),
                         Col("color_name", "颜色", 60), qty});
    bottom->addWidget(cxGrid2, 1);
    Column()->addWidget(RzPanel_Bott);
    // Connected after xxnr and cxGrid2 exist, since setDjDetail uses both.
    connect(grid, &TDataGrid::CurrentRowChanged, this, [this] { setDjDetail(); });
    SetCloseOnExit(true, false);
}

// Each activation starts afresh with the current month and no keyword, so filters entered earlier
// are lost.
void TF_Djcx::FormActivate()
{
    dates->SetRange(ThisMonthRange(TDateRangeBar::Today()));
    tKey->clear();
    Search();
    SetMoneyColumnFormat(*grid, QStringLiteral("yfje"));
    SetMoneyColumnFormat(*grid, QStringLiteral("sfje"));
    SetQtyColumnFormat(*cxGrid2, QStringLiteral("sl"));
    ApplyColumnRules();
}

// The constructor hands the base class just Q_Djcx1, so the query of the lower grid is closed
// here.
void TF_Djcx::FormClose()
{
    TQueryWindow::FormClose();
    F_DataModule->Q(QStringLiteral("Q_Djcx2")).Close();
}

// The whole union is wrapped as a derived table so that dsort can order the kinds across branches.
// Nothing orders the documents within one rank.
TSqlText TF_Djcx::SearchSql()
{
    const QString keyword = Keyword();
    TSqlText s{QStringLiteral("select * from (")};
    // Keeps "union" out of the place before the first select.
    bool first = true;
    for (const TDocBranch& b : kBranches) {
        if (!first)
            s.Add(QStringLiteral(" union "));
        first = false;
        s.Add(Branch(b, From(), To(), keyword));
    }
    return s.Add(QStringLiteral(") DERIVEDTBL order by dsort"));
}

// Refreshes the details itself and so does not depend on the grid reporting a row change, for
// instance when nothing was found. The focus then moves to the grid, where the arrow keys step
// through the documents.
void TF_Djcx::Search()
{
    TQueryWindow::Search();
    setDjDetail();
    grid->setFocus();
}

void TF_Djcx::setDjDetail()
{
    TQuery& lines = F_DataModule->Q(QStringLiteral("Q_Djcx2"));
    // With no document there is nothing to look up: the old lines are closed and the caption
    // emptied, so nothing of the last document remains.
    if (Query().IsEmpty()) {
        lines.Close();
        xxnr->clear();
        cxGrid2->UpdateSummaries();
        return;
    }
    const QString number = Query().FieldByName(QStringLiteral("djh")).AsString();
    xxnr->setText(QStringLiteral("单据") + number + QStringLiteral("的详细内容："));
    // A number starting with "CJ" takes its lines from jxc_jhsp and the quantity from jh_sl.
    for (const auto& [prefix, line] : kLines)
        if (number.startsWith(QLatin1String(prefix))) {
            // Table and column come from kLines because a placeholder cannot stand for an
            // identifier; the number itself is bound as a parameter. The quantity is renamed sl,
            // so one set of columns serves the different line tables.
            OpenQuery(lines,
                      QStringLiteral("select a.") + QLatin1String(line.second) +
                          QStringLiteral(" as sl,b.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name from ") +
                          QLatin1String(line.first) +
                          QStringLiteral(" a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id"),
                      {number});
            // The prefixes are distinct and equally long, so no later entry could match.
            break;
        }
    cxGrid2->UpdateSummaries();
}

// Gives the lower panel a fixed height and leaves the rest to the list: a window 600 high gets
// 245, one of 900 gets (900 - 260) / 2 = 320. RzPanel_Bott is used unchecked, so the constructor
// must have created it before the first resize event.
void TF_Djcx::resizeEvent(QResizeEvent* event)
{
    TQueryWindow::resizeEvent(event);
    RzPanel_Bott->setFixedHeight(height() <= 650 ? 245 : (height() - 260) / 2);
}
