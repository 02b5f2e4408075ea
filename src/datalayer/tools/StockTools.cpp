/*
 * Rebuilds stock quantities, average costs and sold quantities from the ledger jxc_goodslist,
 * settles disagreements between that ledger and the stock rows of jxc_kcsp, and builds the SQL of
 * the stock lists. A goods code and a warehouse code tie the two tables together, and the pair's
 * last ledger row holds the balance its stock row is measured against. The writing entry points
 * each work in one transaction, and a stop asked for through progress returns before the commit.
 * Synchronising and revaluing change a ledger row first and then walk the pair again from its
 * date. The outbound pass does no walk: it copies the averages already standing in gl_pjjj into
 * the rows and documents that went out.
 */
#include "StockTools.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <algorithm>
#include <map>
#include <set>
#include <QByteArray>
#include <QHash>
#include <sqlite3.h>
#include <QLatin1String>
#include <QRegularExpression>

namespace {

TConnection& Conn() { return F_DataModule->ADOConn; }

// The key -1 stands for all warehouses. An empty key is a different case: the writing functions
// then change nothing, and the lists built from a key add 1=0 to show no rows.
bool AllWarehouses(const QString& key) { return key == QLatin1String("-1"); }

// How often the outbound pass reports, in rows read: often enough to repaint,
// rarely enough to cost nothing.
constexpr qint64 kProgressRows = 4096;

// The last row of a pair in ledger order: latest date text, then highest id.
const QString kLastRowOfPair = QStringLiteral("(select x.id from jxc_goodslist x where x.g_sn=%1 and x.ck_sn=%2 "
                                              "order by x.gl_kdrq desc,x.id desc limit 1)");

// A stock row b and its pair's last ledger row d disagree: compared at the columns' six decimals.
const QString kStockDiffers = QStringLiteral("round(b.kc_sl,6)<>round(d.gl_kc,6)");

struct TPair {
    QString goodsSn, warehouseSn;
};

// The query must give the goods code first and the warehouse code second. The result is read to
// its end before the return, so a caller may change the ledger in its loop without an open reader
// on it.
std::vector<TPair> Pairs(const QString& sql, const QVariantList& params)
{
    std::vector<TPair> pairs;
    TStatement st(Conn(), sql);
    st.Bind(params);
    while (st.Step())
        pairs.push_back({st.Text(0), st.Text(1)});
    return pairs;
}

void RemoveCarriedForwardRows()
{
    // The name and the kind qc must both match, so a row of another kind that happens to carry one
    // of these names stays.
    ExecSqlText(QStringLiteral("delete from jxc_goodslist where (ghs_name='期初结转' or ghs_name='库存同步') "
                               "and gl_flag='qc'"));
}

// Every pair keeps its stock row of the lowest id.
void RemoveDuplicateStockRows(const QString& warehouseKey)
{
    // With ids 3, 7 and 9 for one pair, 7 and 9 go. The clause is appended after a finished
    // condition, so its text has to be empty or start with "and".
    const TSqlText where = WarehouseClause(QStringLiteral("ck_sn"), warehouseKey);
    ExecSqlText(QStringLiteral("delete from jxc_kcsp where id<>(select min(k.id) from jxc_kcsp k where "
                               "k.g_sn=jxc_kcsp.g_sn and k.ck_sn=jxc_kcsp.ck_sn)")
                    + where.sql,
                where.params);
}

// Must run after the duplicates are gone, or a pair held twice would count twice in g_kc. Goods
// without any stock row get 0. The null test stands apart because a comparison with null is not
// true in SQL and would pass such goods over.
void SetGoodsStockFromStockRows()
{
    const QString sum =
        QStringLiteral("round(coalesce((select sum(k.kc_sl) from jxc_kcsp k where k.g_sn=jxc_goods.g_sn),0),6)");
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=") + sum + QStringLiteral(" where g_kc is null or g_kc<>") + sum);
}

// kc_xssl of every stock row that has sales: its sales net of sales returns
// in the ledger, summed over the index of the sales rows, and those a period
// close folded into the pair's carry-forward rows.
void SetSoldQuantities()
{
    // Net sales by pair, under the key PairKey builds. The same key has to be built for the stock
    // rows below, or the lookup finds nothing.
    QHash<QByteArray, double> sold;
    // The first half gives one row a pair, the second one for each carry-forward row with closed
    // sales. A pair can therefore come up more than once, and union all keeps two rows that happen
    // to be equal.
    TStatement rows(Conn(), QStringLiteral("select g_sn,ck_sn,sum(gl_sl) from jxc_goodslist where gl_flag in ('xs','xt') "
                                           "group by g_sn,ck_sn union all select g_sn,ck_sn,%1 from jxc_goodslist "
                                           "where gl_flag='qc' and ghs_name=? and gl_note=? and coalesce(%1,0)<>0")
                                .arg(kClosedSalesColumn));
    rows.Bind({kCarryForwardText, kCarryForwardText});
    sqlite3_stmt* h = rows.Handle();
    QByteArray key;
    key.reserve(64);
    // The pointer belongs to SQLite and holds until the statement steps again, so the key is built
    // from it at once.
    auto text = [](sqlite3_stmt* st, int col) { return reinterpret_cast<const char*>(sqlite3_column_text(st, col)); };
    while (rows.Step()) {
        PairKey(key, text(h, 0), text(h, 1));
        // Adds instead of assigning: 12 sold in the ledger and 30 folded in by a close make 42.
        sold[key] += sqlite3_column_double(h, 2);
    }
    // Collected first and written after the loop, because SQLite leaves it open whether a reader
    // sees rows that are updated in its own table while it runs.
    std::vector<std::pair<qint64, double>> changes;
    TStatement stock(Conn(), QStringLiteral("select id,g_sn,ck_sn,kc_xssl from jxc_kcsp"));
    sqlite3_stmt* k = stock.Handle();
    while (stock.Step()) {
        PairKey(key, text(k, 1), text(k, 2));
        // A stock row whose pair has no entry in sold is left as it is, not set to 0. A null
        // kc_xssl is tested by type, since it reads as 0 and would pass for equal when the net
        // sales are 0.
        const auto it = sold.constFind(key);
        if (it != sold.constEnd()
            && (sqlite3_column_type(k, 3) == SQLITE_NULL || !SameFigure(sqlite3_column_double(k, 3), it.value())))
            changes.emplace_back(sqlite3_column_int64(k, 0), it.value());
    }
    for (const auto& [id, qty] : changes)
        ExecSqlText(QStringLiteral("update jxc_kcsp set kc_xssl=? where id=?"), {AsStored(qty), id});
}

// A stock row to replay and the cost it holds (none: null).
struct TStockRow {
    TPair pair;
    double cost = 0;
    // Keeps a null cost apart from a cost of 0: a null one is written even when the new average is
    // 0.
    bool hasCost = false;
};

// The position of a row in the result matters: RecalculateStockBooks uses it as the number of the
// pair's walk. The goods code 00000000 is left out, as it is in the current and historical stock
// lists.
std::vector<TStockRow> StockRows(const QString& warehouseKey)
{
    const TSqlText where = WarehouseClause(QStringLiteral("ck_sn"), warehouseKey);
    TStatement st(Conn(), QStringLiteral("select g_sn,ck_sn,kc_cbj from jxc_kcsp where g_sn<>'00000000'") + where.sql
                              + QStringLiteral(" order by ck_sn,g_sn"));
    st.Bind(where.params);
    std::vector<TStockRow> stock;
    while (st.Step())
        stock.push_back({{st.Text(0), st.Text(1)},
                         ColumnNumber(st, 2),
                         sqlite3_column_type(st.Handle(), 2) != SQLITE_NULL});
    return stock;
}

} // namespace

