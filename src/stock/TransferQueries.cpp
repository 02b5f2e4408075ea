/*
 * Puts together the SQL of the transfer lists and opens it on the query passed in. Pending
 * transfers are those with db_status 0, approved ones those with 1. The approved lists share
 * FilterSql, which returns conditions and adds their values to params in the same order. As
 * parameters are bound by position, each statement must place its question marks in the order in
 * which params was filled.
 */
#include "TransferQueries.h"
#include "datalayer/SqlFunctions.h"
#include "documentwindow/DocumentQueries.h"
#include <QLatin1Char>
#include <QVariantList>

namespace {

// An empty key gives %%, which matches every value that is not null, so an empty search lists the
// pending transfers without narrowing them.
QString Like(const QString& key) { return QLatin1Char('%') + key + QLatin1Char('%'); }

// The period and the advanced filters on the header alias.
QString FilterSql(const QString& a, const TTransferFilter& f, QVariantList& params)
{
    // The two dates are always bound; each filter that is not empty adds one condition and one
    // value. With only inWarehouse set and alias y, the text ends in " and y.ck_in=? " and params
    // holds three values.
    QString sql = QStringLiteral(" and %1.db_dbrq>=? and %1.db_dbrq<=? ").arg(a);
    params << f.from << f.to;
    for (const auto& [column, value] : {std::pair{QStringLiteral("ck_out"), f.outWarehouse},
                                        std::pair{QStringLiteral("ck_in"), f.inWarehouse},
                                        std::pair{QStringLiteral("u_sn"), f.handler}})
        if (!value.isEmpty()) {
            sql += QStringLiteral(" and %1.%2=? ").arg(a, column);
            params << value;
        }
    return sql;
}

// The warehouse table is joined twice, b as receiver and c as sender, so the warehouse binding
// goes on c. These are inner joins: a transfer whose warehouse or handler has no master row is not
// listed.
const QString kHeaderNames = QStringLiteral(
    "select a.*,b.ck_name as drck,c.ck_name as dcck,d.u_name from jxc_kcdbd a,jxc_ckxx b,jxc_ckxx c,jxc_user d "
    "where a.ck_in=b.ck_sn and a.ck_out=c.ck_sn and a.u_sn=d.u_sn ");

// Holds the select list without a from clause, so that OpenTransferDetail can append goods
// columns. Here c is the sender and d the receiver, and callers must give the aliases a to e these
// roles.
const QString kLineHeader = QStringLiteral(
    "select a.*,b.db_sl,b.db_dj,b.db_zje,b.db_sj,b.g_sn,c.ck_name as dcck,d.ck_name as drck,e.u_name ");

} // namespace

void OpenPendingTransfers(TQuery& query, const QString& key)
{
    QVariantList params;
    // One value for each of the eight like conditions below; adding or removing a condition means
    // changing this count.
    for (int i = 0; i < 8; ++i)
        params << Like(key);
    OpenQuery(query,
              kHeaderNames + QStringLiteral("and a.db_status=0 ") + WarehouseBinding(QStringLiteral("c"))
                  + QStringLiteral(" and (a.gl_djh like ? or a.db_note like ? or a.ck_out like ? or a.ck_in like ? or "
                                   "b.ck_jm like ? or b.ck_name like ? or c.ck_jm like ? or c.ck_name like ?) "
                                   "order by a.gl_djh"),
              params);
}

// Sets no condition on status, so it serves pending and approved transfers alike; ordering by id
// keeps the lines in the order they were added.
void OpenTransferLines(TQuery& query, const QString& number)
{
    OpenQuery(query,
              QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_dbsp a,jxc_goods b "
                             "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id"),
              {number});
}

void OpenTransferDocuments(TQuery& query, const TTransferFilter& f)
{
    QVariantList params;
    const QString filter = FilterSql(QStringLiteral("a"), f, params);
    OpenQuery(query,
              kHeaderNames + QStringLiteral("and a.db_status=1 ") + WarehouseBinding(QStringLiteral("c")) + filter
                  + QStringLiteral(" order by a.gl_djh desc"),
              params);
}

// The inner select sums the approved lines per goods and the outer one adds the master data. Two
// lines of 3 and 5 of the same goods become one row with sl 8. The filter uses alias y, the header
// in the inner select.
void OpenTransferSummary(TQuery& query, const TTransferFilter& f)
{
    QVariantList params;
    const QString filter = FilterSql(QStringLiteral("y"), f, params);
    OpenQuery(query,
              QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.* from jxc_goods a,"
                             "(select x.g_sn,sum(x.db_sl) as sl,sum(x.db_zje) as zje from jxc_dbsp x,jxc_kcdbd y,"
                             "jxc_ckxx w where y.ck_out=w.ck_sn and x.gl_djh=y.gl_djh and y.db_status=1 ")
                  + WarehouseBinding(QStringLiteral("w")) + filter
                  + QStringLiteral(" group by x.g_sn) b where a.g_sn=b.g_sn order by b.g_sn"),
              params);
}

// Gives one row per line, so the header fields repeat on every line of a document.
void OpenTransferDetail(TQuery& query, const TTransferFilter& f)
{
    QVariantList params;
    const QString filter = FilterSql(QStringLiteral("a"), f, params);
    OpenQuery(query,
              kLineHeader
                  + QStringLiteral(",f.g_name,f.dw_name,f.gg_name,f.color_name from jxc_kcdbd a,jxc_dbsp b,"
                                   "jxc_ckxx c,jxc_ckxx d,jxc_user e,jxc_goods f where a.gl_djh=b.gl_djh and "
                                   "a.ck_out=c.ck_sn and a.ck_in=d.ck_sn and a.u_sn=e.u_sn and b.g_sn=f.g_sn and "
                                   "a.db_status=1")
                  + WarehouseBinding(QStringLiteral("c")) + filter + QStringLiteral(" order by a.id desc"),
              params);
}

void OpenGoodsTransfers(TQuery& query, const TTransferFilter& f, const QString& goodsSn)
{
    QVariantList params;
    const QString filter = FilterSql(QStringLiteral("a"), f, params);
    // Added after the filter values because its question mark stands last in the statement.
    params << goodsSn;
    OpenQuery(query,
              kLineHeader
                  + QStringLiteral("from jxc_kcdbd a,jxc_dbsp b,jxc_ckxx c,jxc_ckxx d,jxc_user e where "
                                   "a.gl_djh=b.gl_djh and a.ck_out=c.ck_sn and a.ck_in=d.ck_sn and a.u_sn=e.u_sn and "
                                   "a.db_status=1 ")
                  + WarehouseBinding(QStringLiteral("c")) + filter + QStringLiteral(" and b.g_sn=? order by a.id desc"),
              params);
}
