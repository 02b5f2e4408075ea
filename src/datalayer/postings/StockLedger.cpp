/*
 * Recomputes the running quantity, average and value that ledger rows carry for a goods in a
 * warehouse, and looks up cost prices from them. A walk takes its opening state from the last row
 * before the start date, runs WalkLedgerRows in memory over the rows from that date on, then
 * writes the changed rows, the stock row's cost and finally the goods' average, which is summed
 * from those costs. TDatedPairWalks does the row part for many pairs in one scan.
 * RecalcStockLedger and ReplayStockLedger open a transaction themselves; the other writers here
 * open none.
 */
#include "StockLedger.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "LedgerRows.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <QLatin1String>

namespace {

TConnection& Conn() { return F_DataModule->ADOConn; }

double GoodsAverageOf(const QString& goodsSn)
{
    return GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
}

void BindText(const TStatement& st, int index, const QByteArray& text)
{
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so `text` must
    // stay alive and unchanged until the statement has been stepped. The callers here bind, step
    // and reset while their byte arrays still exist.
    sqlite3_bind_text(st.Handle(), index, text.constData(), int(text.size()), SQLITE_STATIC);
}

// Binds the pair and the date to the first three parameters.
void BindPairFrom(const TStatement& st, const QByteArray& goodsSn, const QByteArray& warehouseSn, const QByteArray& date)
{
    BindText(st, 1, goodsSn);
    BindText(st, 2, warehouseSn);
    BindText(st, 3, date);
}

// The figures the last row of the pair dated before the date leave, through
// `st` (kLastRowBefore), when there is one.
bool LastRowBefore(TStatement& st, const QByteArray& goodsSn, const QByteArray& warehouseSn, const QByteArray& date,
                   TWalkState& s)
{
    BindPairFrom(st, goodsSn, warehouseSn, date);
    const bool found = st.Step();
    // Without an earlier row `s` keeps what the caller put in it, and the false result tells the
    // caller to find an opening average elsewhere.
    if (found) {
        s.qty = ColumnNumber(st, 0);
        s.avg = ColumnNumber(st, 1);
        s.value = ColumnNumber(st, 2);
    }
    st.Reset();
    return found;
}

// The strict "<" is the counterpart of the ">=" in rowsFrom: a row on the start date is walked and
// never also taken as the opening. The id decides between rows of one date, in the reverse of the
// walk's order.
const QString kLastRowBefore = QStringLiteral("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? "
                                              "and gl_kdrq<? order by gl_kdrq desc,id desc limit 1");

bool LastRowBefore(const QString& goodsSn, const QString& warehouseSn, const QString& date, TWalkState& s)
{
    TStatement st(Conn(), kLastRowBefore);
    return LastRowBefore(st, goodsSn.toUtf8(), warehouseSn.toUtf8(), date.toUtf8(), s);
}

const QString kStockSum = QStringLiteral("select sum(kc_cbj*kc_sl),sum(kc_sl) from jxc_kcsp where g_sn=?");
// A comparison with null is not true in SQL, hence the separate null test. A goods whose average
// is already right is not written.
const QString kSetAverage = QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=? and (g_pjjj is null or g_pjjj<>?)");

// The average cost over all warehouses, weighted by quantity: 10 at 2.00 and 30 at 4.00 give 140 /
// 40 = 3.5. Returns -1 when the total quantity counts as zero; fabs keeps real averages from being
// negative, so the two cannot be confused.
double GoodsAverageThrough(TStatement& st, const QByteArray& goodsSn)
{
    BindText(st, 1, goodsSn);
    // An aggregate without "group by" yields exactly one row, so the result of the step needs no
    // test.
    st.Step();
    const double value = ColumnNumber(st, 0);
    const double qty = ColumnNumber(st, 1);
    st.Reset();
    if (IsZeroQty(qty))
        return -1;
    // The rule adds the 0.000000001 itself before the database rounds; once only.
    return RoundHalfAway(std::fabs(value / qty + 0.000000001), Comm::PriceDecimals);
}

void ApplyGoodsAverage(TStatement& sum, TStatement& set, const QByteArray& goodsSn)
{
    const double avg = GoodsAverageThrough(sum, goodsSn);
    // With nothing in stock there is no average to derive, and the goods keeps the one it has.
    if (avg == -1)
        return;
    sqlite3_bind_double(set.Handle(), 1, avg);
    BindText(set, 2, goodsSn);
    sqlite3_bind_double(set.Handle(), 3, avg);
    set.Step();
    set.Reset();
}

} // namespace

