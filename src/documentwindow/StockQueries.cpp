/*
 * Turns a kind's table and column names into SELECT statements and opens them on the query passed
 * in. The helpers return text fragments that fit together through fixed aliases: a for the header,
 * b for the lines, w0, w1 and so on for the warehouses, g for the department and d for the
 * handler. Names from the kind go into the text, while typed keys, codes and dates are bound to
 * positional question marks. A helper that writes question marks appends its values to the same
 * parameter list, so fragments must be joined in the order their values were appended.
 */
#include "StockQueries.h"
#include "DocumentColumns.h"
#include "documents/DocumentQueries.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1Char>
#include <QStringList>
#include <QVariantList>

namespace {

// An empty key becomes "%%", which matches any value that is not null. The pending list relies on
// this to show its documents when nothing is typed.
QString Like(const QString& key) { return QLatin1Char('%') + key + QLatin1Char('%'); }
// Index 0 gives w0 and index 1 gives w1. The from list, the joins and the selected names number
// the warehouses alike, so the alias ties the three together.
QString WarehouseAlias(size_t i) { return QStringLiteral("w") + QString::number(i); }

// "<header> a,jxc_ckxx w0,…,jxc_user d" and the joins of the warehouses and the handler.
QString HeaderFrom(const TStockWindowKind& k)
{
    // With two warehouses and a department the result is "<header> a,jxc_ckxx w0,jxc_ckxx
    // w1,jxc_dept g,jxc_user d". The comma list holds no conditions, so a statement using it must
    // also take HeaderJoins, or each header would be paired with every warehouse and user.
    QString from = k.book->header + QStringLiteral(" a");
    for (size_t i = 0; i < k.warehouses.size(); ++i)
        from += QStringLiteral(",jxc_ckxx ") + WarehouseAlias(i);
    if (!k.department.column.isEmpty())
        from += QStringLiteral(",jxc_dept g");
    return from + QStringLiteral(",jxc_user d");
}

// One condition for each table HeaderFrom names; a table added there needs its condition here.
// These are inner joins: a document whose handler, warehouse or department row no longer exists
// drops out of the result.
QString HeaderJoins(const TStockWindowKind& k)
{
    QString joins = QStringLiteral("a.u_sn=d.u_sn");
    for (size_t i = 0; i < k.warehouses.size(); ++i)
        joins += QStringLiteral(" and a.%1=%2.ck_sn").arg(k.warehouses[i].column, WarehouseAlias(i));
    if (!k.department.column.isEmpty())
        joins += QStringLiteral(" and a.%1=g.de_sn").arg(k.department.column);
    return joins;
}

// Starts with a comma because it is appended to a select list that already has columns. Each
// warehouse name gets the kind's own alias, which keeps the two names of a two-warehouse document
// apart.
QString WarehouseNames(const TStockWindowKind& k)
{
    QString names;
    for (size_t i = 0; i < k.warehouses.size(); ++i)
        names += QStringLiteral(",%1.ck_name as %2").arg(WarehouseAlias(i), k.warehouses[i].name);
    if (!k.department.column.isEmpty())
        names += QStringLiteral(",g.de_name");
    return names;
}

// What a kind selects besides the columns of the table behind the alias.
QString Extra(const QString& extra, const QString& alias)
{
    // The kind writes %1 where the table alias belongs, so the same expression can serve under
    // another alias. An empty extra adds no comma, which would otherwise break the select list.
    return extra.isEmpty() ? QString() : QLatin1Char(',') + extra.arg(alias);
}

// A kind sharing its header table with another (issues and returns) is
// told apart by the constant columns its save writes.
QString KindFilter(const TStockWindowKind& k, const QString& alias)
{
    // Constants are written into the text as integers, so this adds no parameters. A kind without
    // constants gets an empty filter and reads its whole header table.
    QString sql;
    for (const auto& [column, value] : k.book->headerConstants)
        sql += QStringLiteral(" and %1.%2=%3 ").arg(alias, column, QString::number(value.toInt()));
    return sql;
}

// The common names of the header's own columns.
QString HeaderAliases(const TDocumentKind& b)
{
    // Grids and captions read rq, dnote, checker and chkrq for any kind, whatever its table calls
    // these columns.
    return QStringLiteral(",a.%1 as rq,a.%2 as dnote,a.%3 as checker,a.%4 as chkrq").arg(b.date, b.note, b.checker, b.checkDate);
}

// The text ends inside the where clause, so a caller can append further " and …" conditions and
// the order.
QString HeaderList(const TStockWindowKind& k, int status)
{
    // The five texts fill %1 to %5 in one pass; the second call then fills the lowest place left,
    // %6, with the status. Only the first warehouse, w0, is restricted by the binding.
    return QStringLiteral("select a.*%1%2,d.u_name from %3 where %4 and a.%5=%6 ")
        .arg(HeaderAliases(*k.book) + Extra(k.headerExtra, QStringLiteral("a")), WarehouseNames(k), HeaderFrom(k),
             HeaderJoins(k), k.book->status)
        .arg(status)
        + KindFilter(k, QStringLiteral("a")) + WarehouseBinding(WarehouseAlias(0));
}

// The period and the advanced filters on the header alias.
QString FilterSql(const TStockWindowKind& k, const QString& a, const TStockFilter& f, QVariantList& params)
{
    // Both ends are inclusive. The upper bound carries the time 23:59:59, so a document dated the
    // 31st at 14:20 is still found when the period ends on the 31st.
    QString sql = QStringLiteral(" and %1.%2>=? and %1.%2<=? ").arg(a, k.book->date);
    // The two dates come before the column values because their question marks stand first in the
    // text.
    params << f.from << f.to;
    for (const auto& [column, value] : f.columns)
        if (!value.isEmpty()) {
            // A filter left empty adds neither a condition nor a parameter, which keeps the two in
            // step.
            sql += QStringLiteral(" and %1.%2=? ").arg(a, column);
            params << value;
        }
    return sql;
}

// The goods key on the alias of a table carrying the goods' code, name and short code.
QString GoodsKeySql(const QString& alias, const QString& key, QVariantList& params)
{
    // No key means no condition and no parameters. Otherwise the same pattern is bound three
    // times, once for each question mark below.
    if (key.isEmpty())
        return {};
    params << Like(key) << Like(key) << Like(key);
    return QStringLiteral(" and (%1.g_sn like ? or %1.g_name like ? or %1.g_jm like ?) ").arg(alias);
}

// The kind's ledger rows of a period, under the names the line lists use.
void OpenLedgerDetail(const TStockWindowKind& k, TQuery& query, const TStockFilter& f)
{
    const TDocumentKind& b = *k.book;
    // These three values match the question marks of the base statement in order: flag, from, to.
    // The goods key and the department append theirs afterwards, as their conditions follow in the
    // text.
    QVariantList params{b.ledgerFlag, f.from, f.to};
    // Ledger columns are selected twice, under the common name and under the kind's own: gl_sl
    // becomes both sl and the kind's quantity column. Grids built for the line tables can
    // therefore show ledger rows unchanged.
    QString sql = QStringLiteral("select a.*,a.gl_kdrq as rq,a.gl_kdrq as %1,a.gl_dj as dj,a.gl_sl as sl,a.gl_sl as %2,"
                                 "a.gl_zje as zje,a.gl_zje as %3,a.ck_name as %4,a.ghs_name as de_name,"
                                 "a.gl_checker as checker,a.gl_chkrq as chkrq,a.gl_note as dnote,a.t_ph as lnote from jxc_goodslist a,"
                                 "jxc_ckxx w0 where a.gl_flag=? and a.ck_sn=w0.ck_sn and a.gl_kdrq>=? and a.gl_kdrq<=? ")
                      .arg(b.date, b.qty, b.amount, k.warehouses.front().name)
        + WarehouseBinding(QStringLiteral("w0")) + GoodsKeySql(QStringLiteral("a"), f.key, params);
    // The rows carry the department a document was made out to as their counterpart.
    for (const auto& [column, value] : f.columns)
        if (column == k.department.column && !value.isEmpty()) {
            // The department is the one chosen column translated to the ledger; the other column
            // filters add no condition in this list.
            sql += QStringLiteral(" and a.ghs_sn=? ");
            params << value;
        }
    OpenQuery(query, sql + QStringLiteral(" order by a.id desc"), params);
}

// The header with one line's values, for the detail and the documents of one goods.
QString LineValues(const TStockWindowKind& k, int sign = 1)
{
    // The line's values come first: where the header has columns of the same
    // name (a count's totals), the line's are the ones read.
    QString values = QStringLiteral("b.g_sn,b.%1,b.%2").arg(k.book->qty, k.book->amount) + StockLineAliases(*k.book, false, sign);
    // The line's note is called lnote here because dnote is already the header's note in the same
    // row.
    if (!k.book->lineNote.isEmpty())
        values += QStringLiteral(",b.%1 as lnote").arg(k.book->lineNote);
    // The price named dj is left out, since StockLineAliases has already selected it under that
    // name.
    for (const TGridColumn& c : k.priceColumns)
        if (c.field != QLatin1String("dj"))
            values += QStringLiteral(",b.") + c.field;
    // A column the kind computes in lineExtra does not exist in the lines table, so asking for it
    // as b.<field> would fail. The check is a case-sensitive text search for " as <field>", so the
    // extra has to be written in exactly that form.
    for (const TGridColumn& c : k.lineColumns)
        if (!k.lineExtra.contains(QStringLiteral(" as ") + c.field))
            values += QStringLiteral(",b.") + c.field;
    return values + Extra(k.lineExtra, QStringLiteral("b")) + QStringLiteral(",a.*") + HeaderAliases(*k.book)
        + WarehouseNames(k) + QStringLiteral(",d.u_name");
}

// The sign of the summary's figures.
int SummarySign(const TStockWindowKind& k) { return k.signedSummary ? k.book->amountSign : 1; }

// Adds the lines as b without a condition; the statement using it must join them by
// a.gl_djh=b.gl_djh.
QString LinesFrom(const TStockWindowKind& k)
{
    return HeaderFrom(k) + QStringLiteral(",") + k.book->lines + QStringLiteral(" b");
}

// One kind's pending headers matching the key, in the columns every kind shares.
QString PendingList(const TStockWindowKind& k, const QString& key, QVariantList& params)
{
    // The select list must come out with the same number of columns in the same order for kinds
    // listed together, because the statements are joined by union all. Warehouses, header columns,
    // extras, department and total all change that number.
    QString columns = QStringLiteral("a.id,a.gl_djh,a.u_sn,a.a_name,a.%1 as rq,a.%2 as dnote,? as djlx")
                          .arg(k.book->date, k.book->note);
    // The type name is bound to the question mark in the select list, so it must be appended
    // before the search patterns of the where clause.
    params << k.typeName;
    for (const TWarehousePart& w : k.warehouses)
        columns += QStringLiteral(",a.") + w.column;
    for (const TGridColumn& c : k.headerColumns)
        if (!k.headerExtra.contains(QStringLiteral(" as ") + c.field))
            columns += QStringLiteral(",a.") + c.field;
    columns += Extra(k.headerExtra, QStringLiteral("a"));
    // The department and the total are optional; an empty name would leave a bare "a." in the
    // statement.
    for (const QString& column : {k.department.column, k.headerTotal})
        if (!column.isEmpty())
            columns += QStringLiteral(",a.") + column;
    // The searched columns are collected first so that their number decides how many patterns are
    // bound: two for the document and three for each warehouse, which makes five with one
    // warehouse and eight with two.
    QStringList likes{QStringLiteral("a.gl_djh"), QStringLiteral("a.") + k.book->note};
    for (const TWarehousePart& w : k.warehouses)
        likes << QStringLiteral("a.") + w.column;
    for (size_t i = 0; i < k.warehouses.size(); ++i)
        likes << WarehouseAlias(i) + QStringLiteral(".ck_jm") << WarehouseAlias(i) + QStringLiteral(".ck_name");
    for (int i = 0; i < likes.size(); ++i)
        params << Like(key);
    // Left joins: a document whose handler or warehouse is gone stays listed
    // (its approval is refused with the reason).
    QString from = k.book->header + QStringLiteral(" a");
    for (size_t i = 0; i < k.warehouses.size(); ++i)
        from += QStringLiteral(" left join jxc_ckxx %1 on %1.ck_sn=a.%2").arg(WarehouseAlias(i), k.warehouses[i].column);
    if (!k.department.column.isEmpty())
        from += QStringLiteral(" left join jxc_dept g on g.de_sn=a.") + k.department.column;
    from += QStringLiteral(" left join jxc_user d on d.u_sn=a.u_sn");
    // The join puts " like ? or " between the names and the tail closes the last one: two names x
    // and y give "(x like ? or y like ?)". The brackets keep the alternatives from bypassing the
    // status and kind conditions.
    return QStringLiteral("select %1%2,d.u_name from %3 where a.%4=0 ")
               .arg(columns, WarehouseNames(k), from, k.book->status)
        + KindFilter(k, QStringLiteral("a")) + WarehouseBinding(WarehouseAlias(0)) + QStringLiteral(" and (") + likes.join(QStringLiteral(" like ? or "))
        + QStringLiteral(" like ?)");
}

} // namespace

