/*
 * Times a run of sales entered through the real sales window, painting included, and reports
 * percentiles instead of one mean. The benchmark prepares books, settings and goods first, then
 * scans random barcodes into the window and saves after each group of scans. Every scan and every
 * sale leaves one duration in a vector, which Report turns into counters once the loop is over.
 * The books are checked last, after all sales have been written.
 */
#include "BooksFixture.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "report/ReportForms.h"
#include "sales/SalesForms.h"
#include "sales/TF_Spxs.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

// A shop's day on the shared generator's books (a stock ledger of 1,000,000
// rows): 3,000 sales of 1 to 10 scanned lines, each saved with approval.

namespace {

constexpr int kSales = 3000;


QString Barcode(int i) { return QStringLiteral("69") + TRealisticBooks::GoodsSn(i); }

// Sorts its own copy, so the caller's vector keeps its order. The index is p times the size,
// rounded down and capped at the last element: 3000 values at p 0.5 give index 1500. The vector
// must hold at least one value.
double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& ms)
{
    state.counters[std::string(name) + "_p50_ms"] = Percentile(ms, 0.5);
    state.counters[std::string(name) + "_p90_ms"] = Percentile(ms, 0.9);
    state.counters[std::string(name) + "_p99_ms"] = Percentile(ms, 0.99);
    state.counters[std::string(name) + "_max_ms"] = *std::max_element(ms.begin(), ms.end());
}

void BM_ShopDay3000Sales(benchmark::State& state)
{
    RealisticBooks();
    TYesPrompt prompt;
    SetPrompt(&prompt);
    TBooksFixture::SetBookSwitches(); // negative stock allowed, totals to cents
    Comm::Param_cs_shdj = QStringLiteral("1");
    Comm::Param_cs_xsje = QStringLiteral("0");
    Comm::ShowSalePrice = true;
    // The barcode is '69' plus the goods number, the same text Barcode() builds, so the scans
    // below find their goods.
    ExecSqlText(QStringLiteral("update jxc_goods set g_sptm='69'||g_sn,g_jy=0,g_sj=12"));
    ExecSqlText(QStringLiteral("update jxc_user set u_xs=1"));
    RegisterReportForms();
    RegisterSalesForms();
    TF_Spxs& w = FormInstance(F_Spxs);
    w.resize(1024, 768);
    Comm::MenuOpenFlag = QStringLiteral("0");
    ActivateForm(w);
    // The fixed seed makes every run draw the same line counts and goods, which keeps results
    // comparable.
    QRandomGenerator random(19);
    std::vector<double> sales, scans;
    int lines = 0;
    for (auto _ : state) {
        for (int s = 0; s < kSales; ++s) {
            QElapsedTimer sale;
            sale.start();
            // bounded(10) yields 0 to 9, hence 1 to 10 lines.
            const int count = 1 + int(random.bounded(10));
            for (int l = 0; l < count; ++l) {
                QElapsedTimer scan;
                scan.start();
                w.ScanBarcode(Barcode(int(random.bounded(TRealisticBooks::kGoods))));
                // Grabbing renders the grid at once, so painting counts in the scan's time and in
                // the sale's.
                w.cxGridView->grab();
                scans.push_back(double(scan.nsecsElapsed()) / 1e6);
            }
            lines += count;
            w.Save();
            sales.push_back(double(sale.nsecsElapsed()) / 1e6);
        }
    }
    Report(state, "sale", sales);
    Report(state, "scan", scans);
    state.counters["lines"] = lines;
    state.counters["approved"] = GetSqlValue(QStringLiteral("select count(*) from jxc_lsxsd where ls_status=1 and "
                                                            "gl_djh like 'XS%'"))
                                     .toDouble();
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ShopDay3000Sales)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
