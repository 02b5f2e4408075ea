#include "datalayer/AppPaths.h"
#include "datalayer/DataModule.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/Transaction.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kLedgerRows = 1'000'000;
constexpr int kInsertRows = 100'000;

// Resident and peak resident memory of this process in MB.
double StatusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// A temporary home with a fresh default account set, shared by the benchmarks.
struct THome {
    QTemporaryDir dir;
    std::unique_ptr<TF_DataModule> module;
    THome()
    {
        AppPaths::SetHome(dir.path());
        module = std::make_unique<TF_DataModule>();
    }
};

THome& Home()
{
    static THome home;
    return home;
}

// One posted row of the stock ledger as the postings write it.
const QString kInsertLedgerRow = QStringLiteral(
    "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_cbj,gl_zcb,gl_sl,gl_dzl,"
    "gl_zje,gl_lr,gl_kc,gl_pjjj,gl_kczje,gl_sqsl,gl_sqje,gl_checker,gl_chkrq,u_name,a_name,ck_sn,ck_name,ghs_sn,"
    "ghs_name,gg_name,color_name,gl_sysl,id2,gl_djh2,gl_note,gl_dqkc,t_ph) "
    "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// Line i of document i / 7: seven goods a document, a document a day or so.
QVariantList LedgerRow(int i)
{
    const int doc = i / 7;
    const int goods = (i * 31) % 5000;
    const double qty = 1 + i % 17;
    const double price = 3.25 + goods % 100;
    const QString date = QStringLiteral("20%1-%2-%3")
                             .arg(18 + doc / 4000 % 7)
                             .arg(1 + doc / 330 % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + doc / 11 % 28, 2, 10, QLatin1Char('0'));
    const QString docNo = QStringLiteral("CJ%1%2").arg(date.mid(2).remove(QLatin1Char('-'))).arg(10001 + doc % 11);
    return {QStringLiteral("cj"), docNo, date, QStringLiteral("1000%1").arg(goods, 5, 10, QLatin1Char('0')),
            QStringLiteral("商品名称%1号规格齐全").arg(goods), QStringLiteral("SPMC%1").arg(goods), QStringLiteral("台"),
            price, price, price * qty, qty, 1.0, price * qty, 0.0, qty * 3, price, price * qty * 3, qty * 2,
            price * qty * 2, QStringLiteral("admin"), date, QStringLiteral("默认员工"), QStringLiteral("admin"),
            QStringLiteral("100001"), QStringLiteral("主仓库"), QStringLiteral("100001"), QStringLiteral("普通供货商"),
            QStringLiteral("标准"), QStringLiteral("红色"), qty, i, QString(), QStringLiteral("备注"), 0.0, QString()};
}

// Rows made in advance, so that the timing is the data layer's and not the making of values.
const std::vector<QVariantList>& SampleRows()
{
    static const std::vector<QVariantList> rows = [] {
        std::vector<QVariantList> made;
        for (int i = 0; i < 4999; ++i)
            made.push_back(LedgerRow(i));
        return made;
    }();
    return rows;
}

void InsertSampleRows(int count)
{
    const auto& rows = SampleRows();
    TTransaction tx;
    for (int i = 0; i < count; ++i)
        ExecSqlText(kInsertLedgerRow, rows[size_t(i) % rows.size()]);
    tx.Commit();
}

// Rows as varied as a real ledger's: each its own document line.
void InsertDistinctRows(int count)
{
    TTransaction tx;
    for (int i = 0; i < count; ++i)
        ExecSqlText(kInsertLedgerRow, LedgerRow(i));
    tx.Commit();
}

} // namespace

// Posting-sized inserts through the transaction guard and the statement cache.
static void BM_InsertLedgerRowsInOneTransaction(benchmark::State& state)
{
    Home();
    SampleRows();
    for (auto _ : state)
        InsertSampleRows(kInsertRows);
    state.SetItemsProcessed(state.iterations() * kInsertRows);
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kInsertRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertLedgerRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same count of narrow rows (the operation log).
static void BM_InsertLogRowsInOneTransaction(benchmark::State& state)
{
    Home();
    const QString sql = QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values (?,?,?)");
    const QVariantList row = {QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("admin"), QStringLiteral("审核进货单CJ24050110001")};
    for (auto _ : state) {
        TTransaction tx;
        for (int i = 0; i < kInsertRows; ++i)
            ExecSqlText(sql, row);
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kInsertRows);
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kInsertRows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertLogRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// A scalar read as every window does it: one row, one field, as text.
static void BM_GetSqlValue(benchmark::State& state)
{
    Home();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetSqlValue(QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {QStringLiteral("100001")}));
}
BENCHMARK(BM_GetSqlValue)->Unit(benchmark::kMicrosecond);

static void BM_GetSqlValueSpliced(benchmark::State& state)
{
    Home();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetSqlValue(QStringLiteral("select count(*) from jxc_goodslist where id=") + QString::number(++i)));
}
BENCHMARK(BM_GetSqlValueSpliced)->Unit(benchmark::kMicrosecond);

// A static cursor over a million ledger rows, as the ledger reports open it.
static void BM_OpenMillionRowLedger(benchmark::State& state)
{
    Home();
    ExecSqlText(QStringLiteral("delete from jxc_goodslist"));
    InsertDistinctRows(kLedgerRows);
    F_DataModule->ADOConn.ExecScript(QStringLiteral("pragma wal_checkpoint(truncate)"));
    TQuery& q = F_DataModule->Q(QStringLiteral("Q_GoodsList"));
    const double before = StatusMb("VmRSS:");
    double held = 0;
    for (auto _ : state) {
        q.Open(QStringLiteral("select * from jxc_goodslist order by g_sn,ck_sn,gl_kdrq,id"));
        held = StatusMb("VmRSS:") - before;
        state.PauseTiming();
        q.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLedgerRows);
    state.counters["cursor_MB"] = held;
    state.counters["peak_RSS_MB"] = StatusMb("VmHWM:");
}
BENCHMARK(BM_OpenMillionRowLedger)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
