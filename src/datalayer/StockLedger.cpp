/*
 * Recomputes the ledger's running figures and answers cost and stock lookups. A walk opens from
 * the last row before its date, or failing that from its first row's average or the goods record,
 * and runs over the pair's rows by date and id. For a single pair, the final average then goes to
 * the stock row in jxc_kcsp, and the goods' average in jxc_goods is weighed anew from its stock
 * rows. TStockPairWalk handles one pair, TDatedPairWalks a chosen set in one scan, and
 * ReplayStockLedger the whole ledger. The parameter Param_cs_cs009 holds back the cost updates and
 * makes GetCostPrice skip the ledger.
 */
#include "StockLedger.h"
#include "Comm.h"
#include "DataModule.h"
#include "LedgerRows.h"
#include "NumText.h"
#include "Rights.h"
#include "SqlFunctions.h"
#include "StockWalk.h"
#include "Transaction.h"
#include <cmath>
#include <sqlite3.h>
#include <QLatin1String>

namespace {

TConnection& Conn() { return F_DataModule->ADOConn; }

double GoodsAverageOf(const QString& goodsSn)
{
    // Goods without a record or without an average give 0, as empty text converts to that.
    return GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
}

// The figures the last row of the pair dated before the date leaves, when there is one.
bool LastRowBefore(const QString& goodsSn, const QString& warehouseSn, const QString& date, TWalkState& s)
{
    // Strictly before the date, where RowsFrom includes it: a row counts either in the opening
    // state or in the walk, not in both.
    TStatement st(Conn(), QStringLiteral("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? "
                                         "and gl_kdrq<? order by gl_kdrq desc,id desc limit 1"));
    st.Bind({goodsSn, warehouseSn, date});
    if (!st.Step())
        return false;
    s.qty = ColumnNumber(st, 0);
    s.avg = ColumnNumber(st, 1);
    s.value = ColumnNumber(st, 2);
    return true;
}

// The opening state of a walk: the last row dated before the walk's date;
// else nothing in stock at the average the first walked row carries (then
// fromGoods is set when that comes from the goods record, and opensPair
// whenever no earlier row exists).
TWalkState OpeningState(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                        const std::vector<TWalkRow>& rows, bool& fromGoods, bool& opensPair)
{
    TWalkState s;
    fromGoods = false;
    opensPair = !LastRowBefore(goodsSn, warehouseSn, fromDate, s);
    if (!opensPair)
        return s;
    if (!rows.empty() && rows.front().carriesAverage) {
        s.avg = FirstRowOpeningAverage(rows, 0);
    } else {
        fromGoods = true;
        s.avg = GoodsAverageOf(goodsSn);
    }
    return s;
}

// The rows of a walk, in a buffer every walk reuses: a long walk would otherwise
// map and fault in fresh memory each time.
std::vector<TWalkRow>& WalkBuffer()
{
    // RowsFrom empties this buffer on every call, so a reference to it holds only until the next
    // pair is read, and two walks cannot read at the same time.
    static std::vector<TWalkRow> rows;
    return rows;
}

std::vector<TWalkRow>& RowsFrom(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                                qint64 excludeId)
{
    std::vector<TWalkRow>& rows = WalkBuffer();
    rows.clear();
    // Built once: a walk per line of every posting asks for it.
    static const QString sql = QStringLiteral("select ") + kWalkColumns
        + QStringLiteral(" from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq>=? order by gl_kdrq,id");
    TStatement st(Conn(), sql);
    st.Bind({goodsSn, warehouseSn, fromDate});
    while (st.Step()) {
        TWalkRow row = ReadWalkRow(st, 0);
        // The excluded row is walked over as though it were not in the ledger. Callers pass 0 to
        // exclude nothing.
        if (row.id != excludeId)
            rows.push_back(row);
    }
    return rows;
}

// The first value of a one-column query, and whether there was a row at all.
bool FirstValue(const QString& sql, const QVariantList& params, QString& value)
{
    TStatement st(Conn(), sql);
    st.Bind(params);
    // False means no row at all; a row with an empty value still returns true, and the cost
    // lookups rely on that difference.
    if (!st.Step())
        return false;
    value = st.Text(0);
    return true;
}

// Steps 2 to 4 of the cost lookup: the stock row's cost, then the goods' average.
double CostFallback(QString value, const QString& goodsSn, const QString& warehouseSn)
{
    // A ledger average of 0 is passed over like a missing one. A stock row cost of 0 stands,
    // because the next test looks only for empty text.
    if (value.isEmpty() || value == QLatin1String("0"))
        value = GetSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
    if (value.isEmpty())
        value = GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn});
    return RoundTo(value.toDouble(), Comm::PriceDecimals);
}

