#include "BenchMemory.h"
#include "BenchRows.h"
#include "CountTwins.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "stock/CountBook.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcpd.h"
#include "stock/TF_Kcpd_Add.h"
#include <QApplication>
#include <QFile>
#include <QDate>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Stock counts on the shared generator's books (a stock ledger of 1,000,000
// rows; JXC_BENCH_ROWS=3000000 for three million), grown to 50,000 goods,
// every one held in the main warehouse.

namespace {

constexpr int kGoods = 50000;
constexpr int kCountLines = 5000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }

void GrowGoodsOnce()
{
    if (GetSqlValue(QStringLiteral("select count(*) from jxc_goods")).toInt() >= kGoods)
        return;
    TTransaction tx;
    GrowStockGoods(kGoods);
    tx.Commit();
}

class TCountBench {
public:
    TCountBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        GrowGoodsOnce();
        RegisterStockForms();
        window = &FormInstance(F_Kcpd);
        OpenAtOperatorSize(*window);
    }

    // A pending count of the main warehouse: 5,000 goods of the whole range,
    // each counted one above its book.
    QString WriteCount(const QString& date)
    {
        const QString number = QStringLiteral("PD") + QDate::fromString(date, Qt::ISODate).toString(QStringLiteral("yyMMdd"))
            + QString::number(++serial);
        TTransaction tx;
        ExecSqlText(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,"
                                   "ck_sn,u_sn,a_name) values (?,0,0,?,'',0,'','',?,'100001','admin')"),
                    {number, date, TRealisticBooks::kMainWarehouse});
        ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) "
                                   "select ?,g_sn,coalesce(kc_sl,0)+1,coalesce(kc_sl,0),coalesce(kc_cbj,0),"
                                   "coalesce(kc_cbj,0),'admin' from jxc_kcsp where ck_sn=? and g_sn in (select g_sn "
                                   "from jxc_goods where g_sn<>'00000000' order by g_sn limit ? offset ?)"),
                    {number, TRealisticBooks::kMainWarehouse, kCountLines, (serial * 977) % (kGoods - kCountLines)});
        tx.Commit();
        return number;
    }

    TYesPrompt prompt;
    TF_Kcpd* window = nullptr;
    // Far from the numbers the window draws.
    int serial = 50000;
};

TCountBench& Bench()
{
    static TCountBench bench;
    return bench;
}

// The approval of a count of 10,000 lines of the main warehouse (its 5,000
// goods with a history and 5,000 without), each counted one above its book,
// dated today, beside its two raw twins (see CountTwins.h); each run starts
// from a fresh copy of one file, and the three take turns.
// Goal: the approval within 1.3 times its shortest twin (the loop that writes
// only its rows), medians of five runs on a three-million-row ledger
// (JXC_BENCH_ROWS=3000000); the line printed at the end gives both ratios.

constexpr int kBigCount = 10000;

QString BooksFile() { return AppPaths::DataFile(AppPaths::kDefaultDbName); }
QString PristineFile() { return AppPaths::File(QStringLiteral("count-pristine.db")); }

QString BigCountNumber() { return QStringLiteral("PD") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("90001"); }

void WriteBigCount()
{
    TTransaction tx;
    ExecSqlText(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_sl,kc_sl,pd_rq,pd_note,pd_status,pd_checker,pd_chkrq,"
                               "ck_sn,u_sn,a_name) values (?,0,0,?,'',0,'','',?,'100001','admin')"),
                {BigCountNumber(), TRealisticBooks::Today(), TRealisticBooks::kMainWarehouse});
    ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) "
                               "select ?,g_sn,coalesce(kc_sl,0)+1,coalesce(kc_sl,0),coalesce(kc_cbj,0),"
                               "coalesce(kc_cbj,0),'admin' from jxc_kcsp where ck_sn=? and g_sn in (select g_sn "
                               "from jxc_goods where g_sn<>'00000000' order by g_sn limit ?)"),
                {BigCountNumber(), TRealisticBooks::kMainWarehouse, kBigCount});
    tx.Commit();
}

