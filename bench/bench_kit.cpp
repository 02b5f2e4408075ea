#include "datalayer/AppPaths.h"
#include "datalayer/DataModule.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Application.h"
#include "kit/DataGrid.h"
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// A data grid over a query of a million ledger-like rows: opening it, a change
// of the quick filter (filter, footer sums and repaint) and the footer sums
// alone, with a scroll to the end drawn as a person would see it.
namespace {

constexpr int kRows = 1'000'000;

struct TBenchData {
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;

    TBenchData()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        ExecSqlText(QStringLiteral(
            "create table t_bench (id integer primary key, g_sn text, g_name text, sl numeric, zje numeric)"));
        ExecSqlText(QStringLiteral(
            "insert into t_bench (g_sn,g_name,sl,zje) "
            "with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
            "select printf('%08d',x), '商品' || (x % 997) || case when x % 10 = 0 then '苹果' else '香蕉' end, "
            "x % 13, (x % 1000) * 1.25 from c").arg(kRows));
    }
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

QList<TGridColumn> Columns()
{
    QList<TGridColumn> c;
    c.append({QStringLiteral("g_sn"), QStringLiteral("商品编号")});
    c.last().footer = TFooterKind::Count;
    c.last().footerText = QStringLiteral("记录数：");
    c.append({QStringLiteral("g_name"), QStringLiteral("商品名称")});
    c.append({QStringLiteral("sl"), QStringLiteral("数量")});
    c.last().footer = TFooterKind::Sum;
    c.append({QStringLiteral("zje"), QStringLiteral("总金额")});
    c.last().displayFormat = QStringLiteral("#,0.00;-#,0.00");
    c.last().footer = TFooterKind::Sum;
    c.last().footerFormat = QStringLiteral("#,0.00;-#,0.00");
    return c;
}

void Draw(TDataGrid& grid) { grid.grab(); }

// The query's own share of opening the grid.
void BM_QueryOpen1M(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        TQuery query(QStringLiteral("Q_Bench"), &Data().dataModule->ADOConn);
        query.Open(QStringLiteral("select * from t_bench order by id"));
    }
}
BENCHMARK(BM_QueryOpen1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridOpen1M(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        auto query = std::make_unique<TQuery>(QStringLiteral("Q_Bench"), &Data().dataModule->ADOConn);
        query->Open(QStringLiteral("select * from t_bench order by id"));
        auto grid = std::make_unique<TDataGrid>(*query);
        grid->SetColumns(Columns());
        grid->resize(1000, 600);
        grid->show();
        Draw(*grid);
        state.PauseTiming();
        grid.reset();
        query.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOpen1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// The grid's own share: a grid built and drawn over a query already open.
void BM_GridOverOpenQuery1M(benchmark::State& state)
{
    TQuery query(QStringLiteral("Q_Bench"), &Data().dataModule->ADOConn);
    query.Open(QStringLiteral("select * from t_bench order by id"));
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
BENCHMARK(BM_GridOverOpenQuery1M)->Unit(benchmark::kMillisecond)->Iterations(5);

struct TOpenGrid {
    TQuery query{QStringLiteral("Q_Bench"), &Data().dataModule->ADOConn};
    TDataGrid grid{query};
    TOpenGrid()
    {
        query.Open(QStringLiteral("select * from t_bench order by id"));
        grid.SetColumns(Columns());
        grid.resize(1000, 600);
        grid.show();
    }
};

void BM_QuickFilterChange1M(benchmark::State& state)
{
    TOpenGrid g;
    const QStringList texts{QStringLiteral("苹果"), QStringLiteral("商品99"), QString()};
    int i = 0;
    for (auto _ : state) {
        g.grid.SetQuickFilter(texts[i++ % texts.size()], {QStringLiteral("g_sn"), QStringLiteral("g_name")});
        Draw(g.grid);
    }
}
BENCHMARK(BM_QuickFilterChange1M)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_LikeFilterChange1M(benchmark::State& state)
{
    TOpenGrid g;
    const QStringList patterns{QStringLiteral("0001%"), QStringLiteral("%5"), QStringLiteral("%")};
    int i = 0;
    for (auto _ : state) {
        g.grid.SetLikeFilter(QStringLiteral("g_sn"), patterns[i++ % patterns.size()]);
        Draw(g.grid);
    }
}
BENCHMARK(BM_LikeFilterChange1M)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_FooterSums1M(benchmark::State& state)
{
    TOpenGrid g;
    for (auto _ : state)
        g.grid.UpdateSummaries();
}
BENCHMARK(BM_FooterSums1M)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollToEnd1M(benchmark::State& state)
{
    TOpenGrid g;
    QScrollBar& bar = *g.grid.View().verticalScrollBar();
    bool end = false;
    for (auto _ : state) {
        bar.setValue((end = !end) ? bar.maximum() : bar.maximum() / 2);
        Draw(g.grid);
    }
}
BENCHMARK(BM_ScrollToEnd1M)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
