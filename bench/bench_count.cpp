#include "BenchRows.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/Comm.h"
#include "datalayer/Connection.h"
#include "datalayer/DataModule.h"
#include "datalayer/Postings.h"
#include "datalayer/Prompt.h"
#include "datalayer/SheetImport.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockCount.h"
#include "datalayer/StockPostings.h"
#include "datalayer/Transaction.h"
#include "datalayer/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "stock/CountBook.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcpd.h"
#include "stock/TF_Kcpd_Add.h"
#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <functional>

// Stock counts on the shared generator's books (a stock ledger of 1,000,000
// rows), grown to 50,000 goods, every one held in the main warehouse.

namespace {

constexpr int kGoods = 50000;
constexpr int kCountLines = 5000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }

class TCountBench {
public:
    TCountBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        GrowStockGoods(kGoods);
        tx.Commit();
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
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