// The books with the goods grown and the count pending, made once; then a
// fresh copy of that file before each run. The first approval in a process
// takes twice as long or more, the raw twin's as well: one is made, untimed,
// before the first run.
void FreshCountBooks()
{
    static bool warmedUp = false;
    RealisticBooks();
    UseBenchOperator();
    TConnection& conn = F_DataModule->ADOConn;
    if (!QFile::exists(PristineFile())) {
        GrowGoodsOnce();
        WriteBigCount();
        conn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
        QFile::copy(BooksFile(), PristineFile());
    }
    conn.Close();
    for (const QString& f : QStringList{BooksFile(), BooksFile() + QStringLiteral("-wal"), BooksFile() + QStringLiteral("-shm")})
        QFile::remove(f);
    QFile::copy(PristineFile(), BooksFile());
    conn.Open(BooksFile());
    if (!warmedUp) {
        warmedUp = true;
        ApproveStockDocument(StockCountKind(), BigCountNumber());
        FreshCountBooks();
    }
}

// What the approval leaves in the books, to tell that each twin did the same.
QString BooksDigest()
{
    return GetSqlValue(QStringLiteral(
        "select (select count(*)||'/'||total(gl_sl)||'/'||total(gl_zje)||'/'||total(gl_kc)||'/'||total(gl_pjjj)||'/'||"
        "total(gl_kczje)||'/'||total(gl_sqsl)||'/'||total(gl_sqje) from jxc_goodslist)||'|'||"
        "(select total(kc_sl)||'/'||total(kc_cbj) from jxc_kcsp)||'|'||(select total(g_kc)||'/'||total(g_pjjj) from jxc_goods)||'|'||"
        "(select total(kc_sl)||'/'||total(pd_zje)||'/'||total(id2) from jxc_kcpdsp)||'|'||"
        "(select pd_status||'/'||pd_sl||'/'||kc_sl from jxc_kcpd where gl_djh=?)"),
        {BigCountNumber()});
}

enum TCountRun { Approval, Replay, Shortest, CountRunKinds };
const char* const kCountRunNames[] = {"approval", "replay twin", "shortest twin"};

// The real time of every run of each kind, for the medians printed at the end.
std::vector<double>& CountRunSeconds(int kind)
{
    static std::vector<double> seconds[CountRunKinds];
    return seconds[kind];
}

// A frame of its own, so that callgrind counts the timed run alone:
// --toggle-collect='*RunCount*'.
[[gnu::noinline]] bool RunCount(int kind)
{
    if (kind == Replay)
        ReplayCountApproval(BigCountNumber());
    else if (kind == Shortest)
        WriteCountRowsOnly(BigCountNumber());
    else
        return ApproveStockDocument(StockCountKind(), BigCountNumber());
    return true;
}