// The first kind whose prefix starts the number wins, so where one prefix begins another, the
// longer must stand earlier in the list. An unmatched number falls back to the first kind, which
// requires a list that is not empty.
const TStockWindowKind& KindOfNumber(const TStockWindowKinds& kinds, const QString& number)
{
    for (const TStockWindowKind* k : kinds)
        if (number.startsWith(k->book->prefix))
            return *k;
    return *kinds.front();
}

QString StockLineAliases(const TDocumentKind& b, bool withNote, int sign)
{
    // The sign goes on quantity and amount but not on the price. With -1, a line of 3 at 10 reads
    // sl -3, dj 10 and zje -30. A sign of 1 adds no factor.
    const QString times = sign == 1 ? QString() : QString::number(sign) + QLatin1Char('*');
    QString aliases = QStringLiteral(",%4b.%1 as sl,b.%2 as dj,%4b.%3 as zje").arg(b.qty, b.price, b.amount, times);
    if (withNote && !b.lineNote.isEmpty())
        aliases += QStringLiteral(",b.%1 as dnote").arg(b.lineNote);
    return aliases;
}

void OpenPendingStockDocuments(const TStockWindowKinds& kinds, TQuery& query, const QString& key)
{
    QStringList lists;
    // One list is filled by all kinds in turn, so the values follow the order in which their
    // statements are joined.
    QVariantList params;
    for (const TStockWindowKind* k : kinds)
        lists << PendingList(*k, key, params);
    // The order stands after the last statement and sorts the united rows, mixing the kinds by
    // number.
    OpenQuery(query, lists.join(QStringLiteral(" union all ")) + QStringLiteral(" order by gl_djh"), params);
}