// Answers false when the walks were stopped through progress, and true when done or when the empty
// key leaves nothing to do. The order counts: the old rows leave the ledger before it is walked,
// the duplicates go before the stock rows are read, and the goods figures are set last, from
// finished stock rows.
bool RecalculateStockBooks(const QString& fromDate, const QString& warehouseKey, const TToolProgress& progress)
{
    if (warehouseKey.isEmpty())
        return true;
    TTransaction tx;
    RemoveCarriedForwardRows();
    RemoveDuplicateStockRows(warehouseKey);
    const std::vector<TStockRow> stock = StockRows(warehouseKey);
    // The walks take an empty text for all warehouses, where this function's own key is -1.
    TDatedPairWalks walks(fromDate, AllWarehouses(warehouseKey) ? QString() : warehouseKey);
    for (const TStockRow& s : stock)
        walks.Add(s.pair.goodsSn, s.pair.warehouseSn);
    // Returns before Commit, so the deletions above are not committed either.
    if (!walks.Run(progress))
        return false;
    // Goods lying in several warehouses are averaged once. The comparison ignores case, so codes
    // differing only in case count as the same goods.
    std::set<QByteArray, TNoCaseLess> goods;
    for (size_t i = 0; i < stock.size(); ++i) {
        const TStockRow& s = stock[i];
        // Walk i belongs to stock[i] because the walks were added in that order. The average is
        // brought to its stored form before the comparison, so a row already holding that figure
        // is not written again.
        const double avg = AsStored(walks.FinalAverage(int(i)));
        if (!s.hasCost || s.cost != avg)
            ExecSqlText(QStringLiteral("update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?"),
                        {avg, s.pair.goodsSn, s.pair.warehouseSn});
        goods.insert(s.pair.goodsSn.toUtf8());
    }
    // Waits until the loop has written kc_cbj for all the pairs, so no goods average is taken with
    // some warehouses still at their old cost.
    for (const QByteArray& g : goods)
        ApplyGoodsAverage(QString::fromUtf8(g));
    SetGoodsStockFromStockRows();
    SetSoldQuantities();
    tx.Commit();
    return true;
}

