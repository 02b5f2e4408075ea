#include "report/Report.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 5,000-row list report: the shipped purchase list over generated rows.
TReport ListOf5000()
{
    auto rows = std::make_shared<TTableDataset>(QStringList{"gl_djh", "j_jhrq", "ghs_name", "j_yfje", "j_sfje", "u_name", "a_name", "j_note"});
    for (int i = 0; i < 5000; ++i)
        rows->AddRow({QStringLiteral("CJ2612%1").arg(10001 + i), QStringLiteral("2026-12-01"),
                      i % 2 ? QStringLiteral("杭州粮油批发市场") : QStringLiteral("宁波海鲜冷链"), 1000.0 + i * 37.5, 1000.0 + i * 30,
                      QStringLiteral("张三"), QStringLiteral("admin"), i % 5 ? QString() : QStringLiteral("月结")});
    TReport report;
    report.LoadFromFile(QStringLiteral(JXC_SOURCE_RESOURCES) + QStringLiteral("/report/cgjhdjb.fr3"));
    report.SetDataset(QStringLiteral("cgjhdjb"), rows);
    report.SetVariable(QStringLiteral("comName"), QStringLiteral("华联商贸有限公司"));
    report.SetVariable(QStringLiteral("date1"), QStringLiteral("2026-12-01"));
    report.SetVariable(QStringLiteral("date2"), QStringLiteral("2026-12-31"));
    return report;
}

void BM_Prepare5000Rows(benchmark::State& state)
{
    const TReport report = ListOf5000();
    for (auto _ : state)
        benchmark::DoNotOptimize(report.Prepare().PageCount());
}
BENCHMARK(BM_Prepare5000Rows)->Unit(benchmark::kMillisecond);

void BM_ExportPdf5000Rows(benchmark::State& state)
{
    const TReport report = ListOf5000();
    QTemporaryDir dir;
    for (auto _ : state)
        report.ExportPdf(dir.filePath(QStringLiteral("list.pdf")));
}
BENCHMARK(BM_ExportPdf5000Rows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
