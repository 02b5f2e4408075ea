#include "SalespersonStats.h"

namespace {

// Approved sales and returns of the range, their warehouse existing, per the
// document's salesperson (and customer): amounts due and paid, a return's as
// positive amounts returned and its refund as stored (zero or negative).
QString DocumentSums(const QString& extraKey)
{
    return QStringLiteral(
               "left join (select h.u_sn%1,sum(h.ls_yfje) as yfje,sum(h.ls_sfje) as xssfje from jxc_lsxsd h "
               "join jxc_ckxx w on w.ck_sn=h.ck_sn where h.ls_status=1 and h.ls_xsrq>=? and h.ls_xsrq<=? "
               "group by h.u_sn%1) s on s.u_sn=u.u_sn%2 "
               "left join (select h.u_sn%1,-sum(h.th_yfje) as thje,sum(h.th_sfje) as thsfje from jxc_xsthd h "
               "join jxc_ckxx w on w.ck_sn=h.ck_sn where h.th_status=1 and h.th_xsrq>=? and h.th_xsrq<=? "
               "group by h.u_sn%1) t on t.u_sn=u.u_sn%3 ")
        .arg(extraKey.isEmpty() ? QString() : QStringLiteral(",h.") + extraKey,
             extraKey.isEmpty() ? QString() : QStringLiteral(" and s.kh_sn=c.kh_sn"),
             extraKey.isEmpty() ? QString() : QStringLiteral(" and t.kh_sn=c.kh_sn"));
}

// Collections ("SK") and receivable entries ("YS", also a write-off booked
// negative) of the range, per the entry's handler (and customer). Over a long
// range the entries are read whole: found through the party index, each costs
// a visit of its row.
QString EntrySums(const QString& extraKey, const QDate& from, const QDate& to)
{
    const QString date = SumsDateColumn(QStringLiteral("k_rq"), from, to);
    return QStringLiteral(
               "left join (select u_sn%1,sum(case when k_djlx='SK' then k_sfje else 0 end) as skje,"
               "sum(case when k_djlx='YS' then k_yfje else 0 end) as yskje from jxc_ysyfk "
               "where k_djlx in ('SK','YS') and %3>=? and %3<=? group by u_sn%1) k on k.u_sn=u.u_sn%2 ")
        .arg(extraKey.isEmpty() ? QString() : QStringLiteral(",") + extraKey,
             extraKey.isEmpty() ? QString() : QStringLiteral(" and k.") + extraKey + QStringLiteral("=c.kh_sn"), date);
}

QVariantList Range(const QDate& from, const QDate& to, int times)
{
    QVariantList out;
    for (int i = 0; i < times; ++i)
        out << RangeStartText(from) << RangeEndText(to);
    return out;
}

} // namespace

