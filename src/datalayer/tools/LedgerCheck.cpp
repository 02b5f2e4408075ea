#include "LedgerCheck.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockWalk.h"
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <QLatin1String>

namespace {

TConnection& Conn() { return F_DataModule->ADOConn; }

QString N(double v) { return FloatToText(v); }

const char* const kFigureNames[FigureCount] = {"gl_sqsl", "gl_sqje", "gl_kc", "gl_pjjj", "gl_kczje"};

void CheckGoodsTotals(QStringList& out)
{
    TStatement st(Conn(), QStringLiteral("select g.g_sn,coalesce(g.g_kc,0),coalesce((select sum(k.kc_sl) from jxc_kcsp k "
                                         "where k.g_sn=g.g_sn),0) from jxc_goods g where g.g_sn<>'00000000' order by g.g_sn"));
    while (st.Step()) {
        const double total = ColumnNumber(st, 1);
        const double sum = ColumnNumber(st, 2);
        if (!SameFigure(total, sum))
            out << QStringLiteral("商品%1：g_kc 为 %2，各仓库 kc_sl 之和为 %3").arg(st.Text(0), N(total), N(sum));
    }
}

struct TStockRow {
    double qty = 0;
    double cost = 0;
};

std::map<std::pair<QString, QString>, TStockRow> StockRows()
{
    std::map<std::pair<QString, QString>, TStockRow> rows;
    TStatement st(Conn(), QStringLiteral("select upper(g_sn),upper(ck_sn),coalesce(kc_sl,0),coalesce(kc_cbj,0) "
                                         "from jxc_kcsp where g_sn<>'00000000'"));
    while (st.Step()) {
        TStockRow& row = rows[{st.Text(0), st.Text(1)}];
        row.qty += ColumnNumber(st, 2);
        row.cost = ColumnNumber(st, 3);
    }
    return rows;
}

// Each pair opens as every walk opens a pair with no earlier row.
void CheckStockLedger(QStringList& out)
{
    const TWalkRounding rounding = TWalkRounding::Current();
    auto stock = StockRows();
    const bool fixedCost = IsTrueText(Comm::Param_cs_cs009);
    ForEachLedgerPair(Conn(), [&](const TLedgerPair& pair, std::vector<TWalkRow>& rows) {
        TWalkState state;
        if (!rows.front().carriesAverage)
            state.avg = GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {pair.goodsSn}).toDouble();
        state.avg = FirstRowOpeningAverage(rows, state.avg);
        WalkLedgerRows(state, rows, rounding, true);
        const QString where = QStringLiteral("商品%1仓库%2").arg(pair.goodsSn, pair.warehouseSn);
        for (const TWalkRow& row : rows)
            for (int f = 0; f < FigureCount; ++f)
                if (!SameFigure(row.stored[f], row.fresh[f]))
                    out << QStringLiteral("%1：第 %2 行 %3 为 %4，重算为 %5")
                               .arg(where, QString::number(row.id), QLatin1String(kFigureNames[f]), N(row.stored[f]),
                                    N(row.fresh[f]));
        const auto key = std::make_pair(pair.goodsSn.toUpper(), pair.warehouseSn.toUpper());
        const auto it = stock.find(key);
        const double kcsl = it == stock.end() ? 0.0 : it->second.qty;
        if (std::fabs(kcsl - state.qty) > 0.5 * std::pow(10.0, -rounding.qty) + 5e-7)
            out << QStringLiteral("%1：台账结存 %2，kc_sl 为 %3").arg(where, N(state.qty), N(kcsl));
        if (it == stock.end())
            return;
        if (!fixedCost && !SameFigure(it->second.cost, state.avg))
            out << QStringLiteral("%1：台账均价 %2，kc_cbj 为 %3").arg(where, N(state.avg), N(it->second.cost));
        stock.erase(it);
    });
    for (const auto& [pair, row] : stock)
        if (!SameFigure(row.qty, 0))
            out << QStringLiteral("商品%1仓库%2：没有台账记录，kc_sl 为 %3").arg(pair.first, pair.second, N(row.qty));
}

