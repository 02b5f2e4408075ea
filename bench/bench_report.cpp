#include "RealisticBooks.h"
#include "datalayer/sql/Connection.h"
#include "report/Report.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A 5,000-row list report: the shipped purchase list over the purchase
// receipts of the realistic books (at an eighth of their size, which holds that many).
TReport ListOf5000()
{
    TRealisticBooks books(125'000);
    auto rows = std::make_shared<TTableDataset>(QStringList{"gl_djh", "j_jhrq", "ghs_name", "j_yfje", "j_sfje", "u_name", "a_name", "j_note"});
    TStatement receipts(F_DataModule->ADOConn,
                        QStringLiteral("select k.gl_djh,k.k_rq,g.ghs_name,k.k_yfje,k.k_sfje,u.u_name,k.a_name,k.k_note "
                                       "from jxc_ysyfk k join jxc_ghsxx g on g.ghs_sn=k.k_ghskh left join jxc_user u "
                                       "on u.u_sn=k.u_sn where k.k_djlx='CJ' order by k.k_rq,k.id limit 5000"));
    while (receipts.Step())
        rows->AddRow({receipts.Value(0), receipts.Value(1), receipts.Value(2), receipts.Value(3), receipts.Value(4),
                      receipts.Value(5), receipts.Value(6), receipts.Value(7)});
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
BENCHMARK(BM_Prepare5000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPdf5000Rows(benchmark::State& state)
{
    const TReport report = ListOf5000();
    QTemporaryDir dir;
    for (auto _ : state)
        report.ExportPdf(dir.filePath(QStringLiteral("list.pdf")));
}
BENCHMARK(BM_ExportPdf5000Rows)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