// Lists the stock rows that disagree with their pair's last ledger row. The joins are inner, so a
// pair without a ledger row or without its goods does not show. ListStockDifferences reads the
// columns by position, so a new column belongs at the end of the select.
TSqlText StockCheckSql(const QString& keyword, const QString& warehouseKey)
{
    TSqlText sql;
    sql.Add(QStringLiteral("select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.g_pjjj,b.kc_sl,b.ck_sn,d.ck_name,a.gg_name,"
                           "a.color_name,d.gl_kc,d.gl_kczje from jxc_kcsp b join jxc_goods a on a.g_sn=b.g_sn "
                           "join jxc_goodslist d on d.id=")
            + kLastRowOfPair.arg(QStringLiteral("b.g_sn"), QStringLiteral("b.ck_sn"))
            + QStringLiteral(" where ") + kStockDiffers + QStringLiteral(" "));
    // With no warehouse chosen the condition can't be met, and the list keeps its columns but has
    // no rows.
    if (warehouseKey.isEmpty())
        sql.Add(QStringLiteral(" and 1=0 "));
    sql.Add(WarehouseClause(QStringLiteral("b.ck_sn"), warehouseKey));
    sql.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                           QStringLiteral("a.gg_name"), QStringLiteral("a.color_name"), QStringLiteral("d.ck_name")},
                          SafeSqlText(keyword.trimmed())));
    sql.Add(QStringLiteral(" order by a.g_sn"));
    return sql;
}

// Positions 0, 6 and 7 are the goods code, warehouse code and warehouse name; 5 is the quantity in
// the stock row, 10 and 11 are the quantity and value in the ledger.
std::vector<TStockDifference> ListStockDifferences(const QString& keyword, const QString& warehouseKey)
{
    const TSqlText sql = StockCheckSql(keyword, warehouseKey);
    TStatement st(Conn(), sql.sql);
    st.Bind(sql.params);
    std::vector<TStockDifference> list;
    while (st.Step())
        list.push_back({st.Text(0), st.Text(6), st.Text(7), ColumnNumber(st, 5), ColumnNumber(st, 10),
                        ColumnNumber(st, 11)});
    return list;
}

namespace {

// The pair's figures as they stand now, inside the run's transaction: the
// list may be older than another operator's posting.
bool CurrentDifference(TStockDifference& d)
{
    // The query carries the difference test itself, so no row means the pair agrees by now or is
    // gone, and the caller skips it. This also covers a pair listed twice: once settled, it is not
    // found again.
    TStatement st(Conn(), QStringLiteral("select b.kc_sl,d.gl_kc,d.gl_kczje from jxc_kcsp b join jxc_goodslist d on d.id=")
                              + kLastRowOfPair.arg(QStringLiteral("b.g_sn"), QStringLiteral("b.ck_sn"))
                              + QStringLiteral(" where b.g_sn=? and b.ck_sn=? and ") + kStockDiffers);
    st.Bind({d.goodsSn, d.warehouseSn});
    if (!st.Step())
        return false;
    d.stockQty = ColumnNumber(st, 0);
    d.ledgerQty = ColumnNumber(st, 1);
    d.ledgerValue = ColumnNumber(st, 2);
    return true;
}

// Sets the pair's stock row to the ledger's quantity and then sums the goods over all their
// warehouses. With 8 and 5 in two warehouses and 10 in the first one's ledger, g_kc goes from 13
// to 15. The second update reads what the first one wrote, so they can't change places.
void TakeLedgerBalance(const TStockDifference& d)
{
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=? where ck_sn=? and g_sn=?"),
                {d.ledgerQty, d.warehouseSn, d.goodsSn});
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce((select sum(kc_sl) from jxc_kcsp k where "
                               "k.g_sn=jxc_goods.g_sn),0),6) where g_sn=?"),
                {d.goodsSn});
}

// The adjustment row, then the walk from it: its opening figures are the
// balance as of today and every later row moves by the difference. Refused,
// as a document of the day is, while today lies in a closed period: the row
// would sort before the carry-forward row.
bool AdjustLedger(const TStockDifference& d, const QString& today)
{
    RefuseClosedPeriod(today);
    // Signed: stock 12 against ledger 9 gives 3, stock 7 gives -2. At a cost of 4 the first case
    // writes quantity 3 and amount 12, with an opening quantity of 9 and a closing balance of 12
    // worth 48.
    const double diff = AsStored(d.stockQty - d.ledgerQty);
    // Looked up before the insert, so the new row can't be the source of its own cost.
    const double cost = GetCostPrice(d.goodsSn, d.warehouseSn, today);
    const int added = ExecSqlText(
        QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,"
                       "gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,"
                       "gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje,gl_checker,gl_chkrq,gl_note,gl_dzl) "
                       "select 'qc','',?,g_sn,g_name,g_jm,dw_name,?,?,?,0,'',?,?,?,'','同步',gg_name,color_name,?,'',0,"
                       "?,?,?,?,?,'',?,'库存同步',1 from jxc_goods where g_sn=?"),
        {today, cost, diff, AsStored(cost * diff), Comm::OperatorName, d.warehouseSn, d.warehouseName, diff, d.ledgerQty,
         d.ledgerValue, cost, d.stockQty, AsStored(cost * d.stockQty), today, d.goodsSn});
    // The row is selected from jxc_goods, so a code missing there inserts nothing. The pair is
    // then not counted as changed.
    if (added == 0)
        return false;
    RewalkStockPair(d.goodsSn, d.warehouseSn, today);
    return true;
}

} // namespace

