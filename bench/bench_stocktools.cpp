/*
 * Times the stock window's two queries, the stock check, the ledger recalculation and the outbound
 * cost pass on one shared set of books. Each benchmark calls Books() first, which sets the
 * operator's role, price visibility and decimals in Comm. They run in the order they are
 * registered, and that order matters: the zeroed replay rebuilds the figures it wiped, while the
 * last benchmark adds goods that stay.
 */
#include "BenchMain.h"
#include "RealisticBooks.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/WindowRegistry.h"
#include "reports/TF_Kccx.h"
#include <QComboBox>
#include <benchmark/benchmark.h>

// The stock tools on the shared realistic books (a million ledger rows over
// 2021 to 2025). "Last month" is the history's last month, December 2025.
namespace {

const QString kLastMonth = QStringLiteral("2025-12-01");
const QString kEverything = QStringLiteral("2000-01-01");

TRealisticBooks& Books()
{
    TRealisticBooks& books = RealisticBooks();
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::ShowCostPrice = Comm::ShowSalePrice = true;
    Comm::PriceDecimals = Comm::QtyDecimals = 2;
    return books;
}

// 50,000 goods in 5 warehouses: the generator's goods and as many more again
// as make up the number, each with a stock row in every warehouse.
void FiftyThousandGoods()
{
    // A benchmark function can be entered more than once in a run, and a second insert would
    // repeat the same goods numbers.
    static bool done = false;
    if (done)
        return;
    done = true;
    // n counts from 5000 to 49999, which gives 45,000 goods, X5000 to X49999. Their g_kc of 50 is
    // the 10 pieces put in each of the 5 warehouses below.
    ExecSqlText(QStringLiteral(
        "with recursive n(i) as (select 5000 union all select i+1 from n where i<49999) "
        "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_pjjj,g_sj,g_zdkc,g_jy,gc_sn) "
        "select 'X'||i,'商品'||i,'SP'||i,'个','','',50,3,5,10,0,'1000' from n"));
    // No condition links goods to warehouses, so each good with the X prefix gets a row in every
    // warehouse.
    ExecSqlText(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g.g_sn,c.ck_sn,10,3,0 "
                               "from jxc_goods g,jxc_ckxx c where g.g_sn like 'X%'"));
}

TF_Kccx& StockWindow()
{
    TF_Kccx& w = FormInstance(F_Kccx);
    // Only the first caller sizes and shows the window; later ones get it as it is. The benchmarks
    // call this ahead of their loops, so the opening is not timed.
    if (!w.isVisible()) {
        w.resize(1000, 700);
        w.show();
        ActivateForm(w);
    }
    return w;
}

void BM_HistoricalStockMainWarehouse(benchmark::State& state)
{
    Books();
    TF_Kccx& w = StockWindow();
    w.tdate1->setDate(QDate(2024, 6, 30));
    for (auto _ : state) {
        w.btnSearch1Click();
        // grab() renders the grid at once, so painting is timed with the query instead of waiting
        // for the event loop.
        w.cxGrid2->grab();
    }
    state.counters["rows"] = w.cxGrid2->Query().RecordCount();
}
BENCHMARK(BM_HistoricalStockMainWarehouse)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockCheck(benchmark::State& state)
{
    Books();
    size_t listed = 0;
    for (auto _ : state)
        listed = ListStockDifferences(QString(), QStringLiteral("-1")).size();
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_StockCheck)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The replay of sound books writes no ledger row.
void BM_ReplaySound(benchmark::State& state, const QString& from)
{
    Books();
    for (auto _ : state)
        RecalculateStockBooks(from, QStringLiteral("-1"));
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK_CAPTURE(BM_ReplaySound, Everything, kEverything)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaySound, LastMonth, kLastMonth)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayEveryFigureZeroed(benchmark::State& state)
{
    Books();
    for (auto _ : state) {
        state.PauseTiming();
        // Wiped while the clock is paused, so that only the rebuilding of the figures is timed.
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_sqsl=0,gl_sqje=0,gl_kc=0,gl_kczje=0,gl_pjjj=0"));
        state.ResumeTiming();
        RecalculateStockBooks(kEverything, QStringLiteral("-1"));
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ReplayEveryFigureZeroed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OutboundCost(benchmark::State& state, const QString& from)
{
    Books();
    qint64 rewritten = 0;
    // Each pass replaces the count, so the counter shows the last one.
    for (auto _ : state)
        rewritten = SyncOutboundCost(from, QStringLiteral("-1"), true);
    state.counters["rewritten"] = double(rewritten);
}
BENCHMARK_CAPTURE(BM_OutboundCost, LastMonth, kLastMonth)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OutboundCost, Everything, kEverything)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Last: its goods have stock rows but no ledger, so the books are no longer sound.
void BM_CurrentStockAllWarehouses50kGoods(benchmark::State& state)
{
    Books();
    FiftyThousandGoods();
    TF_Kccx& w = StockWindow();
    for (auto _ : state) {
        w.btnCx1Click();
        w.cxGrid1->grab();
    }
    state.counters["rows"] = w.cxGrid1->Query().RecordCount();
}
BENCHMARK(BM_CurrentStockAllWarehouses50kGoods)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