// Holds the select as well as the pair condition and ends in "and", so each use appends a date
// condition and passes goods and warehouse as its first two parameters.
const QString kPairWhere = QStringLiteral("select gl_pjjj from jxc_goodslist where g_sn=? and ck_sn=? and ");

} // namespace

void RecalcStockLedger(const QString& rowId, const QString& mode)
{
    TStatement st(Conn(), QStringLiteral("select gl_kdrq,g_sn,ck_sn from jxc_goodslist where id=?"));
    st.Bind({rowId.toLongLong()});
    // An unknown row id ends the call without any change.
    if (!st.Step())
        return;
    const QString date = st.Text(0);
    const QString goodsSn = st.Text(1);
    const QString warehouseSn = st.Text(2);
    // Closes the read before the walk writes to the same table; the three values are copied out by
    // then.
    st.Reset();
    if (goodsSn == kPseudoGoodsSn)
        return;
    TTransaction tx;
    // Mode "1" leaves the row itself out, and the walk still starts at that row's date. The
    // transaction keeps ledger, stock row and goods average together.
    RewalkStockPair(goodsSn, warehouseSn, date, mode == QLatin1String("1") ? rowId.toLongLong() : 0);
    tx.Commit();
}

void RewalkStockPair(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate, qint64 excludeId)
{
    TStockPairWalk(goodsSn, warehouseSn, fromDate, excludeId).Write();
}

TStockPairWalk::TStockPairWalk(const QString& goods, const QString& warehouse, const QString& fromDate,
                               qint64 excludeId)
    : goodsSn(goods), warehouseSn(warehouse), rows(RowsFrom(goods, warehouse, fromDate, excludeId))
{
    // Constructing walks in memory only; the tables stay as they are until Write().
    Walk(fromDate);
}

void TStockPairWalk::Walk(const QString& fromDate)
{
    bool fromGoods = false;
    bool opensPair = false;
    state = OpeningState(goodsSn, warehouseSn, fromDate, rows, fromGoods, opensPair);
    WalkLedgerRows(state, rows, TWalkRounding::Current(), opensPair);
    // Set only when the opening average came from the goods record and the walk really used it, so
    // a later change of that record would alter this result.
    dependsOnGoodsAverage = fromGoods && state.openingAverageUsed;
}

// Whatever kind the walk started on: a back-dated issue moves the averages of
// the receipts after it, and the stock row's cost is the last of them.
void TStockPairWalk::Write()
{
    WriteChangedRows(Conn(), rows);
    // With the parameter on, the ledger figures are written but the stock row's cost and the
    // goods' average stay as they are.
    if (IsTrueText(Comm::Param_cs_cs009))
        return;
    // Precedes ApplyGoodsAverage, which weighs the goods' average from this very column.
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?"),
                {AsStored(state.avg), goodsSn, warehouseSn});
    ApplyGoodsAverage(goodsSn);
}

TDatedPairWalks::TDatedPairWalks(const QString& date, const QString& warehouse)
    : fromDate(date), warehouseSn(warehouse), rounding(TWalkRounding::Current())
{
}

