/*
 * Builds the SQL of the department issue lists and opens it on the caller's query object.
 * Conditions and their bound values are gathered side by side and go together to OpenQuery.
 * Placeholders are matched by position, so text and values must be appended in the same order. The
 * two period lists share PeriodSql, and the lists that look for open quantities share
 * kOutstanding.
 */
#include "DeptQueries.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentQueries.h"
#include <QLatin1Char>
#include <QVariantList>

namespace {

// Nulls count as 0, since a single null would make the whole difference null and drop the line
// from a >0 test. With 10 issued, 3 returned and 2 written off it gives 5. A query using it must
// alias jxc_bmlysp as b.
const QString kOutstanding = QStringLiteral("(coalesce(b.ly_sl,0)-coalesce(b.ly_hhsl,0)-coalesce(b.ly_qxsl,0))");

QString Like(const QString& key) { return QLatin1Char('%') + key + QLatin1Char('%'); }

// The period and department on the issue header a.
QString PeriodSql(const TDeptFilter& f, QVariantList& params)
{
    // The dates are bound first, so the caller must place this text before any condition whose
    // values it appends afterwards.
    QString sql = QStringLiteral(" and a.ly_rq>=? and a.ly_rq<=? ");
    params << f.from << f.to;
    if (!f.departmentSn.isEmpty()) {
        sql += QStringLiteral(" and a.de_sn=? ");
        params << f.departmentSn;
    }
    return sql;
}

} // namespace

void OpenIssueLines(TQuery& query, const TDeptFilter& f)
{
    QVariantList params;
    QString filter = PeriodSql(f, params);
    if (!f.key.isEmpty()) {
        filter += QStringLiteral(" and (a.gl_djh like ? or a.ly_note like ? or d.g_sn like ? or d.g_jm like ? or "
                                 "d.g_name like ?) ");
        // One value for each of the five like placeholders above.
        for (int i = 0; i < 5; ++i)
            params << Like(f.key);
    }
    // Ordered by the header's number (the line's by the join): the headers
    // are then read in the order of their period index, and only the lines
    // of one issue are sorted.
    OpenQuery(query,
              QStringLiteral("select a.ly_rq,a.ly_checker,a.ly_chkrq,a.ly_note,c.de_name,e.ck_name,f.u_name,b.gl_djh,b.g_sn,"
                             "b.ly_sl,b.ly_hhsl,b.ly_qxsl,b.ly_dj,b.ly_zje,b.gl_djh2,b.a_name,b.t_ph,b.id,a.id as rid,"
                             "d.g_name,d.dw_name,d.color_name,d.gg_name from jxc_bmlyd a,jxc_bmlysp b,jxc_dept c,"
                             "jxc_goods d,jxc_ckxx e,jxc_user f where a.de_sn=c.de_sn and a.gl_djh=b.gl_djh and "
                             "a.ck_sn=e.ck_sn and a.u_sn=f.u_sn and b.g_sn=d.g_sn and a.ly_flag=1 and a.ly_status=1 ")
                  + filter + WarehouseBinding(QStringLiteral("e"))
                  + QStringLiteral(" order by a.ly_rq desc,a.gl_djh desc,b.id"),
              params);
}

void OpenAwaitingIssues(TQuery& query, const TDeptFilter& f)
{
    QVariantList params;
    const QString period = PeriodSql(f, params);
    // Bound after the period's values because the like conditions follow the period text below. An
    // empty key becomes %%, which matches any number and so filters nothing out.
    params << Like(f.key) << Like(f.key);
    // Settled lines are dropped before summing: an issue with lines of 10 (4 back) and 5 (5 back)
    // shows zsl 10, hhsl 4 and dtsl 6. An issue without an open line has no row in d and falls out
    // through the join.
    OpenQuery(query,
              QStringLiteral("select a.*,c.de_name,d.zsl,d.hhsl,d.zsl-d.hhsl-d.qxsl as dtsl,a.ly_zje as zje,e.ck_name,"
                             "f.u_name from jxc_bmlyd a,jxc_dept c,jxc_ckxx e,jxc_user f,(select b.gl_djh,"
                             "sum(b.ly_sl) as zsl,sum(coalesce(b.ly_hhsl,0)) as hhsl,sum(coalesce(b.ly_qxsl,0)) as qxsl "
                             "from jxc_bmlysp b where b.ly_flag=1 and %1>0 group by b.gl_djh) d where a.de_sn=c.de_sn "
                             "and a.gl_djh=d.gl_djh and a.ck_sn=e.ck_sn and a.u_sn=f.u_sn and a.ly_status=1 and "
                             "a.ly_flag=1 ")
                      .arg(kOutstanding)
                  + period + QStringLiteral(" and (a.gl_djh like ? or a.ly_note like ?) ")
                  + WarehouseBinding(QStringLiteral("e")) + QStringLiteral(" order by a.id desc"),
              params);
}

void OpenOutstandingLines(TQuery& query, const QString& issueNo)
{
    // Both %1 marks are replaced by arg, so the dtsl shown and the filter rest on one expression.
    OpenQuery(query,
              QStringLiteral("select b.*,%1 as dtsl,d.g_name,d.dw_name,d.gg_name,d.color_name from jxc_bmlysp b,"
                             "jxc_goods d where b.g_sn=d.g_sn and b.gl_djh=? and b.ly_flag=1 and %1>0 order by b.id")
                  .arg(kOutstanding),
              {issueNo});
}

void OpenReturnableLines(TQuery& query, const QString& warehouseSn, const QString& departmentSn,
                         const QString& classSn, bool byClass)
{
    QVariantList params{warehouseSn, departmentSn};
    QString sql = QStringLiteral("select a.g_name,a.g_jm,a.gg_name,a.dw_name,a.g_sptm,a.color_name,u.u_name,b.*,"
                                 "%1 as dtsl from jxc_bmlyd c join jxc_bmlysp b on b.gl_djh=c.gl_djh join jxc_goods a "
                                 "on a.g_sn=b.g_sn join jxc_user u on u.u_sn=c.u_sn where c.ly_status=1 and c.ly_flag=1 "
                                 "and b.ly_flag=1 and a.g_jy=0 and a.g_sn<>'00000000' and %1>0 and c.ck_sn=? and c.de_sn=? ")
                      .arg(kOutstanding);
    // The flag decides, not the code: an empty classSn still filters when byClass is set. Its
    // placeholder comes last, as its value does.
    if (byClass) {
        sql += QStringLiteral(" and a.gc_sn=? ");
        params << classSn;
    }
    OpenQuery(query, sql + QStringLiteral(" order by b.gl_djh,b.g_sn"), params);
}
