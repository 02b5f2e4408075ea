#include "BenchMain.h"
#include "RawLoops.h"
#include "RealisticBooks.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

// The books' walks against raw SQLite loops on the same file: the same
// statements, prepared once and stepped by hand, and the same walk arithmetic.
// What the ratio shows is what the data layer's reading and writing adds.
// JXC_BENCH_ROWS=3000000 runs them on a three-million-row ledger.

namespace {

using TBooks = TRealisticBooks;

// ReplayStockLedger by hand: one scan in walk order, each pair walked and its changed rows written.
qint64 RawReplay()
{
    const TWalkRounding rounding = TWalkRounding::Current();
    RawExec("begin");
    TRaw scan((std::string("select g_sn,ck_sn,") + kWalkColumns.toStdString()
               + " from jxc_goodslist where g_sn<>'00000000' order by g_sn,ck_sn,gl_kdrq,id")
                  .c_str());
    TRaw update(kRawFigureUpdate);
    TRaw goods("select g_pjjj from jxc_goods where g_sn=?");
    std::string g, w;
    std::vector<TWalkRow> rows;
    qint64 walked = 0;
    auto flush = [&] {
        if (rows.empty())
            return;
        TWalkState state;
        state.avg = rows.front().carriesAverage ? rows.front().stored[Pjjj] : RawGoodsAverage(goods.stmt, g);
        WalkLedgerRows(state, rows, rounding, true);
        RawWriteChanged(update.stmt, rows);
        walked += qint64(rows.size());
        rows.clear();
    };
    sqlite3_stmt* h = scan.stmt;
    while (sqlite3_step(h) == SQLITE_ROW) {
        const unsigned char* cg = sqlite3_column_text(h, 0);
        const unsigned char* cw = sqlite3_column_text(h, 1);
        const char* rg = cg ? reinterpret_cast<const char*>(cg) : "";
        const char* rw = cw ? reinterpret_cast<const char*>(cw) : "";
        if (rows.empty() || sqlite3_stricmp(rg, g.c_str()) != 0 || sqlite3_stricmp(rw, w.c_str()) != 0) {
            flush();
            g = rg;
            w = rw;
        }
        rows.push_back(ReadWalkRow(h, 2));
    }
    flush();
    RawExec("commit");
    return walked;
}

// Every row's figures off, so the replay rewrites them all.
void DamageEveryRow() { ExecSqlText(QStringLiteral("update jxc_goodslist set gl_sqsl=coalesce(gl_sqsl,0)+1")); }

void BM_ReplayRewritingEveryRow(benchmark::State& state)
{
    const bool raw = state.range(0) == 1;
    TBooks& books = RealisticBooks();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DamageEveryRow();
        state.ResumeTiming();
        rows += raw ? RawReplay() : ReplayStockLedger();
    }
    state.counters["ledger"] = books.LedgerRows();
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ReplayRewritingEveryRow)->ArgName("Raw")->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

struct TPairKey {
    QString goodsSn, warehouseSn;
};

// The pairs a back-dated receipt of the given ledger rows touches: the hot
// goods of the main warehouse, or every stock row (the whole ledger).
std::vector<TPairKey> BackDatedPairs(qint64 rows)
{
    std::vector<TPairKey> pairs;
    if (rows <= qint64(TBooks::kHotGoods) * TBooks::kHotRowsPerGoods) {
        for (int g = 0; g < int(rows / TBooks::kHotRowsPerGoods); ++g)
            pairs.push_back({TBooks::GoodsSn(g), TBooks::kMainWarehouse});
        return pairs;
    }
    TRaw stock("select g_sn,ck_sn from jxc_kcsp where g_sn<>'00000000' order by ck_sn,g_sn");
    while (sqlite3_step(stock.stmt) == SQLITE_ROW)
        pairs.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stock.stmt, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stock.stmt, 1)))});
    return pairs;
}

// A receipt row of 10 at 10 dated before the history in each pair, with its
// stock, as the posting leaves it before its walk.
void InsertBackDatedRows(const std::vector<TPairKey>& pairs)
{
    TTransaction tx;
    for (const TPairKey& p : pairs) {
        ExecSqlText(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_dj,gl_zje,"
                                   "gl_sqsl,gl_sqje,gl_kc,gl_kczje,gl_sysl) values ('cj','CJ-BENCH',?,?,?,10,10,100,0,0,0,0,10)"),
                    {TBooks::kBeforeHistory, p.goodsSn, p.warehouseSn});
        ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+10 where g_sn=? and ck_sn=?"), {p.goodsSn, p.warehouseSn});
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=g_kc+10 where g_sn=?"), {p.goodsSn});
    }
    tx.Commit();
}

// RewalkStockPair by hand: the opening row, the rows from the date, the walk,
// the changed rows and the stock row's cost.
void RawRewalk(const std::vector<TPairKey>& pairs, const QString& fromDate)
{
    const TWalkRounding rounding = TWalkRounding::Current();
    const QByteArray date = fromDate.toUtf8();
    RawExec("begin");
    TRaw opening("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq<? "
                 "order by gl_kdrq desc,id desc limit 1");
    TRaw from((std::string("select ") + kWalkColumns.toStdString()
               + " from jxc_goodslist where g_sn=? and ck_sn=? and gl_kdrq>=? order by gl_kdrq,id")
                  .c_str());
    TRaw update(kRawFigureUpdate);
    TRaw goods("select g_pjjj from jxc_goods where g_sn=?");
    TRaw cost("update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?");
    std::vector<TWalkRow> rows;
    for (const TPairKey& p : pairs) {
        const std::string g = p.goodsSn.toStdString();
        const std::string w = p.warehouseSn.toStdString();
        auto bindPair = [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 1, g.c_str(), int(g.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, w.c_str(), int(w.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 3, date.constData(), int(date.size()), SQLITE_STATIC);
        };
        rows.clear();
        bindPair(from.stmt);
        while (sqlite3_step(from.stmt) == SQLITE_ROW)
            rows.push_back(ReadWalkRow(from.stmt, 0));
        sqlite3_reset(from.stmt);
        bindPair(opening.stmt);
        bool opensPair = false;
        TWalkState state = RawOpeningState(opening.stmt, rows, goods.stmt, g, opensPair);
        WalkLedgerRows(state, rows, rounding, opensPair);
        RawWriteChanged(update.stmt, rows);
        sqlite3_bind_double(cost.stmt, 1, state.avg);
        sqlite3_bind_text(cost.stmt, 2, g.c_str(), int(g.size()), SQLITE_STATIC);
        sqlite3_bind_text(cost.stmt, 3, w.c_str(), int(w.size()), SQLITE_STATIC);
        sqlite3_step(cost.stmt);
        sqlite3_reset(cost.stmt);
    }
    RawExec("commit");
}

// The walk a back-dated receipt causes, every later row of its pairs
// rewritten: the data layer's re-walk or the raw loop.
void BM_BackDatedRewalk(benchmark::State& state)
{
    RealisticBooks();
    const bool raw = state.range(1) == 1;
    const std::vector<TPairKey> pairs = BackDatedPairs(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        InsertBackDatedRows(pairs);
        state.ResumeTiming();
        if (raw) {
            RawRewalk(pairs, TBooks::kBeforeHistory);
        } else {
            TTransaction tx;
            for (const TPairKey& p : pairs)
                RewalkStockPair(p.goodsSn, p.warehouseSn, TBooks::kBeforeHistory);
            tx.Commit();
        }
    }
    state.counters["rows"] = double(state.range(0));
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_BackDatedRewalk)
    ->ArgNames({"rows", "Raw"})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunCoreBenchmarks(argc, argv); }