// The running figures the books keep, each held at the columns' six decimals:
// a sum left in binary (0.1 + 0.2) is a figure nobody entered.
void CheckStoredDecimals(QStringList& out)
{
    const struct {
        const char* table;
        const char* key;
        const char* column;
    } figures[] = {
        {"jxc_kcsp", "g_sn||'/'||ck_sn", "kc_sl"}, {"jxc_kcsp", "g_sn||'/'||ck_sn", "kc_xssl"},
        {"jxc_kcsp", "g_sn||'/'||ck_sn", "kc_cbj"}, {"jxc_goods", "g_sn", "g_kc"},
        {"jxc_goods", "g_sn", "g_pjjj"},            {"jxc_goodslist", "id", "gl_sqsl"},
        {"jxc_goodslist", "id", "gl_sqje"},         {"jxc_goodslist", "id", "gl_kc"},
        {"jxc_goodslist", "id", "gl_pjjj"},         {"jxc_goodslist", "id", "gl_kczje"},
        {"jxc_ysyfk", "id", "k_ljje"},              {"jxc_khxx", "kh_sn", "kh_lwje"},
        {"jxc_ghsxx", "ghs_sn", "ghs_lwje"},
    };
    for (const auto& f : figures) {
        TStatement st(Conn(), QStringLiteral("select %1,%2 from %3 where %2<>round(%2,6)")
                                  .arg(QLatin1String(f.key), QLatin1String(f.column), QLatin1String(f.table)));
        while (st.Step())
            out << QStringLiteral("%1 %2：%3 为 %4，不是六位小数")
                       .arg(QLatin1String(f.table), st.Text(0), QLatin1String(f.column),
                            QString::number(ColumnNumber(st, 1), 'g', 17));
    }
}

void CheckPartyTotal(QStringList& out, const QString& kind, const QString& party, double balance)
{
    const bool customer = kind == QLatin1String("kh");
    if (!customer && kind != QLatin1String("ghs"))
        return;
    TStatement st(Conn(), customer ? QStringLiteral("select coalesce(kh_lwje,0) from jxc_khxx where kh_sn=?")
                                   : QStringLiteral("select coalesce(ghs_lwje,0) from jxc_ghsxx where ghs_sn=?"));
    st.Bind({party});
    if (st.Step() && !SameFigure(ColumnNumber(st, 0), balance))
        out << QStringLiteral("往来单位 %1 %2：结余 %3，记录为 %4").arg(kind, party, N(balance), N(ColumnNumber(st, 0)));
}

void CheckPartyLedger(QStringList& out)
{
    TStatement st(Conn(), QStringLiteral("select k_type,k_ghskh,id,coalesce(k_qcje,0),coalesce(k_yfje,0),"
                                         "coalesce(k_sfje,0),coalesce(k_ljje,0) from jxc_ysyfk "
                                         "order by k_type,k_ghskh,k_rq,id"));
    QString kind;
    QString party;
    double balance = 0;
    bool any = false;
    while (st.Step()) {
        const QString k = st.Text(0);
        const QString p = st.Text(1);
        if (!any || k.compare(kind, Qt::CaseInsensitive) != 0 || p.compare(party, Qt::CaseInsensitive) != 0) {
            if (any)
                CheckPartyTotal(out, kind, party, balance);
            kind = k;
            party = p;
            balance = 0;
            any = true;
        }
        balance = NextPartyBalance(balance, ColumnNumber(st, 3), ColumnNumber(st, 4), ColumnNumber(st, 5));
        if (!SameFigure(balance, ColumnNumber(st, 6)))
            out << QStringLiteral("往来单位 %1 %2：第 %3 行 k_ljje 为 %4，重算为 %5")
                       .arg(kind, party, st.Text(2), N(ColumnNumber(st, 6)), N(balance));
    }
    if (any)
        CheckPartyTotal(out, kind, party, balance);
}

// An approved trade document's lines and its ledger rows: per goods the same
// count, quantity and amount (returns post them negative). The pseudo goods
// carry no stock and may have no goods row to post.
struct TPostedKind {
    const char* header;
    const char* lines;
    const char* status;
    const char* qty;
    const char* amount;
    const char* flag;
    int sign;
};