// Returns the pair's position in the list. Add each pair once: a repeated key would point to the
// newer entry, and the older would receive no rows.
int TDatedPairWalks::Add(const QString& goodsSn, const QString& warehouse)
{
    QByteArray key;
    PairKey(key, goodsSn.toUtf8().constData(), warehouse.toUtf8().constData());
    const int p = int(pairs.size());
    index.insert(key, p);
    pairs.push_back({goodsSn, warehouse});
    return p;
}

// With rows before the date, a pair opens from the last of them; else from
// the average its first walked row carries, else the goods' one.
void TDatedPairWalks::Open(TPair& pair, bool earlierRows)
{
    // Without earlier rows in the scanned warehouses the query per pair is saved, and the pair
    // stays unopened until its first row arrives.
    pair.opened = earlierRows && LastRowBefore(pair.goodsSn, pair.warehouseSn, fromDate, pair.state);
    pair.opensPair = !pair.opened;
}

void TDatedPairWalks::WalkRow(TPair& pair)
{
    // Pairs come interleaved by date, so each keeps its own state from one row to the next and is
    // opened when its first row turns up.
    if (!pair.opened) {
        pair.state.avg = one[0].carriesAverage ? one[0].stored[Pjjj] : GoodsAverageOf(pair.goodsSn);
        pair.opened = true;
    }
    // Only the first walked row may count as the one that opens the pair.
    WalkLedgerRows(pair.state, one, rounding, pair.opensPair && !pair.walked);
    pair.walked = true;
}

bool TDatedPairWalks::Run(const std::function<bool(qint64, qint64)>& progress)
{
    TLedgerScan scan(Conn(), fromDate, warehouseSn);
    for (TPair& pair : pairs)
        Open(pair, scan.HasEarlierRows());
    TFigureWriter writer(Conn());
    const qint64 total = qint64(scan.ExpectedRows());
    qint64 read = 0;
    bool stopped = false;
    scan.Read(kWalkColumns, [&](const QByteArray& key, const TStatement& st, int c) {
        if (progress && ++read % 4096 == 0 && !progress(read, total)) {
            stopped = true;
            return false;
        }
        const auto p = index.constFind(key);
        if (p == index.constEnd())
            return true;
        one[0] = ReadWalkRow(st, c);
        WalkRow(pairs[size_t(p.value())]);
        if (one[0].Changed())
            writer.Write(one[0]);
        return true;
    });
    // No transaction is opened here, so after a false result the rows already written are the
    // caller's to roll back.
    if (stopped || (progress && !progress(total, total)))
        return false;
    // A pair with neither an earlier row nor a row in the scan still ends with an average, the one
    // in the goods record.
    for (TPair& pair : pairs)
        if (!pair.opened)
            pair.state.avg = GoodsAverageOf(pair.goodsSn);
    return true;
}

double GetCostPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    QString value;
    // Takes the latest row up to the date, and only if there is none the earliest one after it.
    // With the parameter on, the value stays empty and CostFallback goes to the stock row.
    if (!IsTrueText(Comm::Param_cs_cs009)
        && !FirstValue(kPairWhere + QStringLiteral("gl_kdrq<=? order by gl_kdrq desc,id desc limit 1"),
                       {goodsSn, warehouseSn, date}, value))
        FirstValue(kPairWhere + QStringLiteral("gl_kdrq>? order by gl_kdrq,id limit 1"), {goodsSn, warehouseSn, date},
                   value);
    return CostFallback(value, goodsSn, warehouseSn);
}