// The statements of a pair's walk and of the writes after it, prepared once
// for every walk of a run: a posting of many lines walks many pairs.
struct TPairWalkStatements {
    // The rows come by date and then id, the order in which quantities and averages build on each
    // other; any other order would give different running figures.
    TPairWalkStatements()
        : rowsFrom(Conn(), QStringLiteral("select ") + kWalkColumns
                               + QStringLiteral(" from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq>=? "
                                                "order by gl_kdrq,id")),
          lastBefore(Conn(), kLastRowBefore), goodsAverage(Conn(), QStringLiteral("select g_pjjj from jxc_goods where g_sn=?")),
          cost(Conn(), QStringLiteral("update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?")),
          stockSum(Conn(), kStockSum), setAverage(Conn(), kSetAverage), figures(Conn())
    {
    }
    TStatement rowsFrom, lastBefore, goodsAverage, cost, stockSum, setAverage;
    TFigureWriter figures;
};

namespace {

// Read as its text, as GoodsAverageOf reads it.
double GoodsAverageOf(TStatement& st, const QByteArray& goodsSn)
{
    BindText(st, 1, goodsSn);
    const double avg = st.Step() ? st.Text(0).toDouble() : 0;
    st.Reset();
    return avg;
}

// The opening state of a walk: the last row dated before the walk's date;
// else nothing in stock at the average the first walked row carries (then
// fromGoods is set when that comes from the goods record, and opensPair
// whenever no earlier row exists).
TWalkState OpeningState(TPairWalkStatements& st, const QByteArray& goodsSn, const QByteArray& warehouseSn,
                        const QByteArray& fromDate, const std::vector<TWalkRow>& rows, bool& fromGoods, bool& opensPair)
{
    TWalkState s;
    fromGoods = false;
    opensPair = !LastRowBefore(st.lastBefore, goodsSn, warehouseSn, fromDate, s);
    if (!opensPair)
        return s;
    // The first row's own average comes before the goods record's, so a walk opened this way does
    // not change when g_pjjj is changed by other postings.
    if (!rows.empty() && rows.front().carriesAverage) {
        s.avg = FirstRowOpeningAverage(rows, 0);
    } else {
        fromGoods = true;
        s.avg = GoodsAverageOf(st.goodsAverage, goodsSn);
    }
    return s;
}

// The rows of a walk, in a buffer every walk reuses: a long walk would otherwise
// map and fault in fresh memory each time.
std::vector<TWalkRow>& WalkBuffer()
{
    // The same vector is handed out each time and RowsFrom clears it, so whoever keeps the
    // reference must be done with its rows before the next walk is read. For the same reason two
    // threads must not walk at once.
    static std::vector<TWalkRow> rows;
    return rows;
}

std::vector<TWalkRow>& RowsFrom(TStatement& st, const QByteArray& goodsSn, const QByteArray& warehouseSn,
                                const QByteArray& fromDate, qint64 excludeId)
{
    std::vector<TWalkRow>& rows = WalkBuffer();
    rows.clear();
    BindPairFrom(st, goodsSn, warehouseSn, fromDate);
    while (st.Step()) {
        // Callers with no row to leave out pass 0 as excludeId.
        TWalkRow row = ReadWalkRow(st, 0);
        if (row.id != excludeId)
            rows.push_back(row);
    }
    st.Reset();
    return rows;
}

// The first value of a one-column query, and whether there was a row at all.
bool FirstValue(const QString& sql, const QVariantList& params, QString& value)
{
    // False means no row was found and `value` is untouched. A row that holds null still counts as
    // found, which ends a search through several queries.
    TStatement st(Conn(), sql);
    st.Bind(params);
    if (!st.Step())
        return false;
    value = st.Text(0);
    return true;
}

// Steps 2 to 4 of the cost lookup: the stock row's cost, then the goods' average.
double CostFallback(QString value, const QString& goodsSn, const QString& warehouseSn)
{
    // The test is on the text: an exact "0" from the ledger counts as no cost and moves on to the
    // stock row. A "0" in the stock row is kept, since the goods' average is asked for an empty
    // text alone.
    if (value.isEmpty() || value == QLatin1String("0"))
        value = GetSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
    if (value.isEmpty())
        value = GetSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn});
    return RoundTo(value.toDouble(), Comm::PriceDecimals);
}