// Settles the listed pairs in one transaction and answers how many were changed. LedgerToStock
// overwrites the stock row with the ledger balance; otherwise the stock row stands and the ledger
// gets an adjustment row. Each entry is copied, since CurrentDifference replaces its figures with
// those of the moment.
int SynchroniseStock(const std::vector<TStockDifference>& listed, TStockSyncMode mode, const QString& today)
{
    TTransaction tx;
    int changed = 0;
    for (TStockDifference d : listed) {
        if (!CurrentDifference(d))
            continue;
        if (mode == TStockSyncMode::LedgerToStock)
            TakeLedgerBalance(d);
        else if (!AdjustLedger(d, today))
            continue;
        ++changed;
    }
    tx.Commit();
    return changed;
}

namespace {

// The change is a revaluation: the pair's last row takes the average and is
// marked, so that every walk keeps it there (a later posting of its day or
// before it included), and the pair is walked from it for its stock value.
void RevalueLastRow(const TPair& p, double average)
{
    TStatement st(Conn(), QStringLiteral("select id,gl_kdrq from jxc_goodslist where id=")
                              + kLastRowOfPair.arg(QStringLiteral("?"), QStringLiteral("?")));
    st.Bind({p.goodsSn, p.warehouseSn});
    if (!st.Step())
        return;
    const qint64 id = st.Value(0).toLongLong();
    const QString date = st.Text(1);
    // Ends the read before the same table is updated. The id and the date have been copied out by
    // then.
    st.Reset();
    ExecSqlText(QStringLiteral("update jxc_goodslist set gl_pjjj=?,gl_bz=? where id=?"),
                {AsStored(average), kRevaluationText, id});
    // Walks from the row's own date, after the update, so the walk meets the new average and its
    // mark.
    RewalkStockPair(p.goodsSn, p.warehouseSn, date);
}

} // namespace

// Sets the average cost of the goods in one warehouse or in all of them. A negative average is
// refused with false, while an empty key answers true and changes nothing. The stock rows, the
// last ledger row of each pair and the goods are changed in one transaction.
bool ChangeAverageCost(const QString& goodsSn, const QString& warehouseKey, double average)
{
    if (average < 0)
        return false;
    if (warehouseKey.isEmpty())
        return true;
    TTransaction tx;
    const TSqlText warehouse = WarehouseClause(QStringLiteral("ck_sn"), warehouseKey);
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_cbj=? where g_sn=?") + warehouse.sql,
                QVariantList{AsStored(average), goodsSn} + warehouse.params);
    for (const TPair& p : Pairs(QStringLiteral("select distinct g_sn,ck_sn from jxc_goodslist where g_sn=?") + warehouse.sql,
                                QVariantList{goodsSn} + warehouse.params))
        RevalueLastRow(p, average);
    // For all warehouses the given average is the goods' own. For one warehouse it is worked out
    // anew, which has to follow the update of kc_cbj and the walks above.
    const double goodsAvg = AllWarehouses(warehouseKey) ? AsStored(average) : GoodsAverageCost(goodsSn);
    // A figure of 0 is written when it was given for all warehouses, but a computed 0 leaves the
    // goods' prices alone.
    if (goodsAvg > 0 || AllWarehouses(warehouseKey))
        ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=?,g_cbj=? where g_sn=?"), {goodsAvg, goodsAvg, goodsSn});
    tx.Commit();
    return true;
}