void OpenStockLines(const TStockWindowKind& k, TQuery& query, const QString& number)
{
    // Goods are joined strictly but their class loosely: a line whose goods has no class still
    // appears, with an empty gc_name. The line's note is read as dnote here, as no header column
    // competes for that name.
    OpenQuery(query,
              QStringLiteral("select b.*,c.g_name,c.dw_name,c.gg_name,c.color_name,g.gc_name%1%2 from %3 b "
                             "join jxc_goods c on b.g_sn=c.g_sn left join jxc_goodsclass g on g.gc_sn=c.gc_sn "
                             "where b.gl_djh=? order by b.id")
                  .arg(StockLineAliases(*k.book, true), Extra(k.lineExtra, QStringLiteral("b")), k.book->lines),
              {number});
}

void OpenStockDocuments(const TStockWindowKind& k, TQuery& query, const TStockFilter& f)
{
    QVariantList params;
    QString filter = FilterSql(k, QStringLiteral("a"), f, params);
    // The key searches the number alone in this list, and its value is appended after those of the
    // period and the column filters.
    if (!f.key.isEmpty()) {
        filter += QStringLiteral(" and a.gl_djh like ? ");
        params << Like(f.key);
    }
    OpenQuery(query, HeaderList(k, 1) + filter + QStringLiteral(" order by a.gl_djh desc"), params);
}