double GetCostPriceBefore(const QString& goodsSn, const QString& warehouseSn, const QString& date,
                          const QString& rowId)
{
    const qint64 id = rowId.toLongLong();
    const QString latest = QStringLiteral(" order by gl_kdrq desc,id desc limit 1");
    // Tried from narrowest to widest: rows up to the date with a smaller id and not of kind qc,
    // then earlier dates with a smaller id, then earlier dates, then the date itself included, and
    // last the first row after it.
    const struct {
        QString where;
        QVariantList params;
    } tries[] = {
        {QStringLiteral("gl_flag<>'qc' and gl_kdrq<=? and id<?") + latest, {goodsSn, warehouseSn, date, id}},
        {QStringLiteral("gl_kdrq<? and id<?") + latest, {goodsSn, warehouseSn, date, id}},
        {QStringLiteral("gl_kdrq<?") + latest, {goodsSn, warehouseSn, date}},
        {QStringLiteral("gl_kdrq<=?") + latest, {goodsSn, warehouseSn, date}},
        {QStringLiteral("gl_kdrq>? order by gl_kdrq,id limit 1"), {goodsSn, warehouseSn, date}},
    };
    QString value;
    // The first try that finds a row ends the search; if its average is empty or 0, CostFallback
    // takes over rather than the next try.
    for (const auto& t : tries)
        if (FirstValue(kPairWhere + t.where, t.params, value))
            break;
    return CostFallback(value, goodsSn, warehouseSn);
}

double WalkAverageAt(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    QString value;
    // Unlike GetCostPrice, this ignores the parameter, later rows and the stock row's cost, and it
    // keeps an average of 0.
    if (!FirstValue(kPairWhere + QStringLiteral("gl_kdrq<=? order by gl_kdrq desc,id desc limit 1"),
                    {goodsSn, warehouseSn, date}, value))
        value = GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn});
    return RoundTo(value.toDouble(), Comm::PriceDecimals);
}

QString GetStockQty(const QString& warehouseSn, const QString& goodsSn)
{
    QString value;
    if (!FirstValue(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn}, value))
        return QStringLiteral("0");
    return value;
}

// Weighs the cost of each warehouse by its quantity: 10 pieces at 2 and 30 at 4 give 140 / 40 =
// 3.5.
double GoodsAverageCost(const QString& goodsSn)
{
    TStatement st(Conn(), QStringLiteral("select sum(kc_cbj*kc_sl),sum(kc_sl) from jxc_kcsp where g_sn=?"));
    st.Bind({goodsSn});
    st.Step();
    const double value = ColumnNumber(st, 0);
    const double qty = ColumnNumber(st, 1);
    // Goods without stock rows land here too, as their null sums read as 0. The -1 cannot be
    // mistaken for an average, because the result below is an absolute value.
    if (IsZeroQty(qty))
        return -1;
    // The rule adds the 0.000000001 itself before the database rounds; once only.
    return RoundHalfAway(std::fabs(value / qty + 0.000000001), Comm::PriceDecimals);
}

void ApplyGoodsAverage(const QString& goodsSn)
{
    const double avg = GoodsAverageCost(goodsSn);
    // With no stock left, the goods keep their last average. The null test is needed because
    // comparing null with a number is not true in SQL, and an equal average is not written again.
    if (avg != -1)
        ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=? and (g_pjjj is null or g_pjjj<>?)"),
                    {avg, goodsSn, avg});
}

double GoodsAverageOr(const QString& goodsSn, double rowPrice)
{
    const double avg = GoodsAverageCost(goodsSn);
    return avg == -1 ? rowPrice : avg;
}

qint64 ReplayStockLedger()
{
    TTransaction tx;
    const TWalkRounding rounding = TWalkRounding::Current();
    qint64 walked = 0;
    ForEachLedgerPair(Conn(), [&](const TLedgerPair& pair, std::vector<TWalkRow>& rows) {
        TWalkState state;
        // The front row exists because ForEachLedgerPair does not call back with an empty pair.
        state.avg = rows.front().carriesAverage ? rows.front().stored[Pjjj] : GoodsAverageOf(pair.goodsSn);
        // Each pair starts at its very first row, so it is walked as opening the pair.
        WalkLedgerRows(state, rows, rounding, true);
        WriteChangedRows(Conn(), rows);
        walked += qint64(rows.size());
    });
    tx.Commit();
    // Counts the rows walked, whether or not their figures changed. Stock rows and goods averages
    // are not touched by a replay.
    return walked;
}
