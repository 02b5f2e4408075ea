/*
 * Builds the SELECT text for a document's print rows, choosing the tables, columns and order by
 * kind. The text carries no parameters, so the number and operator name go into it as quoted
 * literals. Most kinds only build text; a sale printed on pages of fixed length first writes the
 * operator's rows to jxc_tempspxf, and its SELECT reads them when it is run.
 */
#include "PrintRows.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QHash>
#include <QLatin1Char>

namespace {

// A text as an SQL literal: the document number and the login name are spliced
// into the returned text, so quotes are doubled.
QString Literal(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// The goods columns every line query reads, from "b" (goods) and "c" (class).
const QString kGoodsColumns = QStringLiteral("b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_sccs,b.hj_name,b.g_bz,c.gc_name");
// The class is reached through the goods row, so a missing goods row leaves the columns of both b
// and c null.
const QString kGoodsJoin = QStringLiteral(" left join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on b.gc_sn=c.gc_sn");

QString SaleLines(const QString& number)
{
    // Joining text with null gives null in SQL, hence both coalesce calls: a line without a gift
    // mark keeps its plain goods name, and one without a goods row still shows its mark. The
    // column sj is a product: ls_dj 20 and ls_dzl 0.9 give 18.
    return QStringLiteral("select a.*,coalesce(b.g_name,'')||coalesce(a.t_zp,'') as g_name,a.ls_dj*a.ls_dzl as sj,b.g_sj5,") + kGoodsColumns +
           QStringLiteral(" from jxc_lsxssp a") + kGoodsJoin + QStringLiteral(" where a.gl_djh=") + Literal(number);
}

// The text in more follows the where condition directly, so it must start with a space and go on
// with "and" or "order by". It is spliced in unquoted; the callers here pass fixed clauses.
QString PlainLines(const QString& table, const QString& number, const QString& more = {})
{
    return QStringLiteral("select a.*,b.g_name,") + kGoodsColumns + QStringLiteral(" from ") + table + QStringLiteral(" a") + kGoodsJoin +
           QStringLiteral(" where a.gl_djh=") + Literal(number) + more;
}

QString LossLines(const QString& prefix, const QString& table, const QString& number)
{
    // The prefix picks the columns and the aliases drop it: bs_sl and by_sl both come out as sl,
    // so one template can serve both kinds. The number is appended after arg() has run, so a
    // percent sign in it is not taken for a place marker.
    return QStringLiteral("select a.%1_sl as sl,a.%1_dj as dj,a.%1_zje as zje,a.%1_note as dnote,a.gl_djh,b.g_name,b.dw_name,"
                          "b.gg_name,b.color_name,a.g_sn from %2 a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=")
               .arg(prefix, table) +
           Literal(number) + QStringLiteral(" order by a.id");
}

// Product lines with their material lines, one row per pair; a product without
// material lines still prints once.
QString ProductLines(const QString& products, const QString& materials, const QString& materialGoodsExtra, const QString& number)
{
    // Alias b is the product's goods row and d the material's. A product with three material lines
    // gives three rows that repeat its own columns; one without any gives a single row with the c,
    // d and e columns null. Ordering by a.id, then c.id keeps a product's materials together.
    return QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,c.g_sn as gsn,c.pl_gsn,c.pl_sl,c.pl_dj,c.pl_cb,c.pl_zsl,c.pl_zcb,"
                          "c.pl_note,d.g_name as gname,d.dw_name as dwname,d.gg_name as ggnme") +
           materialGoodsExtra + QStringLiteral(",e.ck_name from ") + products +
           QStringLiteral(" a left join jxc_goods b on a.g_sn=b.g_sn left join ") + materials +
           QStringLiteral(" c on a.gl_djh=c.gl_djh and a.g_sn=c.g_sn left join jxc_goods d on c.pl_gsn=d.g_sn"
                          " left join jxc_ckxx e on c.ck_sn=e.ck_sn where a.gl_djh=") +
           Literal(number) + QStringLiteral(" order by a.id,c.id");
}

// The aliases are passed in because a filled sale is ordered from outside its subquery, where the
// lines are y and the temporary rows x.
QString OrderClause(const QString& lineAlias, const QString& goodsAlias)
{
    if (Comm::Param_cs_dysx == u"0")
        return QStringLiteral(" order by ") + lineAlias + QStringLiteral(".id");
    if (Comm::Param_cs_dysx == u"1")
        return QStringLiteral(" order by ") + goodsAlias + QStringLiteral(".g_sn");
    if (Comm::Param_cs_dysx == u"2")
        return QStringLiteral(" order by ") + PinyinOrder(goodsAlias + QStringLiteral(".g_name"));
    // With any other parameter value there is no order by, and the database decides the order.
    return {};
}

// The sale's lines, then blank rows up to a whole number of pages of n rows.
QString FilledSale(const QString& number, int n)
{
    // Rows left from an earlier print would otherwise be counted and printed with this sale.
    ClearOperatorTemp();
    // Only the line ids are copied, in line order; the line data is joined back in the returned
    // query.
    ExecSqlText(QStringLiteral("insert into jxc_tempspxf (rid,a_name,a_seat) select id,?,seat() from jxc_lsxssp where gl_djh=? order by id"),
                {Comm::OperatorName, number});
    const int count = GetSqlValue(QStringLiteral("select count(*) as num from jxc_tempspxf where ") + OwnRow(), {Comm::OperatorName}).toInt();
    // With n = 8 and 19 lines, 19 % 8 is 3 and 5 blanks make 24 rows. The caller must pass n above
    // zero, or the remainder is undefined.
    const int blanks = n - count % n;
    // When the lines already fill whole pages, blanks equals n and nothing is added: 16 lines with
    // n = 8 stay 16. A sale without lines likewise gets no blank page.
    if (blanks != n && blanks > 0)
        for (int i = 0; i < blanks; ++i)
            ExecSqlText(QStringLiteral("insert into jxc_tempspxf (rid,a_name,a_seat) values (0,?,seat())"), {Comm::OperatorName});
    // Blank rows carry rid 0, which is meant to match no line, so the left join prints them with
    // null columns. An inner join would drop them.
    return QStringLiteral("select y.* from jxc_tempspxf x left join (") + SaleLines(number) +
           QStringLiteral(") y on x.rid=y.id where x.a_name=") + Literal(Comm::OperatorName) + QStringLiteral(" and x.a_seat=seat()") + OrderClause(QStringLiteral("x"), QStringLiteral("y"));
}

const QHash<QString, QString>& LogNotes()
{
    static const QHash<QString, QString> notes{
        {QStringLiteral("CJ"), QStringLiteral("打印采购进货单")}, {QStringLiteral("CT"), QStringLiteral("打印采购退货单")},
        {QStringLiteral("XS"), QStringLiteral("打印商品销售单")}, {QStringLiteral("XT"), QStringLiteral("打印顾客退货单")},
        {QStringLiteral("DB"), QStringLiteral("打印库存调拨单")}, {QStringLiteral("PD"), QStringLiteral("打印库存盘点单")},
        {QStringLiteral("BS"), QStringLiteral("打印商品报损单")}, {QStringLiteral("BY"), QStringLiteral("打印商品报溢单")},
        {QStringLiteral("JG"), QStringLiteral("打印产品加工单")}, {QStringLiteral("SC"), QStringLiteral("打印生产入库单")},
        {QStringLiteral("ST"), QStringLiteral("打印生产退回单")}, {QStringLiteral("LY"), QStringLiteral("打印部门领用单")},
        {QStringLiteral("LT"), QStringLiteral("打印部门退回单")}, {QStringLiteral("PL"), QString()},
    };
    return notes;
}

QString LinesSql(const QString& number, const QString& kind)
{
    const QString byId = QStringLiteral(" order by a.id");
    if (kind == u"XS") {
        const int n = Comm::Param_cs_cs005.toInt();
        // An empty, zero, negative or non-numeric page length prints the plain lines and keeps
        // zero away from the remainder in FilledSale.
        if (!Comm::Param_cs_cs005.isEmpty() && Comm::Param_cs_cs005 != u"0" && n > 0)
            return FilledSale(number, n);
        return SaleLines(number) + OrderClause(QStringLiteral("a"), QStringLiteral("b"));
    }
    if (kind == u"XT")
        return PlainLines(QStringLiteral("jxc_xsthsp"), number, byId);
    // The test on g_sn leaves out lines with an empty goods number and also those where it is
    // null, since a comparison with null is not true.
    if (kind == u"CJ")
        return PlainLines(QStringLiteral("jxc_jhsp"), number, QStringLiteral(" and a.g_sn<>''") + OrderClause(QStringLiteral("a"), QStringLiteral("b")));
    if (kind == u"CT")
        return PlainLines(QStringLiteral("jxc_thsp"), number, QStringLiteral(" and a.g_sn<>''") + byId);
    if (kind == u"DB")
        return PlainLines(QStringLiteral("jxc_dbsp"), number, byId);
    // The column cysl is pd_sl less kc_sl, so 12 against 15 gives -3.
    if (kind == u"PD")
        return QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.hj_name,a.pd_sl-a.kc_sl as cysl from jxc_kcpdsp a"
                              " left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=") +
               Literal(number) + byId;
    // Both kinds read the same table; the document number alone tells their lines apart.
    if (kind == u"SC" || kind == u"ST")
        return PlainLines(QStringLiteral("jxc_scrksp"), number, byId);
    if (kind == u"LY" || kind == u"LT")
        return PlainLines(QStringLiteral("jxc_bmlysp"), number, byId);
    if (kind == u"BS")
        return LossLines(QStringLiteral("bs"), QStringLiteral("jxc_bssp"), number);
    if (kind == u"BY")
        return LossLines(QStringLiteral("by"), QStringLiteral("jxc_bysp"), number);
    if (kind == u"PL")
        return ProductLines(QStringLiteral("jxc_planlb"), QStringLiteral("jxc_planpl"), {}, number);
    if (kind == u"JG")
        return ProductLines(QStringLiteral("jxc_scjgdlb"), QStringLiteral("jxc_scjgdpl"), QStringLiteral(",d.g_bz"), number);
    return {};
}

} // namespace

// A filled sale changes jxc_tempspxf during this call, so run the returned text before the same
// operator prepares another sale at the same seat.
QString PreparePrintRows(const QString& number, const QString& kind)
{
    return LinesSql(number, kind);
}

// PL has an empty note and an unknown kind finds none, so WriteLog receives an empty text for
// both.
void LogDocumentPrint(const QString& kind) { WriteLog(LogNotes().value(kind)); }
