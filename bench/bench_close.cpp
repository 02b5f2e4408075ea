#include "BenchMain.h"
#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

// The period close of half the realistic books (the history runs from 2021
// to 2025), each run on a fresh copy of the same file. Beside it, the
// ledger's fold as one delete of the closed rows and one update, by hand: what
// the close cost when it deleted what goes; and the fold as the close now
// makes it, by hand. JXC_BENCH_ROWS=3000000 runs them
// on a three-million-row ledger. JXC_BENCH_TRACE=1 prints each statement
// of a run that took 20 ms or more, with its time, to stderr.

namespace {

const QString kClosingDate = QStringLiteral("2023-06-30");

QString BooksFile() { return AppPaths::DataFile(AppPaths::kDefaultDbName); }
QString PristineFile() { return AppPaths::File(QStringLiteral("pristine.db")); }

// The books as generated, once; then a fresh copy before each run.
void FreshBooks()
{
    RealisticBooks();
    TConnection& conn = F_DataModule->ADOConn;
    if (!QFile::exists(PristineFile())) {
        conn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
        QFile::copy(BooksFile(), PristineFile());
        return;
    }
    conn.Close();
    for (const QString& f : QStringList{BooksFile(), BooksFile() + QStringLiteral("-wal"), BooksFile() + QStringLiteral("-shm")})
        QFile::remove(f);
    QFile::copy(PristineFile(), BooksFile());
    // On the disk before the run, so that a run does not share it with the copy's writeback.
    QFile copy(BooksFile());
    if (copy.open(QIODevice::ReadWrite))
        fdatasync(copy.handle());
    conn.Open(BooksFile());
}

// The process's CPU time so far (user and system), in seconds.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int PrintSlowStatement(unsigned, void*, void* statement, void* nanoseconds)
{
    const double ms = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
    if (ms >= 20)
        std::fprintf(stderr, "%9.0f ms  %.110s\n", ms, sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
}

// Fresh books before each run; the time of the run itself, its CPU time kept apart.
template <typename Run>
void OnFreshBooks(benchmark::State& state, const Run& run)
{
    const bool trace = qEnvironmentVariableIntValue("JXC_BENCH_TRACE") != 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshBooks();
        if (trace)
            sqlite3_trace_v2(F_DataModule->ADOConn.Handle(), SQLITE_TRACE_PROFILE, PrintSlowStatement, nullptr);
        const double cpuBefore = CpuSeconds();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        cpu += CpuSeconds() - cpuBefore;
        state.ResumeTiming();
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void Counters(benchmark::State& state)
{
    state.counters["ledger_left"] = GetSqlValue(QStringLiteral("select count(*) from jxc_goodslist")).toDouble();
    state.counters["peak_MB"] = PeakResidentMb();
    state.counters["load"] = LoadAverage();
}

void BM_ClosePeriodHalfTheBooks(benchmark::State& state)
{
    OnFreshBooks(state, [] { ClosePeriod(kClosingDate, QStringLiteral("2026-01-01"), {}); });
    Counters(state);
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ClosePeriodHalfTheBooks)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(F_DataModule->ADOConn.Handle(), sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s", error);
}

void BM_DeleteClosedLedgerRowsRaw(benchmark::State& state)
{
    OnFreshBooks(state, [] {
        Exec("begin immediate");
        Exec("delete from jxc_goodslist where gl_kdrq<='2023-06-30 23:59:59' and id not in (select id from "
             "(select id,row_number() over (partition by g_sn,ck_sn order by gl_kdrq desc,id desc) rn "
             "from jxc_goodslist where gl_kdrq<='2023-06-30 23:59:59') where rn=1)");
        Exec("update jxc_goodslist set gl_sl=gl_kc,gl_dj=gl_pjjj,gl_zje=gl_kczje,gl_sqje=gl_kczje,gl_sqsl=gl_kc,"
             "gl_djh='',gl_flag='qc',ghs_name='数据结算结转',gl_note='数据结算结转',gl_kdrq='2023-06-30' "
             "where gl_kdrq<='2023-06-30 23:59:59'");
        Exec("commit");
    });
    Counters(state);
}
BENCHMARK(BM_DeleteClosedLedgerRowsRaw)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ledger's fold as the close now makes it, by hand: the kept rows found
// through the pair index, the indexes led by the goods set aside while the
// closed rows go and made again after, with the close's connection settings.
void BM_FoldLedgerRebuildingIndexesRaw(benchmark::State& state)
{
    OnFreshBooks(state, [] {
        Exec("pragma secure_delete=fast; pragma threads=4; pragma cache_size=-16384");
        Exec("begin immediate");
        Exec("create temp table kept as select (select x.id from jxc_goodslist x where x.g_sn is p.g_sn and "
             "x.ck_sn is p.ck_sn and x.gl_kdrq<='2023-06-30 23:59:59' order by x.gl_kdrq desc,x.id desc limit 1) "
             "as id from (select distinct g_sn,ck_sn from jxc_goodslist where gl_kdrq<='2023-06-30 23:59:59') p");
        Exec("drop index ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id; drop index ix_jxc_goodslist_sold; drop index "
             "ix_jxc_goodslist_g_sn_ghs_sn_gl_flag_gl_kdrq_ck_sn_gl_sl_gl_zje_gl_zcb_gl_lr_ghs_name");
        Exec("delete from jxc_goodslist where gl_kdrq<='2023-06-30 23:59:59' and id not in (select id from temp.kept)");
        Exec("update jxc_goodslist set gl_sl=gl_kc,gl_dj=gl_pjjj,gl_zje=gl_kczje,gl_sqje=gl_kczje,gl_sqsl=gl_kc,"
             "gl_djh='',gl_flag='qc',ghs_name='数据结算结转',gl_note='数据结算结转',gl_kdrq='2023-06-30' "
             "where id in (select id from temp.kept)");
        Exec("create index ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id on jxc_goodslist (g_sn,ck_sn,gl_kdrq,id); "
             "create index ix_jxc_goodslist_g_sn_ghs_sn_gl_flag_gl_kdrq_ck_sn_gl_sl_gl_zje_gl_zcb_gl_lr_ghs_name on "
             "jxc_goodslist (g_sn,ghs_sn,gl_flag,gl_kdrq,ck_sn,gl_sl,gl_zje,gl_zcb,gl_lr,ghs_name); "
             "create index ix_jxc_goodslist_sold on jxc_goodslist (g_sn,ck_sn,gl_sl) where gl_flag in ('xs','xt')");
        Exec("drop table temp.kept");
        Exec("commit");
        Exec("pragma secure_delete=1; pragma threads=0; pragma cache_size=-131072");
    });
    Counters(state);
}
BENCHMARK(BM_FoldLedgerRebuildingIndexesRaw)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return RunCoreBenchmarks(argc, argv); }