// Ends in "and ", so each use must append a date condition with its order and limit.
const QString kPairWhere = QStringLiteral("select gl_pjjj from jxc_goodslist where g_sn=? and ck_sn=? and ");

} // namespace

// Re-walks the row's pair from the row's own date. Mode "1" walks as if the row were not there, so
// the later rows get the figures they have without it. An unknown id or the pseudo goods changes
// nothing.
void RecalcStockLedger(const QString& rowId, const QString& mode)
{
    TStatement st(Conn(), QStringLiteral("select gl_kdrq,g_sn,ck_sn from jxc_goodslist where id=?"));
    st.Bind({rowId.toLongLong()});
    if (!st.Step())
        return;
    const QString date = st.Text(0);
    const QString goodsSn = st.Text(1);
    const QString warehouseSn = st.Text(2);
    st.Reset();
    if (goodsSn == kPseudoGoodsSn)
        return;
    TTransaction tx;
    RewalkStockPair(goodsSn, warehouseSn, date, mode == QLatin1String("1") ? rowId.toLongLong() : 0);
    tx.Commit();
}

void RewalkStockPair(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate, qint64 excludeId)
{
    TStockPairWalk(goodsSn, warehouseSn, fromDate, excludeId).Write();
}

// `st` refers to what `owned` holds, and `rows` is read through `st`, `goodsSn` and `warehouseSn`.
// Members are initialised in the order the class declares them, so the declaration must keep this
// order.
TStockPairWalk::TStockPairWalk(const QString& goods, const QString& warehouse, const QString& fromDate,
                               qint64 excludeId)
    : owned(std::make_unique<TPairWalkStatements>()), st(*owned), goodsSn(goods.toUtf8()),
      warehouseSn(warehouse.toUtf8()), rows(RowsFrom(st.rowsFrom, goodsSn, warehouseSn, fromDate.toUtf8(), excludeId))
{
    Walk(fromDate.toUtf8());
}

// Borrows the caller's prepared statements and leaves `owned` empty; the statements must outlive
// the walk.
TStockPairWalk::TStockPairWalk(TPairWalkStatements& statements, const QByteArray& goods, const QByteArray& warehouse,
                               const QByteArray& fromDate)
    : st(statements), goodsSn(goods), warehouseSn(warehouse), rows(RowsFrom(st.rowsFrom, goods, warehouse, fromDate, 0))
{
    Walk(fromDate);
}

// Defined here because unique_ptr can destroy TPairWalkStatements only where that type is
// complete.
TStockPairWalk::~TStockPairWalk() = default;

void TStockPairWalk::Walk(const QByteArray& fromDate)
{
    bool fromGoods = false;
    bool opensPair = false;
    state = OpeningState(st, goodsSn, warehouseSn, fromDate, rows, fromGoods, opensPair);
    WalkLedgerRows(state, rows, TWalkRounding::Current(), opensPair);
    // True when the opening average came from the goods record and the walk really used it. Only
    // then would a new g_pjjj give these rows other figures.
    dependsOnGoodsAverage = fromGoods && state.openingAverageUsed;
}