namespace {

// The kinds whose cost the outbound pass rewrites, and where their documents keep it.
struct TOutboundKind {
    const char* flag;
    // Chooses the ledger columns: a sale kind keeps its cost in gl_cbj and gl_zcb, with the profit
    // in gl_lr, the others in gl_dj and gl_zje.
    bool sale;
    const char* documentUpdate; // binds cost, cost, goods, document number
};

// The statements differ in table and columns but must bind alike, as SyncOutboundRow passes the
// same four values to whichever it picks.
constexpr TOutboundKind kOutboundKinds[] = {
    {"bs", false, "update jxc_bssp set bs_dj=?,bs_zje=round(bs_sl*?,6) where g_sn=? and gl_djh=?"},
    {"by", false, "update jxc_bysp set by_dj=?,by_zje=round(by_sl*?,6) where g_sn=? and gl_djh=?"},
    {"pl", false, "update jxc_scjgdpl set pl_dj=?,pl_zcb=round(pl_zsl*?,6) where pl_gsn=? and gl_djh=?"},
    {"ly", false, "update jxc_bmlysp set ly_dj=?,ly_zje=round(ly_sl*?,6) where g_sn=? and gl_djh=?"},
    {"lt", false, "update jxc_bmlysp set ly_dj=?,ly_zje=round(ly_sl*?,6) where g_sn=? and gl_djh=?"},
    {"xs", true, "update jxc_lsxssp set ls_cbj=?,ls_zcb=round(ls_sl*?,6) where g_sn=? and gl_djh=?"},
    {"xt", true, "update jxc_xsthsp set th_cbj=?,th_zcb=round(th_sl*?,6) where g_sn=? and gl_djh=?"},
};

// Null means the pass leaves rows of this kind alone. SyncOutboundRow uses the answer without a
// test, so its callers have to check the kind first.
const TOutboundKind* OutboundKindOf(const QString& flag)
{
    for (const TOutboundKind& k : kOutboundKinds)
        if (flag.compare(QLatin1String(k.flag), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// The rows of a pair from the start date on, in ledger order, read once, for
// the cost standing before each outbound row: the lookup of
// GetCostPriceBefore in memory (it asks the database up to five times a row).
// A lookup that would reach back before the start date asks the database.
class TPairHistory {
public:
    struct TRow {
        qint64 id;
        QString flag, docNo, date;
        double dj, cbj;
        double avg;
        bool avgStored; // gl_pjjj is not null
    };

    // hasEarlier: rows of the pair dated before the start exist.
    TPairHistory(TPair p, bool earlier) : pair(std::move(p)), hasEarlier(earlier) {}

    const TPair& Pair() const { return pair; }
    // Must be sorted by date text and then id: CostBefore finds its ranges by binary search on the
    // date.
    std::vector<TRow> rows;

    // The average standing before row i: the pjjj of the latest earlier row of
    // the pair, looked up as GetCostPriceBefore looks it up, then its fallbacks.
    double CostBefore(size_t i)
    {
        // The lookups run from the closest match to the loosest, and the first that finds a row
        // ends the search. For rows of days 1, 2, 2 and 3 and i = 2, atOrBefore is position 3 and
        // before is position 1.
        const TRow& r = rows[i];
        const auto date = [](const TRow& x) -> const QString& { return x.date; };
        // Rows dated on or before r, and before r, end at these positions.
        const auto atOrBefore = std::upper_bound(rows.begin(), rows.end(), r.date,
                                                 [&](const QString& d, const TRow& x) { return d < date(x); });
        const auto before = std::lower_bound(rows.begin(), rows.end(), r.date,
                                             [&](const TRow& x, const QString& d) { return date(x) < d; });
        const TRow* found = nullptr;
        // First choice: the latest row up to the same date with a lower id that is not of kind qc.
        // With ids 5 and 9 on day 1 and id 7 on day 2, row 7 takes its average from 5, because 9
        // was numbered after it.
        for (auto it = atOrBefore; !found && it != rows.begin();) {
            --it;
            if (it->id < r.id && it->flag.compare(QLatin1String("qc"), Qt::CaseInsensitive) != 0)
                found = &*it;
        }
        // A row before the start date could still meet the first choice and would go ahead of the
        // looser ones below, so the database decides.
        if (!found && hasEarlier)
            return GetCostPriceBefore(pair.goodsSn, pair.warehouseSn, r.date, QString::number(r.id));
        // Second choice: an earlier date and a lower id, with kind qc now allowed.
        for (auto it = before; !found && it != rows.begin();) {
            --it;
            if (it->id < r.id)
                found = &*it;
        }
        // Third choice: the last row of an earlier date, whatever its id.
        if (!found && before != rows.begin())
            found = &*(before - 1);
        // The range up to this date contains row i itself, so the row found here may be the one
        // being costed.
        if (!found && atOrBefore != rows.begin())
            found = &*(atOrBefore - 1);
        if (!found && atOrBefore != rows.end())
            found = &*atOrBefore;
        // A found row with a null or zero average does not send the search on to older rows; the
        // stock row or the goods supply the cost instead.
        double value = 0;
        if (found && found->avgStored && found->avg != 0)
            value = found->avg;
        else
            value = Fallback();
        return RoundTo(value, Comm::PriceDecimals);
    }

private:
    // The pair's kc_cbj, else the goods' g_pjjj.
    double Fallback()
    {
        // Read once for the pair and kept. That holds because the pass writes neither kc_cbj nor
        // g_pjjj while it runs. An empty text, not a zero, sends the lookup on to the goods.
        if (!fallbackRead) {
            fallbackRead = true;
            QString v = GetSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"),
                                    {pair.goodsSn, pair.warehouseSn});
            if (v.isEmpty())
                v = GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {pair.goodsSn});
            fallback = v.toDouble();
        }
        return fallback;
    }

    TPair pair;
    bool hasEarlier = false;
    // A flag of its own, because 0 is a possible fallback and can't mark one not yet read.
    bool fallbackRead = false;
    double fallback = 0;
};

// Row i of the pair: its cost from the average before it. Returns whether the
// ledger row's cost was rewritten.
bool SyncOutboundRow(const TPair& p, TPairHistory& history, size_t i, bool documents)
{
    // A reference into the history, since the average filled in at the end has to be seen by the
    // later rows of the pair.
    TPairHistory::TRow& r = history.rows[i];
    const TOutboundKind& kind = *OutboundKindOf(r.flag);
    const double cost = history.CostBefore(i);
    const bool differs = !SameFigure(kind.sale ? r.cbj : r.dj, cost);
    // For a sale of 5 at an amount of 100 and a cost of 12, gl_zcb becomes 60 and gl_lr 40. The
    // quantity and the sale amount stay. The costs held in memory are not updated, as CostBefore
    // reads just the averages.
    if (differs)
        ExecSqlText(kind.sale ? QStringLiteral("update jxc_goodslist set gl_cbj=?,gl_zcb=round(gl_sl*?,6),gl_lr=round(gl_zje-gl_sl*?,6) "
                                               "where id=?")
                              : QStringLiteral("update jxc_goodslist set gl_dj=?,gl_zje=round(gl_sl*?,6) where id=?"),
                    kind.sale ? QVariantList{cost, cost, cost, r.id} : QVariantList{cost, cost, r.id});
    // Done even when the ledger row already agreed, so a document that had drifted from it is
    // brought in line. For ly and lt the document's total is summed again, after its lines have
    // their new amounts.
    if (documents) {
        ExecSqlText(QLatin1String(kind.documentUpdate), {cost, cost, p.goodsSn, r.docNo});
        if (r.flag.compare(QLatin1String("ly"), Qt::CaseInsensitive) == 0
            || r.flag.compare(QLatin1String("lt"), Qt::CaseInsensitive) == 0)
            ExecSqlText(QStringLiteral("update jxc_bmlyd set ly_zje=round(coalesce((select sum(ly_zje) from jxc_bmlysp s "
                                       "where s.gl_djh=jxc_bmlyd.gl_djh),0),6) where gl_djh=?"),
                        {r.docNo});
    }
    // A row whose cost was right but whose average is 0 takes the cost as its average, and its
    // balance is valued at it. Without the copy in memory, a later row that finds this one would
    // go to the fallback.
    if (!differs && r.avg == 0) {
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_pjjj=?,gl_kczje=round(gl_kc*?,6) where id=?"), {cost, cost, r.id});
        r.avg = cost;
        r.avgStored = true;
    }
    return differs;
}

// Texts that repeat from row to row (kinds, dates), kept once.
class TTextPool {
public:
    QString Of(const TStatement& st, int col)
    {
        sqlite3_stmt* h = st.Handle();
        // Borrows SQLite's bytes without copying, which is enough for a lookup.
        const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(h, col)),
                                                       sqlite3_column_bytes(h, col));
        auto it = texts.constFind(raw);
        // The key is stored as a copy of its own, since the borrowed bytes are gone after the next
        // step.
        if (it == texts.constEnd())
            it = texts.insert(QByteArray(raw.constData(), raw.size()), st.Text(col));
        return it.value();
    }
    void Clear() { texts.clear(); }

private:
    QHash<QByteArray, QString> texts;
};