void OpenStockSummary(const TStockWindowKind& k, TQuery& query, const TStockFilter& f)
{
    QVariantList params;
    QString filter = FilterSql(k, QStringLiteral("y"), f, params);
    // A kind with a summary note splits its summary in two: documents with exactly that note, or
    // all others. Without coalesce a document whose note is null would match neither comparison
    // and vanish from both.
    if (!k.summaryNote.isEmpty()) {
        filter += QStringLiteral(" and coalesce(y.%1,'')%2? ").arg(k.book->note, f.notedOnly ? QStringLiteral("=") : QStringLiteral("<>"));
        params << k.summaryNote;
    }
    const QString department = k.department.column;
    const bool byDepartment = !department.isEmpty();
    // With a department, goods issued to two departments give two rows; without one they are
    // summed into a single row.
    const QString groups = byDepartment ? QStringLiteral("x.g_sn,y.%1").arg(department) : QStringLiteral("x.g_sn");
    // The inner query sums the approved lines and the outer one adds the goods' description. Nine
    // texts fill %1 to %9 and the second call fills both %10 with the sign: quantities 4 and 6
    // give 10, or -10 when the sign is -1. The period and column filters sit inside the inner
    // query, the goods key outside it, and their values are bound in that order.
    const QString sql =
        QStringLiteral("select a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_bz,b.*%1 from jxc_goods a%2,"
                       "(select x.g_sn%3,sum(x.%4)*%10 as sl,sum(x.%5)*%10 as zje from %6 x,%7 y,jxc_ckxx w "
                       "where y.%8=w.ck_sn and x.gl_djh=y.gl_djh and y.%9=1 ")
            .arg(byDepartment ? QStringLiteral(",c.de_name") : QString(), byDepartment ? QStringLiteral(",jxc_dept c") : QString(),
                 byDepartment ? QStringLiteral(",y.%1 as de_sn").arg(department) : QString(), k.book->qty,
                 k.book->amount, k.book->lines, k.book->header, k.warehouses.front().column, k.book->status)
            .arg(SummarySign(k))
        + KindFilter(k, QStringLiteral("y")) + WarehouseBinding(QStringLiteral("w")) + filter + QStringLiteral(" group by ")
        + groups + QStringLiteral(") b where a.g_sn=b.g_sn ")
        + (byDepartment ? QStringLiteral(" and b.de_sn=c.de_sn ") : QString()) + GoodsKeySql(QStringLiteral("a"), f.key, params)
        + (byDepartment ? QStringLiteral(" order by b.de_sn,b.g_sn") : QStringLiteral(" order by b.g_sn"));
    OpenQuery(query, sql, params);
}

