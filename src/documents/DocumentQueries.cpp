/*
 * Builds and opens the selects behind the entry, pending and query tabs of a document window.
 * Table and column names come from the kind and are filled in with arg; values go into a
 * QVariantList whose order must match the question marks of the finished text, so moving a
 * condition means moving its value too. Headers with status 0 feed the pending list, those with
 * status 1 the document list and the summary, while the detail views read the ledger
 * jxc_goodslist. The key helpers append their values while returning their text; WarehouseBinding
 * adds a condition without a value.
 */
#include "DocumentQueries.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1Char>
#include <QLatin1String>

namespace {

// An empty key becomes "%%", which matches every text that is not null, so an unfiltered list
// needs no branch of its own.
QString Like(const QString& key) { return QLatin1Char('%') + key + QLatin1Char('%'); }

// "(b.sn like ? or b.name like ? or b.jm like ?)" with its three values.
QString PartyLike(const TDocumentParty& p, const QString& alias, const QString& key, QVariantList& params)
{
    params << Like(key) << Like(key) << Like(key);
    return QStringLiteral(" and (%1.%2 like ? or %1.%3 like ? or %1.%4 like ?) ").arg(alias, p.sn, p.name, p.jm);
}

// The query tab's key: the party, and for returns the document number too.
QString QueryKeyLike(const TDocumentKind& kind, const QString& partyAlias, const QString& numberColumn,
                     const QString& key, QVariantList& params)
{
    const TDocumentParty& p = *kind.party;
    params << Like(key) << Like(key) << Like(key);
    QString number;
    // The number's value is appended last because its condition is the last alternative inside the
    // parentheses. Key 12 gives a return four values "%12%", another kind three.
    if (kind.returnHabits) {
        number = QStringLiteral(" or %1 like ?").arg(numberColumn);
        params << Like(key);
    }
    return QStringLiteral(" and (%1.%2 like ? or %1.%3 like ? or %1.%4 like ?%5) ")
        .arg(partyAlias, p.sn, p.name, p.jm, number);
}

// The goods name, with the gift marker after it on the lines of a selling kind.
QString GoodsNameOf(const TDocumentKind& kind, const QString& goods, const QString& line)
{
    if (!kind.Sells())
        return goods + QStringLiteral(".g_name");
    // Text joined to null gives null in SQL, so without coalesce a line with no marker would lose
    // its goods name.
    return QStringLiteral("(%1.g_name||coalesce(%2.%3,'')) as g_name").arg(goods, line, kind.giftMark);
}

} // namespace

// The number is bound first and the operator's name second, for the condition OwnRow writes. The
// join is an inner one, so a line whose goods code is not in jxc_goods does not show.
void OpenEntryLines(const TDocumentKind& kind, TQuery& query, const QString& number)
{
    // Sales and sales return lines show the discounted price too.
    const QString sells = GoodsNameOf(kind, QStringLiteral("a"), QStringLiteral("b")) + QLatin1Char(',')
        + (kind.HasSaleLines() ? QStringLiteral("b.%1*b.%2 as sj,").arg(kind.price, kind.rate) : QString());
    OpenQuery(query,
              QStringLiteral("select b.*,%1a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,a.g_bz "
                             "from jxc_goods a,%2 b where a.g_sn=b.g_sn and b.gl_djh=? and %3 order by b.id")
                  .arg(sells, kind.lines, OwnRow(QStringLiteral("b"))),
              {number, Comm::OperatorName});
    // The select joins two tables, so the query has to be told which one its edits belong to.
    query.SetUpdateTable(kind.lines);
}

bool WarehouseBound()
{
    // A role of 100001 sees all warehouses even while the setting is "1".
    return Comm::Param_cs_cgyh == QLatin1String("1") && Comm::OperatorRoleSn != QLatin1String("100001");
}

// The alias must be the one jxc_ckxx has in the surrounding text. Alias c and operator 100023 give
// " and c.ck_asn like '%100023%' ".
QString WarehouseBinding(const QString& alias)
{
    // The operator code is a six-digit code of our own, never typed text.
    return WarehouseBound() ? QStringLiteral(" and %1.ck_asn like '%%2%' ").arg(alias, Comm::OperatorSn) : QString();
}

QString PartyKey(const TDocumentKind& kind, const QString& typed)
{
    // The two words are compared after trimming and before SafeSqlText, so "全部供货商" typed with
    // stray spaces still means no filter.
    const QString key = typed.trimmed();
    if (kind.party && (key == kind.party->allWord || key == kind.party->currentWord))
        return QString();
    return SafeSqlText(key);
}