// Calls visit with each pair that has an outbound row from fromDate on, with
// its rows from then, in the order of their codes, and the rows read so far:
// one pair in memory at a time, until visit answers false. earlierRows: some
// row of the warehouses is dated before.
bool ForEachOutboundHistory(const QString& fromDate, const QString& warehouse, bool earlierRows,
                            const std::function<bool(TPairHistory&, qint64 rowsRead)>& visit)
{
    // The order serves twice: it keeps a pair's rows together, and it gives them the order
    // CostBefore needs. The statement is still open while visit writes to the same table, so visit
    // must not change g_sn, ck_sn, gl_kdrq or id.
    TStatement st(Conn(), QStringLiteral("select g_sn,ck_sn,id,gl_flag,gl_djh,gl_kdrq,gl_dj,gl_cbj,gl_pjjj "
                                         "from jxc_goodslist where gl_kdrq>=? and g_sn<>'00000000'")
                              + (warehouse.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?"))
                              + QStringLiteral(" order by g_sn,ck_sn,gl_kdrq,id"));
    st.Bind(warehouse.isEmpty() ? QVariantList{fromDate} : QVariantList{fromDate, warehouse});
    std::vector<TPairHistory::TRow> rows;
    TTextPool pool;
    qint64 read = 0;
    bool going = true;
    ForEachRowByPair(
        st,
        [&](const TStatement& s) {
            sqlite3_stmt* h = s.Handle();
            rows.push_back({sqlite3_column_int64(h, 2), pool.Of(s, 3), s.Text(4), pool.Of(s, 5), ColumnNumber(s, 6),
                            ColumnNumber(s, 7), ColumnNumber(s, 8), sqlite3_column_type(h, 8) != SQLITE_NULL});
            ++read;
        },
        [&](const TLedgerPair& pair) {
            // A pair without an outbound row is not visited, but its rows have been counted in
            // read, so progress still moves on.
            if (std::any_of(rows.begin(), rows.end(), [](const TPairHistory::TRow& r) { return OutboundKindOf(r.flag); })) {
                bool earlier = false;
                // The query for the pair is spared when no row of the warehouses is older than the
                // start date.
                if (earlierRows) {
                    TStatement e(Conn(), QStringLiteral("select 1 from jxc_goodslist where g_sn=? and ck_sn=? and "
                                                        "gl_kdrq<? limit 1"));
                    e.Bind({pair.goodsSn, pair.warehouseSn, fromDate});
                    earlier = e.Step();
                }
                TPairHistory history({pair.goodsSn, pair.warehouseSn}, earlier);
                history.rows = std::move(rows);
                going = visit(history, read);
            }
            // Needed after the move too: a moved-from vector has no promised content until it is
            // cleared.
            rows.clear();
            // Emptied with each pair, so the dates of a long ledger don't pile up.
            pool.Clear();
            return going;
        });
    return going;
}

} // namespace