void OpenStockDetail(const TStockWindowKind& k, TQuery& query, const TStockFilter& f)
{
    // Such kinds read their detail from the ledger by flag instead of joining header and lines,
    // under the same field names.
    if (k.detailFromLedger) {
        OpenLedgerDetail(k, query, f);
        return;
    }
    QVariantList params;
    const QString filter = FilterSql(k, QStringLiteral("a"), f, params);
    // Quantities and amounts keep the sign they are stored with here, even for a kind whose
    // summary is signed.
    OpenQuery(query,
              QStringLiteral("select %1,f.g_name,f.dw_name,f.gg_name,f.color_name from %2,jxc_goods f where "
                             "a.gl_djh=b.gl_djh and %3 and b.g_sn=f.g_sn and a.%4=1 ")
                      .arg(LineValues(k), LinesFrom(k), HeaderJoins(k), k.book->status)
                  + KindFilter(k, QStringLiteral("a")) + WarehouseBinding(WarehouseAlias(0)) + filter
                  + GoodsKeySql(QStringLiteral("f"), f.key, params) + QStringLiteral(" order by a.id desc"),
              params);
}

void OpenStockDepartments(const TStockWindowKind& k, TQuery& query, const TStockFilter& f)
{
    QVariantList params;
    const QString filter = FilterSql(k, QStringLiteral("n"), f, params);
    // The sums are made per department code first and the names joined afterwards. The kind must
    // have a department column, and the search key plays no part in this list.
    OpenQuery(query,
              QStringLiteral("select c.de_name,b.de_sn,b.zsl,b.zje from (select n.%1 as de_sn,sum(m.%2) as zsl,"
                             "sum(m.%3) as zje from %4 m,%5 n,jxc_ckxx p where m.gl_djh=n.gl_djh and n.%6=p.ck_sn "
                             "and n.%7=1 ")
                      .arg(k.department.column, k.book->qty, k.book->amount, k.book->lines, k.book->header,
                           k.warehouses.front().column, k.book->status)
                  + KindFilter(k, QStringLiteral("n")) + WarehouseBinding(QStringLiteral("p")) + filter
                  + QStringLiteral(" group by n.%1) b,jxc_dept c where b.de_sn=c.de_sn order by b.de_sn")
                        .arg(k.department.column),
              params);
}