const TPostedKind kPostedKinds[] = {
    {"jxc_jhd", "jxc_jhsp", "j_status", "jh_sl", "jh_zje", "cj", 1},
    {"jxc_thd", "jxc_thsp", "th_status", "th_sl", "th_zje", "ct", -1},
    {"jxc_lsxsd", "jxc_lsxssp", "ls_status", "ls_sl", "ls_zje", "xs", 1},
    {"jxc_xsthd", "jxc_xsthsp", "th_status", "th_sl", "th_zje", "xt", -1},
};

void CheckPostedLines(QStringList& out)
{
    for (const TPostedKind& k : kPostedKinds) {
        const QString approved = QStringLiteral("select gl_djh from %1 where %2=1").arg(QLatin1String(k.header),
                                                                                         QLatin1String(k.status));
        TStatement st(Conn(),
                      QStringLiteral("select djh,g_sn,sum(lq),sum(gq),sum(la),sum(ga),sum(ln),sum(gn) from ("
                                     "select gl_djh as djh,g_sn,%1*coalesce(%2,0) as lq,0 as gq,%1*coalesce(%3,0) as la,"
                                     "0 as ga,1 as ln,0 as gn from %4 where gl_djh in (%5) and g_sn<>'00000000' "
                                     "union all select gl_djh,g_sn,0,coalesce(gl_sl,0),0,coalesce(gl_zje,0),0,1 "
                                     "from jxc_goodslist where gl_flag=? and gl_djh in (%5) and g_sn<>'00000000') "
                                     "group by djh,g_sn order by djh,g_sn")
                          .arg(QString::number(k.sign), QLatin1String(k.qty), QLatin1String(k.amount),
                               QLatin1String(k.lines), approved));
        st.Bind({QLatin1String(k.flag)});
        while (st.Step())
            if (!SameFigure(ColumnNumber(st, 2), ColumnNumber(st, 3)) || !SameFigure(ColumnNumber(st, 4), ColumnNumber(st, 5))
                || st.Value(6).toLongLong() != st.Value(7).toLongLong())
                out << QStringLiteral("单据%1商品%2：%3 行 数量 %4 金额 %5，台账 %6 行 数量 %7 金额 %8")
                           .arg(st.Text(0), st.Text(1), st.Text(6), N(ColumnNumber(st, 2)), N(ColumnNumber(st, 4)),
                                st.Text(7), N(ColumnNumber(st, 3)), N(ColumnNumber(st, 5)));
    }
}

// One difference per row of the query: issue number, line id, issued, returned.
void ReportIssueLines(QStringList& out, const QString& sql, const QString& returnedWord)
{
    TStatement st(Conn(), sql);
    while (st.Step())
        out << QStringLiteral("领用单%1第 %2 行：领用 %3，%4 %5")
                   .arg(st.Text(0), st.Text(1), N(ColumnNumber(st, 2)), returnedWord, N(ColumnNumber(st, 3)));
}

// No more comes back than was issued: what the approved returns pointing at an
// issue line bring back of its goods (of other goods: nothing was issued), and
// what an approved issue line records as returned, stay within its quantity.
// An issue line gone while a close dated before the return stands went with
// the closed documents: there is nothing left to compare the return with.
void CheckReturnedLines(QStringList& out)
{
    ReportIssueLines(out, QStringLiteral(
        "select coalesce(i.gl_djh,max(r.gl_djh2)),r.id2,case when r.g_sn=i.g_sn then coalesce(i.ly_sl,0) else 0 end,"
        "sum(r.ly_sl) from jxc_bmlysp r join jxc_bmlyd h on h.gl_djh=r.gl_djh and h.ly_status=1 and h.ly_flag=-1 "
        "left join jxc_bmlysp i on i.id=r.id2 and i.ly_flag=1 where r.ly_flag=-1 and (i.id is not null or not "
        "exists(select 1 from jxc_nj n where n.nj_year<h.ly_rq)) "
        "group by r.id2,r.g_sn having sum(r.ly_sl)>case when r.g_sn=i.g_sn then coalesce(i.ly_sl,0) else 0 end+0.0000005 "
        "order by r.id2"), QStringLiteral("已审核退回"));
    ReportIssueLines(out, QStringLiteral(
        "select i.gl_djh,i.id,coalesce(i.ly_sl,0),coalesce(i.ly_hhsl,0) from jxc_bmlysp i where i.ly_flag=1 and "
        "coalesce(i.ly_hhsl,0)>coalesce(i.ly_sl,0)+0.0000005 and exists(select 1 from jxc_bmlyd h where "
        "h.gl_djh=i.gl_djh and h.ly_status=1 and h.ly_flag=1) order by i.id"), QStringLiteral("记为已退回"));
}