// partyKey is used as handed in: the two no-filter words must already have been emptied by
// PartyKey. docKey is trimmed and passed through SafeSqlText here.
void OpenPendingList(const TDocumentKind& kind, TQuery& query, const QString& partyKey, const QString& docKey)
{
    const TDocumentParty& p = *kind.party;
    QVariantList params;
    // Settled by the amount paid, what is left unpaid will be the discount.
    const QString discount = kind.discount.isEmpty()
        ? QStringLiteral("0")
        : QStringLiteral("(case when a.%1=0 then a.%2-a.%3 else coalesce(a.%4,0) end)")
              .arg(kind.settle, kind.due, kind.paid, kind.discount);
    // yhje is the discount and wfje what stays owed. With 100 due and 95 paid, a settle of 0 gives
    // yhje 5 and wfje 0; another settle with a stored discount of 2 gives 2 and 3. PartyLike
    // appends its three values while this text is built, ahead of the four below.
    QString sql = QStringLiteral("select a.*,a.%1-a.%2-%3 as wfje,%3 as yhje,b.%4,c.ck_name,d.u_name from %5 a,%6 b,"
                                 "jxc_ckxx c,jxc_user d where a.%7=b.%7 and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.%8=0 ")
                      .arg(kind.due, kind.paid, discount, p.name, kind.header, p.table, p.sn, kind.status)
        + WarehouseBinding(QStringLiteral("c")) + PartyLike(p, QStringLiteral("b"), partyKey, params);
    const QString k = Like(SafeSqlText(docKey.trimmed()));
    params << k << k << k << k;
    sql += QStringLiteral(
               " and (a.gl_djh like ? or c.ck_name like ? or c.ck_sn like ? or a.%1 like ?) order by a.gl_djh")
               .arg(kind.note);
    OpenQuery(query, sql, params);
}

void OpenPendingLines(const TDocumentKind& kind, TQuery& query, const QString& number)
{
    // Here the lines are a and the goods b, the reverse of OpenEntryLines, so GoodsNameOf gets its
    // aliases swapped. There is no condition on the operator: the lines show whoever entered them.
    OpenQuery(query,
              QStringLiteral("select a.*,%1,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz from %2 a,"
                             "jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id")
                  .arg(GoodsNameOf(kind, QStringLiteral("b"), QStringLiteral("a")), kind.lines),
              {number});
    query.SetUpdateTable(kind.lines);
}

void OpenDocumentList(const TDocumentKind& kind, TQuery& query, const TQueryRange& r)
{
    const TDocumentParty& p = *kind.party;
    QVariantList params{r.from, r.to};
    // Chained arg calls fill the lowest numbers still open, first %1 to %9, then %10 to %14, then
    // the sign for %15, so their order matters. With amountSign -1 a stored due of -100 shows as
    // 100.
    const QString sql
        = QStringLiteral(
              "select a.gl_djh as djh,a.%1,a.%2 as rq,%15*a.%3 as yfje,%15*a.%4 as sfje,a.ck_sn,%15*(a.%3-a.%4-%5) as wfje,"
              "%15*%5 as yhje,'%6' as zflx,a.%7 as dnote,a.a_name,b.%8,b.%9,'1' as dsort,a.%10,a.%11,c.ck_name,"
              "d.u_name from %12 a,%13 b,jxc_ckxx c,jxc_user d where a.%1=b.%1 and a.%14=1 and a.ck_sn=c.ck_sn "
              "and a.u_sn=d.u_sn ")
              .arg(p.sn, kind.date, kind.due, kind.paid, kind.DiscountOr0(QStringLiteral("a")), kind.withdrawWord,
                   kind.note, p.name, p.jm)
              .arg(kind.checker, kind.checkDate, kind.header, p.table, kind.status)
              .arg(kind.amountSign)
        + WarehouseBinding(QStringLiteral("c")) + QStringLiteral(" and a.%1>=? and a.%1<=? ").arg(kind.date)
        + QueryKeyLike(kind, QStringLiteral("b"), QStringLiteral("a.gl_djh"), r.partyKey, params)
        + QStringLiteral(" order by a.%1 desc,a.gl_djh desc").arg(kind.date);
    OpenQuery(query, sql, params);
}

