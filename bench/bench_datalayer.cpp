#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The data layer on the realistic books, in wall-clock time. The ledger's
// layout decides the first four: run once as is and once with
// JXC_BENCH_LAYOUT=clustered to compare.

namespace {

using TBooks = TRealisticBooks;

// Ledger rows of one goods and warehouse as a posting writes them (ids given,
// so that both layouts take them), with the stock row and goods total, then
// the pair's walk from the rows' date.
void PostRows(const QString& goodsSn, const QString& warehouseSn, const QString& date, int rows)
{
    qint64 id = GetSqlValue(QStringLiteral("select max(id) from jxc_goodslist")).toLongLong();
    TTransaction tx;
    TStatement insert(F_DataModule->ADOConn,
                      QStringLiteral("insert into jxc_goodslist (id,gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_dj,gl_sl,gl_zje,"
                                     "gl_kc,gl_pjjj,gl_kczje,gl_sqsl,gl_sqje,gl_dzl,gl_sysl,gl_lr,gl_dqkc,gl_checker,"
                                     "gl_chkrq,a_name,ck_name,ghs_sn,ghs_name,gl_note) "
                                     "values (?,'cj',?,?,?,?,10,10,100,0,0,0,0,0,1,10,0,0,'admin',?,'admin','仓库',"
                                     "'100002','供货商100002','')"));
    for (int i = 0; i < rows; ++i) {
        insert.Bind({++id, QStringLiteral("CJ%1").arg(id), date, goodsSn, warehouseSn, date});
        insert.Step();
        insert.Reset();
    }
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+? where g_sn=? and ck_sn=?"), {10.0 * rows, goodsSn, warehouseSn});
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=g_kc+? where g_sn=?"), {10.0 * rows, goodsSn});
    RewalkStockPair(goodsSn, warehouseSn, date);
    tx.Commit();
}

// The twenty hot goods each get a row dated before the history: 100,000 later rows rewritten.
void BM_LedgerBackDatedWalk100k(benchmark::State& state)
{
    RealisticBooks();
    for (auto _ : state) {
        TTransaction tx;
        for (int g = 0; g < TBooks::kHotGoods; ++g)
            PostRows(TBooks::GoodsSn(g), TBooks::kMainWarehouse, TBooks::kBeforeHistory, 1);
        tx.Commit();
    }
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_LedgerBackDatedWalk100k)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ledger's share of posting a 2,000-line receipt of one goods dated today.
void BM_LedgerPostToday2000Rows(benchmark::State& state)
{
    RealisticBooks();
    int goods = TBooks::kHotGoods + 300;
    for (auto _ : state)
        PostRows(TBooks::GoodsSn(goods++), TBooks::kMainWarehouse, TBooks::Today(), 2000);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_LedgerPostToday2000Rows)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 realistic rows in one transaction into the million-row ledger; they
// are deleted again untimed, so every round starts from the same table.
void BM_InsertLedgerRows100k(benchmark::State& state)
{
    TBooks& books = RealisticBooks();
    constexpr int kRows = 100'000;
    const QString sql = TBooks::LedgerInsertSql();
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 last = books.MaxLedgerId();
        const std::vector<QVariantList> rows = books.MoreLedgerRows(kRows, last + 1);
        state.ResumeTiming();
        TTransaction tx;
        for (const QVariantList& row : rows)
            ExecSqlText(sql, row);
        tx.Commit();
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_goodslist where id>?"), {last});
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_InsertLedgerRows100k)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The date-range reports: the in and out totals per goods of one month, and
// that month's rows in date order as the ledger detail opens them.
void BM_DateRangeReports(benchmark::State& state)
{
    RealisticBooks();
    const QVariantList month{QStringLiteral("2023-06-01"), QStringLiteral("2023-06-30 23:59:59")};
    TQuery detail(QStringLiteral("Q_Bench"), &F_DataModule->ADOConn);
    int rows = 0;
    for (auto _ : state) {
        TStatement totals(F_DataModule->ADOConn,
                          QStringLiteral("select g_sn,sum(case when gl_flag in ('cj','ct') then gl_sl else 0 end),"
                                         "sum(case when gl_flag in ('xs','xt') then gl_sl else 0 end),sum(gl_zje) "
                                         "from jxc_goodslist where gl_kdrq>=? and gl_kdrq<=? group by g_sn"));
        totals.Bind(month);
        while (totals.Step())
            benchmark::DoNotOptimize(totals.Handle());
        detail.Open(QStringLiteral("select * from jxc_goodslist where gl_kdrq>=? and gl_kdrq<=? order by gl_kdrq,id"), month);
        rows = detail.RecordCount();
        detail.Close();
    }
    state.counters["detail_rows"] = rows;
}
BENCHMARK(BM_DateRangeReports)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same count of narrow rows (the operation log).
void BM_InsertLogRows100k(benchmark::State& state)
{
    RealisticBooks();
    const QString sql = QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values (?,?,?)");
    const QVariantList row = {QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("admin"),
                              QStringLiteral("审核进货单CJ24050110001")};
    for (auto _ : state) {
        TTransaction tx;
        for (int i = 0; i < 100'000; ++i)
            ExecSqlText(sql, row);
        tx.Commit();
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_log"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertLogRows100k)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A scalar read as every window does it: one row, one field, as text.
void BM_GetSqlValue(benchmark::State& state)
{
    RealisticBooks();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetSqlValue(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {QStringLiteral("100500")}));
}
BENCHMARK(BM_GetSqlValue)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetSqlValueSpliced(benchmark::State& state)
{
    RealisticBooks();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetSqlValue(QStringLiteral("select gl_djh from jxc_goodslist where id=") + QString::number(++i)));
}
BENCHMARK(BM_GetSqlValueSpliced)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A static cursor over the whole ledger, as the ledger reports open it.
void BM_OpenMillionRowLedger(benchmark::State& state)
{
    RealisticBooks();
    TQuery& q = F_DataModule->Q(QStringLiteral("Q_GoodsList"));
    double held = 0;
    for (auto _ : state) {
        q.Open(QStringLiteral("select * from jxc_goodslist order by g_sn,ck_sn,gl_kdrq,id"));
        state.PauseTiming();
        const double open = ResidentMb();
        q.Close();
        held = open - ResidentMb();
        state.ResumeTiming();
    }
    state.counters["cursor_MB"] = held;
    state.counters["peak_RSS_MB"] = PeakResidentMb();
}
BENCHMARK(BM_OpenMillionRowLedger)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Clearing the business data of the realistic books and giving the space
// back. Registered last: it leaves the books empty.
void BM_ClearBusinessDataAndReclaimSpace(benchmark::State& state)
{
    RealisticBooks();
    const auto fileMb = [] { return double(QFileInfo(F_DataModule->ADOConn.Path()).size()) / (1024 * 1024); };
    state.counters["file_MB_before"] = fileMb();
    int calls = 0;
    for (auto _ : state)
        ClearBusinessData([&](int) { ++calls; });
    state.counters["file_MB_after"] = fileMb();
    QTemporaryDir dir;
    Schema::CreateAccountSetFile(dir.filePath(QStringLiteral("new.db")));
    state.counters["file_MB_new_set"] = double(QFileInfo(dir.filePath(QStringLiteral("new.db"))).size()) / (1024 * 1024);
    state.counters["progress_calls"] = calls;
    TBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ClearBusinessDataAndReclaimSpace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