// Whatever kind the walk started on: a back-dated issue moves the averages of
// the receipts after it, and the stock row's cost is the last of them.
void TStockPairWalk::Write()
{
    WriteRows();
    // With cs_cs009 on, the walk corrects ledger rows but leaves the stock row's cost and the
    // goods' average as they are.
    if (IsTrueText(Comm::Param_cs_cs009))
        return;
    sqlite3_bind_double(st.cost.Handle(), 1, AsStored(state.avg));
    BindText(st.cost, 2, goodsSn);
    BindText(st.cost, 3, warehouseSn);
    st.cost.Step();
    st.cost.Reset();
    // Has to follow the cost update: the sum reads kc_cbj, and run earlier it would average the
    // old cost of this warehouse.
    ApplyGoodsAverage(st.stockSum, st.setAverage, goodsSn);
}

void TStockPairWalk::WriteRows()
{
    for (const TWalkRow& row : rows)
        if (row.Changed())
            st.figures.Write(row);
}

TPairRewalks::TPairRewalks(const QString& date) : fromDate(date.toUtf8()), st(std::make_unique<TPairWalkStatements>()) {}

TPairRewalks::~TPairRewalks() = default;

void TPairRewalks::Rewalk(const QString& goodsSn, const QString& warehouseSn)
{
    TStockPairWalk(*st, goodsSn.toUtf8(), warehouseSn.toUtf8(), fromDate).Write();
}

// Writes the ledger rows alone and returns the closing average, leaving the stock row's cost and
// the goods' average to the caller.
double TPairRewalks::RewalkRows(const QString& goodsSn, const QString& warehouseSn)
{
    TStockPairWalk walk(*st, goodsSn.toUtf8(), warehouseSn.toUtf8(), fromDate);
    walk.WriteRows();
    return walk.FinalAverage();
}

double TPairRewalks::GoodsAverageCost(const QString& goodsSn) { return GoodsAverageThrough(st->stockSum, goodsSn.toUtf8()); }

// Use it by adding the pairs first and then calling Run, which opens them all before the scan.
// Each pair's state is carried from one of its rows to the next while rows of other pairs come in
// between.
TDatedPairWalks::TDatedPairWalks(const QString& date, const QString& warehouse)
    : fromDate(date), warehouseSn(warehouse), rounding(TWalkRounding::Current())
{
}

int TDatedPairWalks::Add(const QString& goodsSn, const QString& warehouse)
{
    QByteArray key;
    PairKey(key, goodsSn.toUtf8().constData(), warehouse.toUtf8().constData());
    const int p = int(pairs.size());
    // The index stores positions, since growing `pairs` may move its elements. Add a pair once: a
    // second entry takes over the key, and the first then receives no rows.
    index.insert(key, p);
    pairs.push_back({goodsSn, warehouse});
    return p;
}

// With rows before the date, a pair opens from the last of them; else from
// the average its first walked row carries, else the goods' one.
void TDatedPairWalks::Open(TPair& pair, bool earlierRows)
{
    pair.opened = earlierRows && LastRowBefore(pair.goodsSn, pair.warehouseSn, fromDate, pair.state);
    pair.opensPair = !pair.opened;
}

void TDatedPairWalks::WalkRow(TPair& pair)
{
    if (!pair.opened) {
        pair.state.avg = one[0].carriesAverage ? one[0].stored[Pjjj] : GoodsAverageOf(pair.goodsSn);
        pair.opened = true;
    }
    // The walk gets one row at a time and continues from pair.state. The opening flag may be set
    // for the pair's first row only; later rows follow one already walked.
    WalkLedgerRows(pair.state, one, rounding, pair.opensPair && !pair.walked);
    pair.walked = true;
}

