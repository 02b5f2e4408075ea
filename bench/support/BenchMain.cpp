/*
 * Builds the application object, lets Google Benchmark take its own flags from the arguments, then
 * runs what is registered.
 */
#include "BenchMain.h"
#include "kit/Application.h"
#include "kit/WindowRegistry.h"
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

int RunWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go first, since app is destroyed on return.
    DestroyForms();
    return 0;
}
