#include "RealisticBooks.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The books' postings, walks and replays on the realistic books, in wall-clock time.

namespace {

using TBooks = TRealisticBooks;

QStringList Repeated(const QString& goodsSn, int lines)
{
    QStringList goods;
    for (int i = 0; i < lines; ++i)
        goods << goodsSn;
    return goods;
}

// A receipt of 2,000 lines of one goods dated today; each time another goods,
// so each walk covers its own document. "PerLine" walks after every line, as
// the books were first posted.
void BM_PostReceiptOneGoods2000Lines(benchmark::State& state)
{
    TBooks& books = RealisticBooks();
    const bool perLine = state.range(0) == 1;
    int goods = TBooks::kHotGoods + (perLine ? 100 : 0);
    SetPostingWalk(perLine ? TPostingWalk::PerLine : TPostingWalk::PerGoods);
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = books.WriteReceipt(TBooks::Today(), QStringLiteral("100002"), TBooks::kMainWarehouse,
                                              Repeated(TBooks::GoodsSn(goods++), 2000));
        state.ResumeTiming();
        ApprovePurchaseReceipt(no);
    }
    SetPostingWalk(TPostingWalk::PerGoods);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_PostReceiptOneGoods2000Lines)->ArgName("PerLine")->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostReceiptOneGoods2000Lines)->ArgName("PerLine")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Receipts dated before the whole history whose goods hold the given number
// of rows: 2 or 20 hot goods of the main warehouse, or every goods in every
// warehouse. Every later row of those goods is rewritten.
void BM_BackDatedWalk(benchmark::State& state)
{
    TBooks& books = RealisticBooks();
    const qint64 rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QStringList receipts;
        if (rows < TBooks::kHotGoods * TBooks::kHotRowsPerGoods + 1) {
            QStringList goods;
            for (int g = 0; g < int(rows / TBooks::kHotRowsPerGoods); ++g)
                goods << TBooks::GoodsSn(g);
            receipts << books.WriteReceipt(TBooks::kBeforeHistory, QStringLiteral("100002"), TBooks::kMainWarehouse, goods);
        } else {
            QStringList goods;
            for (int g = 0; g < TBooks::kGoods; ++g)
                goods << TBooks::GoodsSn(g);
            for (int w = 0; w < TBooks::kWarehouses; ++w)
                receipts << books.WriteReceipt(TBooks::kBeforeHistory, QStringLiteral("100002"), TBooks::WarehouseSn(w),
                                               goods);
        }
        state.ResumeTiming();
        for (const QString& no : receipts)
            ApprovePurchaseReceipt(no);
    }
    state.counters["rows"] = double(rows);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_BackDatedWalk)->Arg(10'000)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackDatedWalk)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every row's figures are off before the replay, so it rewrites them all.
void BM_ReplayRewritingEveryRow(benchmark::State& state)
{
    RealisticBooks();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_sqsl=coalesce(gl_sqsl,0)+1"));
        state.ResumeTiming();
        rows += ReplayStockLedger();
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ReplayRewritingEveryRow)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replaying sound books reads every row and writes none.
void BM_ReplaySoundLedger(benchmark::State& state)
{
    RealisticBooks();
    qint64 rows = 0;
    for (auto _ : state)
        rows += ReplayStockLedger();
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplaySoundLedger)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One line of a quiet goods from the busy supplier, dated before its 100,000
// entries: the time is the supplier's balance walk.
void BM_BackDatedReceiptBusyParty(benchmark::State& state)
{
    TBooks& books = RealisticBooks();
    int goods = TBooks::kHotGoods + 200;
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = books.WriteReceipt(TBooks::kBeforeHistory, TBooks::kBusySupplier, TBooks::WarehouseSn(1),
                                              {TBooks::GoodsSn(goods++)});
        state.ResumeTiming();
        ApprovePurchaseReceipt(no);
    }
    state.counters["entries"] = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk where k_type='ghs' and "
                                                           "k_ghskh=?"),
                                            {TBooks::kBusySupplier})
                                    .toDouble();
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_BackDatedReceiptBusyParty)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The busy supplier's walk alone, after a change to its first entry moved every balance.
void BM_RecalcPartyBalanceBusySupplier(benchmark::State& state)
{
    RealisticBooks();
    double shift = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ExecSqlText(QStringLiteral("update jxc_ysyfk set k_yfje=k_yfje+? where id=(select id from jxc_ysyfk where "
                                   "k_type='ghs' and k_ghskh=? order by k_rq,id limit 1)"),
                    {shift, TBooks::kBusySupplier});
        shift = -shift;
        state.ResumeTiming();
        RecalcPartyBalance(TBooks::kBusySupplier, QStringLiteral("ghs"), QStringLiteral("2000-01-01"));
    }
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_RecalcPartyBalanceBusySupplier)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