// Answers the number of ledger rows whose cost was rewritten, 0 for an empty key and -1 when
// progress asked to stop. Rows where just the document or the average was written are not counted.
qint64 SyncOutboundCost(const QString& fromDate, const QString& warehouseKey, bool documents,
                        const TToolProgress& progress)
{
    if (warehouseKey.isEmpty())
        return 0;
    TTransaction tx;
    const QString warehouse = AllWarehouses(warehouseKey) ? QString() : warehouseKey;
    const TLedgerScan scan(Conn(), fromDate, warehouse);
    const qint64 total = qint64(scan.ExpectedRows());
    qint64 rewritten = 0;
    qint64 reported = 0;
    // The rows are taken in ledger order, as an average filled into one row can be the cost of the
    // next.
    const bool done = ForEachOutboundHistory(fromDate, warehouse, scan.HasEarlierRows(), [&](TPairHistory& history, qint64 read) {
        for (size_t i = 0; i < history.rows.size(); ++i)
            if (OutboundKindOf(history.rows[i].flag))
                rewritten += SyncOutboundRow(history.Pair(), history, i, documents) ? 1 : 0;
        // Tested at the end of a pair, so the steps are uneven: with pairs of 3000 rows the first
        // report comes at 6000, the next at 12000.
        if (!progress || read - reported < kProgressRows)
            return true;
        reported = read;
        return progress(read, total);
    });
    // The last report comes before Commit, so a stop answered there still keeps the run from being
    // committed.
    if (!done || (progress && !progress(total, total)))
        return -1;
    tx.Commit();
    return rewritten;
}

namespace {

// The goods filter of the current stock list and its totals (goods alias a).
TSqlText GoodsFilter(const TCurrentStockFilter& f, const QString& stockQty)
{
    TSqlText s;
    // An empty class code leaves the bare pattern %, which any class code matches. Otherwise the
    // goods of the class and of the codes that begin with it are listed.
    s.Add(QStringLiteral(" and a.gc_sn like ? "), {QString(f.classCode + QStringLiteral("%"))});
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_jm"), QStringLiteral("a.g_name"),
                         QStringLiteral("a.gg_name"), QStringLiteral("a.g_sptm"), QStringLiteral("a.color_name")},
                        f.keyword));
    // stockQty is pasted in as SQL text, so it has to be a column expression of the query and not
    // user input.
    if (f.hideZero)
        s.Add(QStringLiteral(" and ") + stockQty + QStringLiteral("<>0 "));
    if (!f.showDisabled)
        s.Add(QStringLiteral(" and coalesce(a.g_jy,0)=0 "));
    if (f.warehouseKey.isEmpty())
        s.Add(QStringLiteral(" and 1=0 "));
    return s;
}

// The goods columns the list, its print and its hidden columns read: every
// goods column would cost a third of the time on a large catalogue.
const QString kListedGoodsColumns = QStringLiteral(
    "a.id,a.g_sn,a.g_name,a.g_jm,a.gc_sn,a.g_jj,a.g_scjj,a.g_sj,a.g_pjjj,a.g_zdkc,a.g_kc,a.dw_name,a.gg_name,"
    "a.color_name,a.hj_name,a.g_jy,a.g_sccs,a.g_bz,a.g_sptm");

} // namespace

TSqlText CurrentStockSql(const TCurrentStockFilter& f, const QString& orderBy)
{
    const QString price = QString::number(Comm::PriceDecimals);
    const QString totals = QString::number(TotalDecimals());
    TSqlText s;
    // The stock rows are first summed by goods, and the cost is weighted by quantity: 10 at 4 and
    // 30 at 8 give 280 over 40, so 7. A sum of 0 takes g_pjjj instead of dividing. The outer
    // select is there because the value is computed from the alias cbjj. An empty key takes this
    // branch as well, and GoodsFilter then lets no row through.
    if (AllWarehouses(f.warehouseKey) || f.warehouseKey.isEmpty()) {
        s.Add(QStringLiteral("select *,round(cbjj*kcsl+0.0000000,") + totals
              + QStringLiteral(") as kczje from (select ") + kListedGoodsColumns + QStringLiteral(",c.gc_name,b.kcsl,b.xssl,case when b.kcsl<>0 then "
                               "abs(round(b.zje*1.0/b.kcsl+0.000000001,")
              + price
              + QStringLiteral(")) else a.g_pjjj end as cbjj,a.g_sj*b.kcsl as xszje,b.zje from jxc_goods a "
                               "join jxc_goodsclass c on a.gc_sn=c.gc_sn join (select g_sn,round(sum(kc_sl),6) as kcsl,"
                               "round(sum(kc_xssl),6) as xssl,sum(kc_sl*kc_cbj) as zje from jxc_kcsp where g_sn<>'00000000' "
                               "group by g_sn) b on a.g_sn=b.g_sn where a.g_sn<>'00000000' "));
        s.Add(GoodsFilter(f, QStringLiteral("b.kcsl")));
        s.Add(QStringLiteral(") t "));
    } else {
        // One warehouse needs no grouping, and the cost is the stock row's own. The warehouse code
        // is bound here, ahead of the filter's values, because its question mark stands first in
        // the text.
        s.Add(QStringLiteral("select ") + kListedGoodsColumns + QStringLiteral(",c.gc_name,b.kcsl,b.xssl,b.cbjj,round(b.cbjj*b.kcsl+0.0000000,") + totals
                  + QStringLiteral(") as kczje,a.g_sj*b.kcsl as xszje,b.zje from jxc_goods a join jxc_goodsclass c on "
                                   "a.gc_sn=c.gc_sn join (select g_sn,kc_sl as kcsl,kc_xssl as xssl,kc_sl*kc_cbj as zje,"
                                   "round(kc_cbj+0.000000001,")
                  + price
                  + QStringLiteral(") as cbjj from jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn "
                                   "where a.g_sn<>'00000000' "),
              {f.warehouseKey});
        s.Add(GoodsFilter(f, QStringLiteral("b.kcsl")));
    }
    // By goods code unless sorted otherwise: ordered once read, as SQLite
    // would have to sort every wide row in a temporary tree.
    if (orderBy.isEmpty())
        s.loadOrder = QStringList{QStringLiteral("g_sn")};
    else
        s.Add(orderBy);
    return s;
}

