/*
 * Times a data grid over a large ordered query in layers: the query alone, query and grid
 * together, a grid over a query already open, then filter, footer and scroll changes on a grid
 * that stays open. The opening benchmarks build their objects anew in each iteration and stop the
 * clock for the teardown, while the later ones prepare a shared kind of fixture before their loop.
 * Where drawing belongs to the figure, the timed step ends by grabbing the grid.
 */
#include "BenchMain.h"
#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "kit/DataGrid.h"
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

// A data grid over the realistic books' stock ledger (a million rows of 41
// columns): opening it, a change of the quick filter (filter, footer sums and
// repaint) and the footer sums alone, with a scroll to the end drawn as a
// person would see it.
namespace {

const QString kLedgerSql = QStringLiteral("select * from jxc_goodslist order by gl_kdrq,id");

// RealisticBooks() comes before F_DataModule is read, since the connection is taken from that
// global. The opening benchmarks call this once ahead of their loop, which keeps any first-time
// preparation of the books off the clock.
TConnection& Conn()
{
    RealisticBooks();
    return F_DataModule->ADOConn;
}

// Each footer or format setting goes to c.last(), so it must directly follow the append of its
// column. One count and three sums result, which is the work UpdateSummaries has in the footer
// benchmark.
QList<TGridColumn> Columns()
{
    QList<TGridColumn> c;
    c.append({QStringLiteral("gl_djh"), QStringLiteral("单据号")});
    c.last().footer = TFooterKind::Count;
    c.last().footerText = QStringLiteral("记录数：");
    c.append({QStringLiteral("gl_kdrq"), QStringLiteral("日期")});
    c.append({QStringLiteral("g_sn"), QStringLiteral("商品编号")});
    c.append({QStringLiteral("g_name"), QStringLiteral("商品名称")});
    c.append({QStringLiteral("gg_name"), QStringLiteral("规格")});
    c.append({QStringLiteral("ck_name"), QStringLiteral("仓库")});
    c.append({QStringLiteral("ghs_name"), QStringLiteral("往来单位")});
    c.append({QStringLiteral("gl_dj"), QStringLiteral("单价")});
    c.append({QStringLiteral("gl_sl"), QStringLiteral("数量")});
    c.last().footer = TFooterKind::Sum;
    c.append({QStringLiteral("gl_zje"), QStringLiteral("金额")});
    c.last().displayFormat = QStringLiteral("#,0.00;-#,0.00");
    c.last().footer = TFooterKind::Sum;
    c.last().footerFormat = QStringLiteral("#,0.00;-#,0.00");
    c.append({QStringLiteral("gl_kc"), QStringLiteral("结存")});
    c.append({QStringLiteral("gl_pjjj"), QStringLiteral("平均价")});
    c.append({QStringLiteral("gl_kczje"), QStringLiteral("结存金额")});
    c.last().footer = TFooterKind::Sum;
    return c;
}

// grab() renders the widget into a pixmap at once, so layout and painting finish inside the timed
// step instead of waiting for the event loop.
void Draw(TDataGrid& grid) { grid.grab(); }

// The query's own share of opening the grid.
void BM_QueryOpen1M(benchmark::State& state)
{
    Conn();
    double held = 0;
    for (auto _ : state) {
        auto query = std::make_unique<TQuery>(QStringLiteral("Q_Bench"), &Conn());
        query->Open(kLedgerSql);
        state.PauseTiming();
        const double open = ResidentMb();
        query.reset();
        // Memory is measured by what the teardown gives back: 900 MB resident before and 300 MB
        // after would report 600. Pages the allocator keeps are not counted, and the last
        // iteration's figure is the one reported.
        held = open - ResidentMb();
        state.ResumeTiming();
    }
    state.counters["cursor_MB"] = held;
}
BENCHMARK(BM_QueryOpen1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GridOpen1M(benchmark::State& state)
{
    Conn();
    double held = 0;
    for (auto _ : state) {
        auto query = std::make_unique<TQuery>(QStringLiteral("Q_Bench"), &Conn());
        query->Open(kLedgerSql);
        auto grid = std::make_unique<TDataGrid>(*query);
        grid->SetColumns(Columns());
        grid->resize(1000, 600);
        grid->show();
        Draw(*grid);
        state.PauseTiming();
        const double open = ResidentMb();
        // The grid was built on a reference to the query, so it goes first.
        grid.reset();
        query.reset();
        held = open - ResidentMb();
        state.ResumeTiming();
    }
    state.counters["grid_and_cursor_MB"] = held;
}
BENCHMARK(BM_GridOpen1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The grid's own share: a grid built and drawn over a query already open.
void BM_GridOverOpenQuery1M(benchmark::State& state)
{
    TQuery query(QStringLiteral("Q_Bench"), &Conn());
    query.Open(kLedgerSql);
    for (auto _ : state) {
        auto grid = std::make_unique<TDataGrid>(query);
        grid->SetColumns(Columns());
        grid->resize(1000, 600);
        grid->show();
        Draw(*grid);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOverOpenQuery1M)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Member order matters: the query is built before the grid that refers to it and destroyed after
// it. Unlike the opening benchmarks, the grid here exists before the query is opened.
struct TOpenGrid {
    TQuery query{QStringLiteral("Q_Bench"), &Conn()};
    TDataGrid grid{query};
    TOpenGrid()
    {
        query.Open(kLedgerSql);
        grid.SetColumns(Columns());
        grid.resize(1000, 600);
        grid.show();
    }
};

void BM_QuickFilterChange1M(benchmark::State& state)
{
    TOpenGrid g;
    const QStringList texts{QStringLiteral("规格齐全"), QStringLiteral("商品99"), QString()};
    int i = 0;
    for (auto _ : state) {
        // Six iterations take the texts as 0, 1, 2, 0, 1, 2, so no step repeats the filter just
        // set.
        g.grid.SetQuickFilter(texts[i++ % texts.size()], {QStringLiteral("g_sn"), QStringLiteral("g_name")});
        Draw(g.grid);
    }
}
BENCHMARK(BM_QuickFilterChange1M)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_LikeFilterChange1M(benchmark::State& state)
{
    TOpenGrid g;
    // As LIKE patterns these are a fixed beginning, a fixed end and one that matches any text.
    const QStringList patterns{QStringLiteral("10001%"), QStringLiteral("%5"), QStringLiteral("%")};
    int i = 0;
    for (auto _ : state) {
        g.grid.SetLikeFilter(QStringLiteral("g_sn"), patterns[i++ % patterns.size()]);
        Draw(g.grid);
    }
}
BENCHMARK(BM_LikeFilterChange1M)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_FooterSums1M(benchmark::State& state)
{
    TOpenGrid g;
    for (auto _ : state)
        g.grid.UpdateSummaries();
}
BENCHMARK(BM_FooterSums1M)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_ScrollToEnd1M(benchmark::State& state)
{
    TOpenGrid g;
    QScrollBar& bar = *g.grid.View().verticalScrollBar();
    bool end = false;
    for (auto _ : state) {
        // The flag flips before it is tested, so the first step goes to the end and the next to
        // the middle. Setting an unchanged value would make the scroll bar emit nothing, hence the
        // alternation.
        bar.setValue((end = !end) ? bar.maximum() : bar.maximum() / 2);
        Draw(g.grid);
    }
}
BENCHMARK(BM_ScrollToEnd1M)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