// Returns false when `progress` asks to stop. Rows written by then are not undone here, so the
// caller has to roll them back.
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
        // Asks at every 4096th row read, including rows of pairs that were not added: 10000 rows
        // give calls at 4096 and 8192, then the closing call after the scan. That last call can
        // still cancel.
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
    if (stopped || (progress && !progress(total, total)))
        return false;
    // A pair with no rows before or after the date was never opened, so it gets the goods' average
    // here and has a usable closing state too.
    for (TPair& pair : pairs)
        if (!pair.opened)
            pair.state.avg = GoodsAverageOf(pair.goodsSn);
    return true;
}

// Prefers the latest row up to and including the date, then the first one after it. With cs_cs009
// on the ledger is not asked, and the empty value goes straight to the stock row's cost.
double GetCostPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    QString value;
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
    // Ordered from strictest to loosest; the first query that finds a row wins. For row 50, a row
    // 40 of the same date is found by the first query unless flagged 'qc', while a row 60 of an
    // earlier date is reached only by the third, which drops the id limit.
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
    for (const auto& t : tries)
        if (FirstValue(kPairWhere + t.where, t.params, value))
            break;
    return CostFallback(value, goodsSn, warehouseSn);
}

// Both arguments are pasted in as SQL expressions, so pass column names, not values. The text
// leaves two parameters to bind, the date and then the number of decimals. A null ledger average
// falls through to the goods' average as well.
QString WalkAverageSql(const QString& goods, const QString& warehouse)
{
    return QStringLiteral("round(coalesce((select w.gl_pjjj from jxc_goodslist w where w.g_sn=%1 and w.ck_sn=%2 and "
                          "w.gl_kdrq<=? order by w.gl_kdrq desc,w.id desc limit 1),(select x.g_pjjj from jxc_goods x "
                          "where x.g_sn=%1),0)+0.000000001,?)")
        .arg(goods, warehouse);
}

double WalkAverageAt(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    return GetSqlValue(QStringLiteral("select ") + WalkAverageSql(QStringLiteral("p.g"), QStringLiteral("p.w"))
                           + QStringLiteral(" from (select ? as g,? as w) p"),
                       {date, Comm::PriceDecimals, goodsSn, warehouseSn})
        .toDouble();
}

QString GetStockQty(const QString& warehouseSn, const QString& goodsSn)
{
    QString value;
    if (!FirstValue(QStringLiteral("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn}, value))
        return QStringLiteral("0");
    return value;
}

double GoodsAverageCost(const QString& goodsSn)
{
    TStatement st(Conn(), kStockSum);
    return GoodsAverageThrough(st, goodsSn.toUtf8());
}

void ApplyGoodsAverage(const QString& goodsSn)
{
    TStatement sum(Conn(), kStockSum);
    TStatement set(Conn(), kSetAverage);
    ApplyGoodsAverage(sum, set, goodsSn.toUtf8());
}

// When the goods has no stock to average, the price of the row at hand stands in.
double GoodsAverageOr(const QString& goodsSn, double rowPrice)
{
    const double avg = GoodsAverageCost(goodsSn);
    return avg == -1 ? rowPrice : avg;
}

qint64 ReplayStockLedger()
{
    TTransaction tx;
    // Read once, so that all pairs are rounded by the same settings.
    const TWalkRounding rounding = TWalkRounding::Current();
    qint64 walked = 0;
    ForEachLedgerPair(Conn(), [&](const TLedgerPair& pair, std::vector<TWalkRow>& rows) {
        TWalkState state;
        // Each pair is replayed from its very first row, so no earlier row can supply the opening;
        // `rows` must not be empty here.
        state.avg = rows.front().carriesAverage ? rows.front().stored[Pjjj] : GoodsAverageOf(pair.goodsSn);
        WalkLedgerRows(state, rows, rounding, true);
        WriteChangedRows(Conn(), rows);
        // Counts the rows walked, whether or not their figures changed. Stock row costs and goods
        // averages are not updated by the replay.
        walked += qint64(rows.size());
    });
    tx.Commit();
    return walked;
}