// The goods with a commission of their own (kinds 1 per piece, 2 per cent of
// the amount, 3 per cent of the profit) are tied to the salesperson code of
// the sale or return each ledger row belongs to, as sales, returns and
// collections are (the design matched the ledger's name, so a renamed employee
// lost them and namesakes shared them). Gift lines give back what their ledger
// rows added: those of approved sales in every warehouse, as the ledger rows
// they correct (the design counted pending sales and the bound warehouses only).
TSqlText SalespersonPerformanceSql(const QDate& from, const QDate& to, const QString& employeeSn)
{
    TSqlText s;
    s.Add(QStringLiteral(
        "select x.*,x.yfje-x.thje as hjje,x.xssfje+x.thsfje+x.skje-x.yskje as sfje,"
        "x.yfje-x.thje-(x.xssfje+x.thsfje+x.skje-x.yskje) as wfje,"
        "(x.xssfje+x.thsfje+x.skje-x.yskje-x.xstcjea-x.xstcjeb-x.xstcjec)*x.u_tc*0.01+x.xstca+x.xstcb+x.xstcc"
        "-x.zptca-x.zptcb as tcje from (select u.u_sn,u.u_name,coalesce(u.u_tc,0) as u_tc,"
        "coalesce(s.yfje,0) as yfje,coalesce(t.thje,0) as thje,coalesce(s.xssfje,0) as xssfje,"
        "coalesce(t.thsfje,0) as thsfje,coalesce(g.xstcjea,0) as xstcjea,coalesce(g.xstcjeb,0) as xstcjeb,"
        "coalesce(g.xstcjec,0) as xstcjec,coalesce(g.xstca,0) as xstca,coalesce(g.xstcb,0) as xstcb,"
        "coalesce(g.xstcc,0) as xstcc,coalesce(k.skje,0) as skje,coalesce(k.yskje,0) as yskje,"
        "coalesce(z.zptca,0) as zptca,coalesce(z.zptcb,0) as zptcb from jxc_user u ") + DocumentSums({}),
          Range(from, to, 2));
    // Summed per document first, in the order of the ledger's document index
    // that holds every column read, then per salesperson of the documents. Only
    // goods with a commission of their own add to these sums; their kinds and
    // rates are copied once into a small table SQLite indexes for the lookups
    // (the goods' own rows are wide), and the warehouses are a list to look in.
    s.Add(QStringLiteral(
              "left join (with n as materialized (select g_sn,g_tclb,g_tc from jxc_goods where g_tclb in (1,2,3)) "
              "select d.u_sn,sum(x.xstcjea) as xstcjea,sum(x.xstca) as xstca,sum(x.xstcjeb) as xstcjeb,"
              "sum(x.xstcb) as xstcb,sum(x.xstcjec) as xstcjec,sum(x.xstcc) as xstcc from (select a.gl_djh,"
              "sum(case when n.g_tclb=1 then a.gl_zje else 0 end) as xstcjea,"
              "sum(case when n.g_tclb=1 then a.gl_sl*n.g_tc else 0 end) as xstca,"
              "sum(case when n.g_tclb=2 then a.gl_zje else 0 end) as xstcjeb,"
              "sum(case when n.g_tclb=2 then a.gl_zje*n.g_tc*0.01 else 0 end) as xstcb,"
              "sum(case when n.g_tclb=3 then a.gl_zje else 0 end) as xstcjec,"
              "sum(case when n.g_tclb=3 then a.gl_lr*n.g_tc*0.01 else 0 end) as xstcc "
              "from jxc_goodslist a cross join n "
              "where a.ck_sn in (select ck_sn from jxc_ckxx) and n.g_sn=a.g_sn and a.gl_flag in ('xs','xt')"));
    s.Add(SumsDateRangeClause(QStringLiteral("a.gl_kdrq"), from, to));
    s.Add(QStringLiteral("group by a.gl_djh) x join (select gl_djh,u_sn from jxc_lsxsd union all select gl_djh,u_sn "
                  "from jxc_xsthd) d on d.gl_djh=x.gl_djh group by d.u_sn) g on g.u_sn=u.u_sn ") +
              EntrySums({}, from, to) +
              QStringLiteral(
                  "left join (select h.u_sn,sum(case when n.g_tclb=1 then l.ls_sl*n.g_tc else 0 end) as zptca,"
                  "sum(case when n.g_tclb=3 then (l.ls_zje-l.ls_zcb)*n.g_tc*0.01 else 0 end) as zptcb "
                  "from jxc_lsxssp l join jxc_lsxsd h on h.gl_djh=l.gl_djh join jxc_ckxx w on w.ck_sn=h.ck_sn "
                  "join jxc_goods n on n.g_sn=l.g_sn where l.t_zp='(赠品)' and h.ls_status=1 "
                  "and h.ls_xsrq>=? and h.ls_xsrq<=? group by h.u_sn) z on z.u_sn=u.u_sn "
                  "where u.u_name<>''"),
          Range(from, to, 2));
    if (!employeeSn.isEmpty() && employeeSn != QLatin1String("-1"))
        s.Add(QStringLiteral(" and u.u_sn=?"), {employeeSn});
    return s.Add(QStringLiteral(") x order by x.u_sn"));
}

TSqlText SalespersonCustomersSql(const QDate& from, const QDate& to, const QString& employeeSn)
{
    TSqlText s;
    s.Add(QStringLiteral(
        "select x.*,x.yfje-x.thje as hjje,x.sfje3+x.thsfje+x.skje-x.yskje as sfje,"
        "x.yfje-x.thje-(x.sfje3+x.thsfje+x.skje-x.yskje) as wfje from (select c.kh_sn,c.kh_name,"
        "coalesce(s.yfje,0) as yfje,coalesce(s.xssfje,0) as sfje3,coalesce(t.thje,0) as thje,"
        "coalesce(t.thsfje,0) as thsfje,coalesce(k.skje,0) as skje,coalesce(k.yskje,0) as yskje "
        "from jxc_khxx c join (select ? as u_sn) u ") + DocumentSums(QStringLiteral("kh_sn")) +
              EntrySums(QStringLiteral("k_ghskh"), from, to),
          QVariantList{employeeSn} + Range(from, to, 3));
    return s.Add(QStringLiteral(") x"));
}
