#include "RealisticBooks.h"
#include "datalayer/rules/SysParams.h"
#include <benchmark/benchmark.h>

// One reload of the parameter cache on the realistic books (at a tenth of
// their size: the parameters do not grow with the ledger), as the main window
// does on every activation.
static void BM_LoadSysParams(benchmark::State& state)
{
    TRealisticBooks books(100'000);
    for (auto _ : state)
        LoadSysParams();
}
BENCHMARK(BM_LoadSysParams)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
