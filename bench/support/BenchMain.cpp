#include "BenchMain.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

int RunCoreBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