void OpenGoodsStockDocuments(const TStockWindowKind& k, TQuery& query, const TStockFilter& f, const QString& goodsSn)
{
    QVariantList params;
    const QString filter = FilterSql(k, QStringLiteral("a"), f, params);
    // The goods condition is the last in the text, so its value goes in after the filter's.
    params << goodsSn;
    // The lines take the summary's sign, so that they add up to the figures of the summary row
    // they are opened for.
    OpenQuery(query,
              QStringLiteral("select %1 from %2 where a.gl_djh=b.gl_djh and %3 and a.%4=1 ")
                      .arg(LineValues(k, SummarySign(k)), LinesFrom(k), HeaderJoins(k), k.book->status)
                  + KindFilter(k, QStringLiteral("a")) + WarehouseBinding(WarehouseAlias(0)) + filter
                  + QStringLiteral(" and b.g_sn=? order by a.id desc"),
              params);
}

TStockWindowKind DepartmentWindowKind(const TDocumentKind& book, const TStockKind& posting,
                                      const QString& departmentRefusal)
{
    TStockWindowKind k;
    // Only the addresses are kept, so the book and the posting must live as long as the kind and
    // its copies.
    k.book = &book;
    k.posting = &posting;
    k.noLinesRefusal = QStringLiteral("单据中没有业务发生，不能保存！");
    k.warehouses = {{QStringLiteral("ck_sn"), QString(), QStringLiteral("ck_name"), QStringLiteral("ckName"),
                     QStringLiteral("请选择仓库！")}};
    // Naming this column switches on the department join, the de_name column, the summary by
    // department and the department choice of the query tab.
    k.department = {QStringLiteral("de_sn"), QString(), departmentRefusal, QStringLiteral("deName")};
    k.deleteLineQuestion = QStringLiteral("您确定要删除当前选中的产品吗！");
    k.numberCaption = QStringLiteral("单据号");
    // dj is the common price alias, so the line queries do not select it a second time.
    k.priceColumns = {Column(QStringLiteral("dj"), QStringLiteral("单价"), 70)};
    k.approveAllCaption = QStringLiteral("审核数据");
    k.approveAllQuestion = QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    k.headerChangeForm = QStringLiteral("TF_ModiDateLy");
    k.headerChangeCaption = QStringLiteral("更改");
    k.withdrawViewRefusal = QStringLiteral("批量取消只能在单据表进行！\r\n\r\n（如需取消审核某个单据，请按右键！）");
    k.lineNotesBySetting = true;
    k.queryMenu = true;
    k.queryKey = true;
    // The detail list is then read from jxc_goodslist by the book's ledger flag.
    k.detailFromLedger = true;
    // Goods picked without the line dialog are staged at 1 (a return's issue
    // lines at what is still out).
    k.defaultQuantity = false;
    return k;
}