void OpenSummary(const TDocumentKind& kind, TQuery& query, const TQueryRange& r)
{
    const TDocumentParty& p = *kind.party;
    QVariantList params{r.from, r.to};
    // The inner select totals the approved lines per goods code; the outer one adds the goods'
    // columns, which therefore need no grouping. Totals are taken as the lines hold them, without
    // amountSign.
    const QString sql
        = QStringLiteral(
              "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.sl,b.zje from "
              "jxc_goods a,(select c.g_sn,sum(c.%1) as sl,sum(c.%2) as zje from %3 c,%4 d,%5 e,jxc_ckxx f where "
              "c.gl_djh=d.gl_djh and d.%6=1 and d.ck_sn=f.ck_sn and d.%7=e.%7 ")
              .arg(kind.qty, kind.amount, kind.lines, kind.header, p.table, kind.status, p.sn)
        + WarehouseBinding(QStringLiteral("f")) + QStringLiteral(" and d.%1>=? and d.%1<=? ").arg(kind.date)
        + QueryKeyLike(kind, QStringLiteral("e"), QStringLiteral("d.gl_djh"), r.partyKey, params)
        + QStringLiteral("group by c.g_sn) b where a.g_sn=b.g_sn order by a.g_sn");
    OpenQuery(query, sql, params);
}

void OpenDetail(const TDocumentKind& kind, TQuery& query, const TQueryRange& r)
{
    const TDocumentParty& p = *kind.party;
    // The ledger keeps the party's code in ghs_sn whatever the party's own column is called, hence
    // the join of a.ghs_sn with p.sn.
    QVariantList params{kind.ledgerFlag};
    // A kind stored negative (returns) shows its ledger rows negated.
    QString sql = QStringLiteral("select a.*,%3*a.gl_sl as sl,%3*a.gl_zje as zje from jxc_goodslist a,%1 b,jxc_ckxx c "
                                 "where a.gl_flag=? and a.ghs_sn=b.%2 and a.ck_sn=c.ck_sn ")
                      .arg(p.table, p.sn)
                      .arg(kind.amountSign)
        + WarehouseBinding(QStringLiteral("c")) + QStringLiteral("and a.gl_djh<>'' ")
        + QueryKeyLike(kind, QStringLiteral("b"), QStringLiteral("a.gl_djh"), r.partyKey, params);
    // The dates are appended only now because their condition follows the party key's, unlike in
    // the document list and the summary.
    params << r.from << r.to;
    sql += QStringLiteral(" and a.gl_kdrq>=? and a.gl_kdrq<=? order by a.id");
    OpenQuery(query, sql, params);
}

void OpenPostedLines(const TDocumentKind& kind, TQuery& query, const QString& number)
{
    // Rows are chosen by number alone, without flag, party or warehouse; only the sign depends on
    // the kind.
    OpenQuery(query,
              QStringLiteral("select *,%1*gl_sl as sl,%1*gl_zje as zje from jxc_goodslist where gl_djh=? order by id")
                  .arg(kind.amountSign),
              {number});
}

void OpenSummaryDetail(const TDocumentKind& kind, TQuery& query, const TQueryRange& r, const QString& goodsSn)
{
    const TDocumentParty& p = *kind.party;
    QStringList flags;
    QVariantList params;
    // {"cj","ct"} becomes "a.gl_flag=? or a.gl_flag=?". The parentheses around %3 keep the "or"
    // from bypassing the join conditions. At least one flag is required, since empty parentheses
    // are not valid SQL.
    for (const QString& f : kind.summaryDetailFlags) {
        flags << QStringLiteral("a.gl_flag=?");
        params << f;
    }
    // A return's ledger rows are stored negative and shown as its summary counts them.
    QString sql = QStringLiteral("select a.*,%4*a.gl_sl as sl,%4*a.gl_zje as zje from jxc_goodslist a,%1 b,jxc_ckxx c "
                                 "where a.ghs_sn=b.%2 and a.ck_sn=c.ck_sn and (%3) ")
                      .arg(p.table, p.sn, flags.join(QStringLiteral(" or ")))
                      .arg(kind.amountSign)
        + WarehouseBinding(QStringLiteral("c")) + QStringLiteral(" and a.g_sn=? ");
    // The goods code must be in the list before QueryKeyLike appends the key, so that call has a
    // statement of its own.
    params << goodsSn;
    sql += QueryKeyLike(kind, QStringLiteral("b"), QStringLiteral("a.gl_djh"), r.partyKey, params);
    params << r.from << r.to;
    sql += QStringLiteral("and a.gl_kdrq>=? and a.gl_kdrq<=? order by a.id");
    OpenQuery(query, sql, params);
}
