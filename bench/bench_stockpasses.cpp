/*
 * Runs the recalculation and the outbound cost pass over the shared books and reports time, peak
 * memory and load for each. Books() sets the decimals before a pass, and the peak is reset just
 * before the timed call, so preparation does not count towards it. The zeroed run is registered
 * first, and the books it has rebuilt are what the later runs read.
 */
#include "BenchMain.h"
#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include <benchmark/benchmark.h>

// The stock tools' passes over the whole ledger, with the peak memory each
// takes: the recalculation from the first day and the outbound cost pass.
// JXC_BENCH_ROWS=3000000 runs them on a three-million-row ledger.

namespace {

const QString kLastMonth = QStringLiteral("2025-12-01");
const QString kEverything = QStringLiteral("2000-01-01");

void Books()
{
    RealisticBooks();
    Comm::PriceDecimals = Comm::QtyDecimals = 2;
}

// Must be called straight after the loop: the peak then covers the last iteration alone, since
// each one resets it.
void MemoryCounters(benchmark::State& state)
{
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["load"] = LoadAverage();
}

void BM_RecalculateEveryFigureZeroed(benchmark::State& state)
{
    Books();
    for (auto _ : state) {
        state.PauseTiming();
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_sqsl=0,gl_sqje=0,gl_kc=0,gl_kczje=0,gl_pjjj=0"));
        // Comes after the update, whose own memory would otherwise show in the peak.
        ResetPeakResident();
        state.ResumeTiming();
        RecalculateStockBooks(kEverything, QStringLiteral("-1"));
    }
    MemoryCounters(state);
    TRealisticBooks::ExpectSoundBooks(state);
}
// Wall-clock time is the measure, so waits for the disk count too.
BENCHMARK(BM_RecalculateEveryFigureZeroed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecalculateSound(benchmark::State& state, const QString& from)
{
    Books();
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        RecalculateStockBooks(from, QStringLiteral("-1"));
    }
    MemoryCounters(state);
}
BENCHMARK_CAPTURE(BM_RecalculateSound, Everything, kEverything)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RecalculateSound, LastMonth, kLastMonth)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OutboundCost(benchmark::State& state, const QString& from)
{
    Books();
    qint64 rewritten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        // Overwritten on each iteration, so the counter shows the last pass, not a sum.
        rewritten = SyncOutboundCost(from, QStringLiteral("-1"), true);
    }
    state.counters["rewritten"] = double(rewritten);
    MemoryCounters(state);
}
BENCHMARK_CAPTURE(BM_OutboundCost, LastMonth, kLastMonth)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OutboundCost, Everything, kEverything)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunCoreBenchmarks(argc, argv); }
