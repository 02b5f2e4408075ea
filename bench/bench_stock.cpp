/*
 * Times the work around a stock transfer: approving and withdrawing one of 1,000 lines, filling
 * and filtering the goods picker, querying the list and importing 5,000 sheet rows. The benchmarks
 * share one TTransferBench, built by the first that calls Bench(), which seeds the books,
 * registers the forms and opens the window, so each can also run alone. Transfers written by one
 * benchmark stay in the books for those after it.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "stock/StockForms.h"
#include "stock/TF_Kcdb.h"
#include "stock/TF_Kcdb_Add.h"
#include "documentwindow/StockQueryTab.h"
#include "stock/TransferImport.h"
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <functional>

// Transfers on the shared generator's books (a stock ledger of 1,000,000
// rows, 5 warehouses), grown to 50,000 goods, every one held in the main
// warehouse, and 20,000 approved transfers.

namespace {

constexpr int kGoods = 50000;
constexpr int kTransfers = 20000;
constexpr int kLines = 1000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }

class TTransferBench {
public:
    TTransferBench()
    {
        RealisticBooks();
        // The prompt is handed over by address, so it has to outlive the calls that use it; as a
        // member of the static bench it lasts until the program exits.
        SetPrompt(&prompt);
        UseBenchOperator();
        Comm::Param_cs_dbdj = QStringLiteral("0");
        TTransaction tx;
        GrowStockGoods(kGoods);
        InsertRows(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,db_checker,db_chkrq,u_sn,"
                                  "db_note,a_name) values (?,?,?,?,1,'admin',?,'100001','','admin')"),
                   0, kTransfers, [](int i) {
                       return QVariantList{QString(QStringLiteral("DBH") + QString::number(i)),
                                           TRealisticBooks::kMainWarehouse, TRealisticBooks::WarehouseSn(1 + i % 4),
                                           HistoryDate(i), HistoryDate(i)};
                   });
        // Two lines a transfer, each 2 at 5 for a total of 10: rows 6 and 7 both go to DBH3, with
        // goods 42 and 49. As 7 and 50,000 share no factor, the 40,000 lines all name different
        // goods.
        InsertRows(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) "
                                  "values (?,?,2,5,9,10,'admin')"),
                   0, 2 * kTransfers, [](int i) {
                       return QVariantList{QString(QStringLiteral("DBH") + QString::number(i / 2)), GoodsSn(i * 7 % kGoods)};
                   });
        tx.Commit();
        RegisterStockForms();
        window = &FormInstance(F_Kcdb);
        OpenAtOperatorSize(*window);
    }

    // A pending transfer of 1,000 lines out of the main warehouse.
    QString WriteTransfer()
    {
        const QString number = NextDocumentNumber(QStringLiteral("DB"), serial);
        // Status 0 leaves it pending, where the seeded transfers carry 1 with a checker and a
        // check date.
        WritePendingDocument(number,
                             QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) "
                                            "values (?,?,?,?,0,'100001','admin')"),
                             {TRealisticBooks::kMainWarehouse, TRealisticBooks::WarehouseSn(2), TRealisticBooks::Today()},
                             QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) "
                                            "values (?,?,1,5,9,5,'admin')"),
                             kLines, kGoods);
        return number;
    }

    TYesPrompt prompt;
    TF_Kcdb* window = nullptr;
    int serial = 10000;
};

TTransferBench& Bench()
{
    // Built on the first call, ahead of the caller's timed loop, so the seeding is not measured.
    static TTransferBench bench;
    return bench;
}

void BM_Approve1000LineTransfer(benchmark::State& state)
{
    TTransferBench& b = Bench();
    MeasureApproval(state, TransferKind(), [&b] { return b.WriteTransfer(); });
}
// The count is fixed because each iteration adds another 1,000-line transfer to the books; left
// open, the library would choose it from the elapsed time.
BENCHMARK(BM_Approve1000LineTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Withdraw1000LineTransfer(benchmark::State& state)
{
    TTransferBench& b = Bench();
    for (auto _ : state) {
        // Writing and approving the transfer are preparation: only the withdrawal is timed.
        state.PauseTiming();
        const QString number = b.WriteTransfer();
        ApproveStockDocument(TransferKind(), number);
        state.ResumeTiming();
        if (WithdrawTransferInWindow(number) != TWithdrawOutcome::Withdrawn)
            state.SkipWithError("not withdrawn");
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Withdraw1000LineTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerLists50000StockRows(benchmark::State& state)
{
    // Called for its side effects: the picker needs the seeded goods and the registered forms.
    Bench();
    MeasurePickerList(state, FormInstance(F_Kcdb_Add));
}
BENCHMARK(BM_PickerLists50000StockRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PickerFilterPerKeystroke(benchmark::State& state)
{
    Bench();
    MeasurePickerFilter(state, FormInstance(F_Kcdb_Add));
}
BENCHMARK(BM_PickerFilterPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QueryAllTime(benchmark::State& state)
{
    MeasureQueryAllTime(state, *Bench().window->queryTab);
}
BENCHMARK(BM_QueryAllTime)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Import5000Rows(benchmark::State& state)
{
    TTransferBench& b = Bench();
    TSheetRows rows;
    rows.SetColumns({QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                     QStringLiteral("规格型号"), QStringLiteral("单价"), QStringLiteral("数量")});
    // The cells follow the column order above, with specification and unit price left empty. The
    // qualified kGoods is the generator's own count; the plain name would mean 50,000 here.
    for (int i = 0; i < 5000; ++i)
        rows.AddRow({GoodsSn(TRealisticBooks::kGoods + i), QStringLiteral("商品") + QString::number(TRealisticBooks::kGoods + i),
                     QStringLiteral("个"), QString(), QString(), QStringLiteral("2")});
    // The transfers written by the benchmarks above took the number drawn when
    // the window opened: a clerk gets a fresh one from the next activation.
    b.window->FormActivate();
    for (auto _ : state) {
        StageTransferRows(rows);
        ImportTransferLines(b.window->DocNo(), b.window->DocDate(), TRealisticBooks::kMainWarehouse);
        state.PauseTiming();
        // Empties the document again, untimed, so that each import starts without the lines of the
        // one before.
        ExecSqlText(QStringLiteral("delete from jxc_dbsp where gl_djh=?"), {b.window->DocNo()});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import5000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so it is set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go while the QApplication still exists, and app is destroyed on return.
    DestroyForms();
    return 0;
}
