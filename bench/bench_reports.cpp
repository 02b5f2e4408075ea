#include "BenchMain.h"
#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryWindow.h"
#include "datalayer/sql/Transaction.h"
#include "reports/TF_Cktj.h"
#include "reports/TF_Cktktj.h"
#include "reports/TF_Fhcb.h"
#include "reports/TF_Fhdzd.h"
#include "reports/TF_Jxchz.h"
#include "reports/TF_Jxcmx.h"
#include "reports/TF_Rkthtj.h"
#include "reports/TF_Rktj.h"
#include "reports/TF_Shdzd.h"
#include "reports/TF_Xsmltj.h"
#include "reports/TF_Ywyxstj.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <tuple>
#include <vector>

// The query windows on the shared realistic books: a stock ledger of a million
// rows over five years (about 200,000 a year). Each search runs the window's
// own statement, reads the result and draws the grid.
namespace {

TRealisticBooks& Books()
{
    TRealisticBooks& books = RealisticBooks();
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::ShowCostPrice = Comm::ShowSalePrice = true;
    Comm::PriceDecimals = Comm::QtyDecimals = 2;
    return books;
}

void Draw(TDataGrid& grid) { grid.grab(); }

// Timed one search a repetition, reported with the fastest and slowest.
void Spread(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// A raw-SQLite twin of a window's search: its statement and values, prepared
// and stepped by hand on the same connection, each cell read as a consumer
// must (numbers as numbers, text as its bytes), no framework.
struct TSqlStatement {
    QString sql;
    QVariantList params;
};

void RawLoop(benchmark::State& state, const TSqlStatement& statement)
{
    sqlite3* db = F_DataModule->ADOConn.Handle();
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* h = nullptr;
        if (sqlite3_prepare_v2(db, statement.sql.toUtf8().constData(), -1, &h, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        for (int i = 0; i < statement.params.size(); ++i) {
            const QVariant& v = statement.params[i];
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(h, i + 1, v.toLongLong());
            else
                sqlite3_bind_text(h, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        const int n = sqlite3_column_count(h);
        double sink = 0;
        rows = 0;
        while (sqlite3_step(h) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                sqlite3_value* v = sqlite3_column_value(h, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    sink += sqlite3_value_double(v);
                    break;
                case SQLITE_TEXT:
                    sink += *sqlite3_value_text(v) + sqlite3_value_bytes(v);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(h);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["rows"] = double(rows);
}

// The ledger detail after its activation, with a range, a keyword and the exact switch.
TF_Jxcmx& LedgerDetail(const QDate& from, const QDate& to, const QString& keyword)
{
    Books();
    TF_Jxcmx& w = FormInstance(F_Jxcmx);
    if (!w.isVisible()) {
        w.resize(1000, 700);
        w.show();
        ActivateForm(w);
    }
    w.dates->SetRange({from, to});
    w.tKey->setText(keyword);
    w.chkJq->setChecked(!keyword.isEmpty());
    return w;
}

void BM_LedgerDetailOneGoodsOneMonth(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2023, 3, 1), QDate(2023, 3, 31), TRealisticBooks::GoodsSn(4242));
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailOneGoodsOneMonth)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LedgerDetailAllGoodsOneYear(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailAllGoodsOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The delivery statement of a year (sales and sales returns), filtered
// by kind and back: the footer's count and sums follow each change.
void BM_FooterSumsWithTheKindFilter(benchmark::State& state)
{
    Books();
    TF_Fhdzd& w = FormInstance(F_Fhdzd);
    w.resize(1000, 700);
    w.show();
    ActivateForm(w);
    w.dates->SetRange({QDate(2023, 1, 1), QDate(2023, 12, 31)});
    w.Search();
    bool sales = false;
    for (auto _ : state) {
        w.SetKindFilter((sales = !sales) ? QStringLiteral("xs") : QString());
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_FooterSumsWithTheKindFilter)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ledger detail of one goods, and of all goods, over 所有时间.
void BM_LedgerDetailOneGoodsAllTime(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2000, 1, 1), QDate(9999, 12, 31), TRealisticBooks::GoodsSn(4242));
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailOneGoodsAllTime)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LedgerDetailAllGoodsAllTime(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2000, 1, 1), QDate(9999, 12, 31), QString());
    double before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Query().Close();
        before = ResidentMb();
        state.ResumeTiming();
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
    state.counters["result_MB"] = ResidentMb() - before;
    state.counters["peak_MB"] = PeakResidentMb();
}
BENCHMARK(BM_LedgerDetailAllGoodsAllTime)->Apply(Spread);

// Its raw twin: the window's statement stepped by hand, each cell read once.
void BM_LedgerDetailAllGoodsAllTimeRaw(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2000, 1, 1), QDate(9999, 12, 31), QString());
    w.Search();
    const TSqlStatement statement{w.Query().Sql(), w.Query().Params()};
    w.Query().Close();
    RawLoop(state, statement);
}
BENCHMARK(BM_LedgerDetailAllGoodsAllTimeRaw)->Apply(Spread);

// Each ledger list opened on a month after the history: nothing to list, so
// the time is what finding nothing costs (index 0..5: 入库, 退货, 出库, 退库
// 统计表, 收货 and 发货对帐单).
TQueryWindow& LedgerList(int which)
{
    switch (which) {
    case 0:
        return FormInstance(F_Rktj);
    case 1:
        return FormInstance(F_Rkthtj);
    case 2:
        return FormInstance(F_Cktj);
    case 3:
        return FormInstance(F_Cktktj);
    case 4:
        return FormInstance(F_Shdzd);
    default:
        return FormInstance(F_Fhdzd);
    }
}

void BM_LedgerListOnAnEmptyMonth(benchmark::State& state)
{
    Books();
    TQueryWindow& w = LedgerList(int(state.range(0)));
    w.resize(1000, 700);
    w.show();
    ActivateForm(w);
    w.dates->SetRange({QDate(2030, 1, 1), QDate(2030, 1, 31)});
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.SetLabel(w.windowTitle().toStdString());
    state.counters["rows"] = w.Query().RecordCount();
    w.hide();
}
BENCHMARK(BM_LedgerListOnAnEmptyMonth)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

// The statistics over the same books. The summaries of the stock ledger need
// nothing more; the salesperson statistics also read the sales and return
// headers of the ledger's documents, 50 salespeople and the customers'
// receivable entries, added once here (the ledger lists above never read them).
const TDateRange kMonth{QDate(2023, 3, 1), QDate(2023, 3, 31)};
const TDateRange kAllTime{QDate(2000, 1, 1), QDate(9999, 12, 31)};

TRealisticBooks& SalesBooks()
{
    TRealisticBooks& books = Books();
    static bool added = false;
    if (added)
        return books;
    added = true;
    TTransaction tx;
    // Employees 100001 .. 100050, a rate of 5 %; the goods spread over the four commission kinds.
    ExecSqlText(QStringLiteral("update jxc_user set u_name='业务员0',u_tc=5 where u_sn='100001'"));
    ExecSqlText(QStringLiteral(
        "insert into jxc_user (u_sn,u_name,u_jy,u_tc) with recursive n(i) as (select 1 union all select i+1 from n "
        "where i<49) select cast(100001+i as text),'业务员'||i,0,5 from n"));
    ExecSqlText(QStringLiteral("update jxc_goods set g_tclb=abs(cast(substr(g_sn,3) as integer))%4,g_tc=2"));
    // Each sale and return of the ledger by the salesperson of its document.
    const QString seller = QStringLiteral("(((%1-1)/8)%50)");
    ExecSqlText(QStringLiteral("update jxc_goodslist set u_name='业务员'||") + seller.arg(QStringLiteral("id")) +
                QStringLiteral(" where gl_flag in ('xs','xt')"));
    for (const auto& [flag, table, p] : {std::tuple{"xs", "jxc_lsxsd", "ls"}, std::tuple{"xt", "jxc_xsthd", "th"}})
        ExecSqlText(QStringLiteral("insert into %1 (gl_djh,kh_sn,ck_sn,%2_xsrq,%2_yfje,%2_sfje,u_sn,%2_note,a_name,"
                                   "%2_status) select gl_djh,max(ghs_sn),max(ck_sn),max(gl_kdrq),sum(gl_zje),"
                                   "case when min(id)%3=0 then 0 else sum(gl_zje) end,cast(100001+")
                        .arg(QLatin1String(table), QLatin1String(p)) +
                    seller.arg(QStringLiteral("min(id)")) +
                    QStringLiteral(" as text),'','admin',1 from jxc_goodslist where gl_flag=? group by gl_djh"),
                    {QLatin1String(flag)});
    // Collections until the customers hold 200,000 receivable entries.
    const int entries = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk where k_type='kh'")).toInt();
    ExecSqlText(QStringLiteral(
                    "insert into jxc_ysyfk (k_type,k_ghskh,k_rq,gl_djh,k_djlx,k_djtxt,k_fkfs,k_yfje,k_sfje,k_qcje,"
                    "k_yhje,k_ljje,k_flag,k_note,u_sn,a_name) with recursive n(i) as (select 1 union all select i+1 "
                    "from n where i<?) select 'kh',cast(100001+i%999 as text),date('2021-01-01',"
                    "'+'||(i%1826)||' days'),'SK'||i,'SK','收款','',0,100,0,0,0,-1,'',cast(100001+i%50 as text),"
                    "'admin' from n"),
                {200000 - entries});
    tx.Commit();
    ExecSqlText(QStringLiteral("analyze"));
    return books;
}

template <class T> T& Shown(T*& instance)
{
    T& w = FormInstance(instance);
    w.resize(1000, 700);
    w.show();
    ActivateForm(w);
    return w;
}

// 进销存汇总表 of a month and of all time (index 0, 1).
void BM_StockSummary(benchmark::State& state)
{
    Books();
    TF_Jxchz& w = Shown(F_Jxchz);
    w.dates->SetRange(state.range(0) ? kAllTime : kMonth);
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.SetLabel(state.range(0) ? "所有时间" : "2023-03");
    state.counters["rows"] = w.Query().RecordCount();
    w.hide();
}
BENCHMARK(BM_StockSummary)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The detail view of a month and the summary of all time of 销售毛利统计表
// (index 0, 1) and 发货成本统计 (2, 3).
void BM_ProfitAndCost(benchmark::State& state)
{
    Books();
    const bool profit = state.range(0) < 2;
    const bool summary = state.range(0) % 2;
    TQueryWindow& w = profit ? static_cast<TQueryWindow&>(Shown(F_Xsmltj)) : static_cast<TQueryWindow&>(Shown(F_Fhcb));
    (summary ? w.rHzb : w.rDjb)->click();
    w.dates->SetRange(summary ? kAllTime : kMonth);
    TDataGrid& grid = summary ? *w.summaryGrid : *w.grid;
    for (auto _ : state) {
        w.Search();
        Draw(grid);
    }
    const QString label = w.windowTitle() + (summary ? QStringLiteral(" 汇总表 所有时间") : QStringLiteral(" 单据表 2023-03"));
    state.SetLabel(label.toStdString());
    state.counters["rows"] = grid.Query().RecordCount();
    w.hide();
}
BENCHMARK(BM_ProfitAndCost)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// The detail views (单据表) of 销售毛利统计表 (index 0) and 发货成本统计 (1) on
// a month after the history and over 所有时间, each beside its raw twin.
TQueryWindow& ProfitOrCostDetail(int which, const TDateRange& range)
{
    Books();
    TQueryWindow& w = which == 0 ? static_cast<TQueryWindow&>(Shown(F_Xsmltj)) : static_cast<TQueryWindow&>(Shown(F_Fhcb));
    w.rDjb->click();
    w.dates->SetRange(range);
    return w;
}

void ProfitOrCostDetailBench(benchmark::State& state, const TDateRange& range)
{
    TQueryWindow& w = ProfitOrCostDetail(int(state.range(0)), range);
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.SetLabel(w.windowTitle().toStdString());
    state.counters["rows"] = w.Query().RecordCount();
    w.Query().Close();
    w.hide();
}

void ProfitOrCostDetailRaw(benchmark::State& state, const TDateRange& range)
{
    TQueryWindow& w = ProfitOrCostDetail(int(state.range(0)), range);
    w.Search();
    const TSqlStatement statement{w.Query().Sql(), w.Query().Params()};
    w.Query().Close();
    w.hide();
    state.SetLabel(w.windowTitle().toStdString());
    RawLoop(state, statement);
}

const TDateRange kEmptyMonth{QDate(2030, 1, 1), QDate(2030, 1, 31)};

void BM_ProfitAndCostEmptyMonth(benchmark::State& state) { ProfitOrCostDetailBench(state, kEmptyMonth); }
void BM_ProfitAndCostEmptyMonthRaw(benchmark::State& state) { ProfitOrCostDetailRaw(state, kEmptyMonth); }
void BM_ProfitAndCostAllTime(benchmark::State& state) { ProfitOrCostDetailBench(state, kAllTime); }
void BM_ProfitAndCostAllTimeRaw(benchmark::State& state) { ProfitOrCostDetailRaw(state, kAllTime); }
BENCHMARK(BM_ProfitAndCostEmptyMonth)->DenseRange(0, 1)->Apply(Spread);
BENCHMARK(BM_ProfitAndCostEmptyMonthRaw)->DenseRange(0, 1)->Apply(Spread);
BENCHMARK(BM_ProfitAndCostAllTime)->DenseRange(0, 1)->Apply(Spread);
BENCHMARK(BM_ProfitAndCostAllTimeRaw)->DenseRange(0, 1)->Apply(Spread);

// 业务员业绩统计 of all time: every employee's sales, returns, collections and
// commission, then the per-customer amounts of the first.
void BM_SalespersonPerformanceAllTime(benchmark::State& state)
{
    SalesBooks();
    TF_Ywyxstj& w = Shown(F_Ywyxstj);
    w.cxPage->setCurrentWidget(w.cxTab2);
    w.dates2->SetRange(kAllTime);
    for (auto _ : state) {
        w.btnSearch2Click();
        Draw(*w.cxGrid4);
        Draw(*w.cxGrid5);
    }
    state.counters["employees"] = w.cxGrid4->Query().RecordCount();
    state.counters["sales"] = GetSqlValue(QStringLiteral("select count(*) from jxc_lsxsd")).toInt();
    state.counters["receivables"] = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk where k_type='kh'")).toInt();
    w.hide();
}
BENCHMARK(BM_SalespersonPerformanceAllTime)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