// Whether ledger row l of a material or scrap may have left at another
// average than the one its walk now carries: a row of its pair dated before it
// was entered after it (a carry-forward row counts as entered with the last of
// the rows it folded); an average change revalued the row itself since; or it
// left at an average of 0, which the outbound cost pass replaces with the
// pair's current cost. Binds the revaluation mark and the carry-forward text.
const QString kNotHeldToItsAverage = QStringLiteral(
    "(coalesce(l.gl_bz,'')=? or coalesce(l.gl_pjjj,0)=0 or exists(select 1 from jxc_goodslist r where "
    "r.g_sn=l.g_sn and r.ck_sn=l.ck_sn and r.gl_kdrq<l.gl_kdrq and (r.id>l.id or (r.gl_flag='qc' and r.gl_note=? "
    "and r.%1>l.id))))").arg(kClosedEntryColumn);

// An assembly makes what it consumes: its products enter at what its
// materials left at, and each material and scrap row leaves at the average its
// walk carries. Rows that may have left at another one (above) are not held
// to it; nor, as the outbound cost pass re-costs such material rows and never
// the products, are their assemblies.
void CheckAssemblies(QStringList& out)
{
    const QVariantList marks{kRevaluationText, kCarryForwardText};
    TStatement made(Conn(), QStringLiteral("select gl_djh,sum(case when gl_flag='jg' then coalesce(gl_zje,0) else 0 end),"
                                           "-sum(case when gl_flag='pl' then coalesce(gl_zje,0) else 0 end) from jxc_goodslist "
                                           "where gl_flag in ('jg','pl') and gl_djh not in (select l.gl_djh from "
                                           "jxc_goodslist l where l.gl_flag='pl' and ")
                                + kNotHeldToItsAverage + QStringLiteral(") group by gl_djh order by gl_djh"));
    made.Bind(marks);
    while (made.Step())
        if (!SameFigure(ColumnNumber(made, 1), ColumnNumber(made, 2)))
            out << QStringLiteral("单据%1：产品入库金额 %2，配料消耗金额 %3")
                       .arg(made.Text(0), N(ColumnNumber(made, 1)), N(ColumnNumber(made, 2)));
    TStatement left(Conn(), QStringLiteral("select l.gl_djh,l.g_sn,l.ck_sn,l.id,coalesce(l.gl_sl,0)*coalesce(l.gl_pjjj,0),"
                                           "coalesce(l.gl_zje,0) from jxc_goodslist l where l.gl_flag in ('pl','bf') and "
                                           "not ")
                                + kNotHeldToItsAverage + QStringLiteral(" order by l.id"));
    left.Bind(marks);
    while (left.Step())
        if (!SameFigure(AsStored(ColumnNumber(left, 4)), ColumnNumber(left, 5)))
            out << QStringLiteral("单据%1商品%2仓库%3：第 %4 行按结存均价出库 %5，记录为 %6")
                       .arg(left.Text(0), left.Text(1), left.Text(2), left.Text(3), N(AsStored(ColumnNumber(left, 4))),
                            N(ColumnNumber(left, 5)));
}

} // namespace

QStringList CheckLedgerInvariants()
{
    QStringList out;
    CheckGoodsTotals(out);
    CheckStoredDecimals(out);
    CheckStockLedger(out);
    CheckPartyLedger(out);
    CheckPostedLines(out);
    CheckReturnedLines(out);
    CheckAssemblies(out);
    return out;
}