void BM_Approve10000LineCount(benchmark::State& state)
{
    const int kind = int(state.range(0));
    static QString digest;
    for (auto _ : state) {
        state.PauseTiming();
        FreshCountBooks();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!RunCount(kind))
            state.SkipWithError("not approved");
        CountRunSeconds(kind).push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const QString now = BooksDigest();
    if (digest.isEmpty())
        digest = now;
    else if (now != digest)
        state.SkipWithError("the books differ from the first run's");
    state.counters["ledger"] = RealisticBooks().LedgerRows();
    state.counters["load"] = LoadAverage();
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve10000LineCount)
    ->ArgName("Kind")
    ->Apply([](benchmark::internal::Benchmark* b) {
        // JXC_COUNT_ROUNDS=1 for a single run of each, as under callgrind.
        bool set = false;
        const int rounds = qEnvironmentVariableIntValue("JXC_COUNT_ROUNDS", &set);
        for (int round = 0; round < (set ? rounds : 5); ++round)
            b->Arg(Approval)->Arg(Replay)->Arg(Shortest);
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians of the runs made, and the approval's ratio to each twin.
void PrintCountRatios()
{
    if (CountRunSeconds(Approval).empty())
        return;
    const double approval = Median(CountRunSeconds(Approval));
    std::printf("Count of 10,000 lines, medians of %zu runs at load %.1f: approval %.0f ms", CountRunSeconds(Approval).size(),
                LoadAverage(), approval * 1000);
    for (int kind : {Replay, Shortest})
        if (!CountRunSeconds(kind).empty()) {
            const double twin = Median(CountRunSeconds(kind));
            std::printf(", %s %.0f ms (%.2fx)", kCountRunNames[kind], twin * 1000, approval / twin);
        }
    std::printf("; goal: at most 1.30x the shortest twin\n");
}

void BM_Approve5000LineCount(benchmark::State& state)
{
    TCountBench& b = Bench();
    MeasureApproval(state, StockCountKind(), [&b] { return b.WriteCount(TRealisticBooks::Today()); });
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve5000LineCount)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LaterBusinessTestOf5000LineCount(benchmark::State& state)
{
    TCountBench& b = Bench();
    // Nothing follows the count: the test finds no row, its slowest answer.
    const QString number = b.WriteCount(TRealisticBooks::Today());
    for (auto _ : state)
        if (!CountLaterBusiness(number, TRealisticBooks::Today()).isEmpty())
            state.SkipWithError("later business found");
    ExecSqlText(QStringLiteral("delete from jxc_kcpd where gl_djh=?"), {number});
    ExecSqlText(QStringLiteral("delete from jxc_kcpdsp where gl_djh=?"), {number});
}
BENCHMARK(BM_LaterBusinessTestOf5000LineCount)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 approved receipts of five lines each after a count, withdrawn in one pass.
void BM_WithdrawAfterLastCount1000Documents(benchmark::State& state)
{
    TRealisticBooks& books = RealisticBooks();
    Bench();
    const QString after = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    for (auto _ : state) {
        state.PauseTiming();
        for (int d = 0; d < 1000; ++d) {
            QStringList goods;
            for (int l = 0; l < 5; ++l)
                goods << GoodsSn((d * 5 + l) * 11 % kGoods);
            ApprovePurchaseReceipt(books.WriteReceipt(after, TRealisticBooks::kBusySupplier,
                                                      TRealisticBooks::kMainWarehouse, goods));
        }
        const QStringList numbers = DocumentsAfter(TRealisticBooks::Today());
        state.ResumeTiming();
        if (WithdrawInOrder(numbers, {}) != 1000)
            state.SkipWithError("not all withdrawn");
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_jhsp where gl_djh in (select gl_djh from jxc_jhd where j_jhrq=?)"),
                    {after});
        ExecSqlText(QStringLiteral("delete from jxc_jhd where j_jhrq=?"), {after});
        state.ResumeTiming();
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_WithdrawAfterLastCount1000Documents)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Import5000Rows(benchmark::State& state)
{
    TCountBench& b = Bench();
    TSheetRows rows;
    rows.SetColumns({QStringLiteral("盘点数量"), QStringLiteral("商品编号")});
    for (int i = 0; i < 5000; ++i)
        rows.AddRow({QStringLiteral("3"), GoodsSn(TRealisticBooks::kGoods + i)});
    for (auto _ : state) {
        StageCountRows(rows, b.window->DocNo(), TRealisticBooks::kMainWarehouse);
        ImportCountLines(b.window->DocNo(), b.window->DocDate());
        state.PauseTiming();
        ExecSqlText(QStringLiteral("delete from jxc_kcpdsp where gl_djh=?"), {b.window->DocNo()});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import5000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerLists50000StockRows(benchmark::State& state)
{
    Bench();
    MeasurePickerList(state, FormInstance(F_Kcpd_Add));
}
BENCHMARK(BM_PickerLists50000StockRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintCountRatios();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