// Builds the order clause for CurrentStockSql and must get the same warehouse key, since the two
// shapes of that query know their columns by different names.
QString CurrentStockOrder(const TCurrentStockFilter& f, const QString& field, bool ascending)
{
    // The field name goes into the SQL as text, so anything but a plain identifier is replaced by
    // g_sn, in the same direction. That name passes the test, so the call repeats once at most.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(field).hasMatch())
        return CurrentStockOrder(f, QStringLiteral("g_sn"), ascending);
    const bool all = AllWarehouses(f.warehouseKey) || f.warehouseKey.isEmpty();
    QString term = field;
    // Sorts by the product before rounding, so rows that show the same rounded value still stand
    // in their true order.
    if (field == QLatin1String("kczje"))
        term = all ? QStringLiteral("cbjj*kcsl") : QStringLiteral("b.cbjj*b.kcsl");
    else if (field == QLatin1String("xszje") && !all)
        term = QStringLiteral("a.g_sj*b.kcsl");
    else if (field == QLatin1String("g_sn") && !all)
        term = QStringLiteral("a.g_sn");
    return QStringLiteral(" order by ") + term + (ascending ? QString() : QStringLiteral(" desc"));
}

// The value total adds up zje, the unrounded value, and not the rounded kczje of the rows. Three
// rows worth 0.004 each show 0.00 at two decimals but add 0.012 to the total.
TCurrentStockTotals CurrentStockTotals(TQuery& list)
{
    TCurrentStockTotals t;
    const int cols[] = {list.FieldIndex(QStringLiteral("kcsl")), list.FieldIndex(QStringLiteral("xssl")),
                        list.FieldIndex(QStringLiteral("zje")), list.FieldIndex(QStringLiteral("xszje"))};
    // Runs parallel to cols: entry i here takes the sum of column i there, so both must be changed
    // together.
    double* sums[] = {&t.kcsl, &t.xssl, &t.kczje, &t.xszje};
    for (int r = 0; r < list.RecordCount(); ++r)
        for (int i = 0; i < 4; ++i)
            *sums[i] += list.CellValue(r, cols[i]).toDouble();
    return t;
}

// The state at the end of a day comes from each pair's last ledger row up to then, in the columns
// gl_kc, gl_pjjj and gl_kczje, while kc_sl beside them is the present stock. A pair with no row by
// that day is not listed. The warehouse is compared directly, so a real code is needed here and
// not -1.
TSqlText HistoricalStockSql(const QString& warehouseSn, const QString& day, const QString& classCode,
                            const QString& keyword)
{
    TSqlText s;
    // Dates are compared as text, so the time appended to the day lets in a row of 18:20:00 that
    // same day. The day is bound before the warehouse because the subquery in the join comes
    // before the where clause.
    s.Add(QStringLiteral("select a.g_sn,a.g_name,a.dw_name,a.g_pjjj,b.kc_sl,b.ck_sn,d.ck_name,a.gg_name,a.color_name,"
                         "d.gl_kc,d.gl_pjjj,d.gl_kczje,c.gc_name,a.hj_name from jxc_kcsp b join jxc_goods a on "
                         "a.g_sn=b.g_sn join jxc_goodsclass c on a.gc_sn=c.gc_sn join jxc_goodslist d on d.id="
                         "(select x.id from jxc_goodslist x where x.g_sn=b.g_sn and x.ck_sn=b.ck_sn and x.gl_kdrq<=? "
                         "order by x.gl_kdrq desc,x.id desc limit 1) where coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' "
                         "and b.ck_sn=? "),
          {QString(day + QStringLiteral(" 23:59:59")), warehouseSn});
    if (!classCode.isEmpty())
        s.Add(QStringLiteral(" and a.gc_sn like ? "), {QString(classCode + QStringLiteral("%"))});
    s.Add(KeywordClause({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                         QStringLiteral("a.gg_name"), QStringLiteral("a.color_name"), QStringLiteral("d.ck_name")},
                        keyword));
    s.Add(QStringLiteral(" order by a.g_sn"));
    return s;
}
