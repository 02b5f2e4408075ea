#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/SysParams.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// One reload of the parameter cache on a fresh account set, as the main window
// does on every activation.
static void BM_LoadSysParams(benchmark::State& state)
{
    QTemporaryDir home;
    AppPaths::SetHome(home.path());
    TF_DataModule dataModule;
    Comm::OperatorName = QStringLiteral("admin");
    Comm::OperatorRoleSn = QStringLiteral("100001");
    for (auto _ : state)
        LoadSysParams();
}
BENCHMARK(BM_LoadSysParams)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
