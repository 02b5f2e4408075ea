/*
 * Times the window for stock losses and surpluses on a heavily filled database: approving a fresh
 * document, listing and filtering goods in the picker, and searching the pending and query tabs. A
 * single fixture, built on first use, writes the documents, registers the forms and opens the
 * window, and the benchmarks share it with whatever state earlier ones left. The measuring loops
 * are partly here and partly in shared helpers that receive the form, tab or document writer.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
#include "documentwindow/StockPendingTab.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "stock/StockForms.h"
#include "stock/TF_Bsby.h"
#include "stock/TF_Bsby_Add.h"
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <benchmark/benchmark.h>
#include <functional>

// Losses and surpluses on the shared generator's books (a stock ledger of
// 1,000,000 rows, 5 warehouses), grown to 50,000 goods, every one held in the
// main warehouse, with 50,000 approved losses and 10,000 pending documents,
// half of them losses, half surpluses.

namespace {

constexpr int kGoods = 50000;
constexpr int kApproved = 50000;
constexpr int kPending = 10000;
constexpr int kLines = 1000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }

// n headers of a kind (status, number stem) with one line each.
void InsertDocuments(const QString& stem, const QString& prefix, int status, int count, const QString& numberStem)
{
    // The stem fills %1 and the date column %2: "bs" gives jxc_bsd with bs_bsrq, while another
    // stem takes byrq, as "by" does for jxc_byd with by_byrq.
    InsertRows(QStringLiteral("insert into jxc_%1d (gl_djh,ck_sn,%1_%2,%1_status,%1_checker,%1_chkrq,u_sn,%1_note,a_name) "
                              "values (?,?,?,?,'admin',?,'100001',?,'admin')")
                   .arg(stem, stem == QLatin1String("bs") ? QStringLiteral("bsrq") : QStringLiteral("byrq")),
               0, count, [&](int i) {
                   // Approved and pending losses both count from 0, so the number stem keeps them
                   // apart: BSH0 against BSP0.
                   return QVariantList{QString(prefix + numberStem + QString::number(i)), TRealisticBooks::kMainWarehouse,
                                       HistoryDate(i), status, HistoryDate(i),
                                       i % 5 == 0 ? QStringLiteral("盘点库存报损") : QStringLiteral("破损")};
               });
    // The number is composed exactly as in the header, which ties the line to its document. The
    // factor 7 shares no divisor with 50,000, so 50,000 documents reach every goods index once:
    // document 7143 gives 50001 % 50000 = 1.
    InsertRows(QStringLiteral("insert into jxc_%1sp (gl_djh,g_sn,%1_sl,%1_dj,%1_zje,%1_note,a_name) "
                              "values (?,?,2,5,10,'','admin')")
                   .arg(stem),
               0, count, [&](int i) { return QVariantList{QString(prefix + numberStem + QString::number(i)), GoodsSn(i * 7 % kGoods)}; });
}

class TLossBench {
public:
    // Goods are grown before the documents whose lines name them, and one transaction covers all
    // the inserts, committed before the window opens. The forms must be registered before
    // FormInstance is asked for one.
    TLossBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        GrowStockGoods(kGoods);
        InsertDocuments(QStringLiteral("bs"), QStringLiteral("BS"), 1, kApproved, QStringLiteral("H"));
        InsertDocuments(QStringLiteral("bs"), QStringLiteral("BS"), 0, kPending / 2, QStringLiteral("P"));
        InsertDocuments(QStringLiteral("by"), QStringLiteral("BY"), 0, kPending / 2, QStringLiteral("P"));
        tx.Commit();
        RegisterStockForms();
        window = &FormInstance(F_Bsby);
        OpenAtOperatorSize(*window);
    }

    // A pending loss of 1,000 lines from the main warehouse.
    QString WriteLoss()
    {
        const QString number = NextDocumentNumber(QStringLiteral("BS"), serial);
        // The header's three placeholders stand for the number and the two values listed after its
        // statement. Each line is 1 piece at 5, hence the amount of 5.
        WritePendingDocument(number,
                             QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,bs_note,a_name) "
                                            "values (?,?,?,0,'100001','','admin')"),
                             {TRealisticBooks::kMainWarehouse, TRealisticBooks::Today()},
                             QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name) "
                                            "values (?,?,1,5,5,'','admin')"),
                             kLines, kGoods);
        return number;
    }

    // SetPrompt receives this member's address, so the fixture has to live as long as prompts may
    // appear; being a static object, it outlasts the benchmark runs.
    TYesPrompt prompt;
    // Not owned here: the form comes from FormInstance, and main ends with DestroyForms.
    TF_Bsby* window = nullptr;
    int serial = 10000;
};

TLossBench& Bench()
{
    // Built by whichever benchmark runs first, also under a name filter, and before that
    // benchmark's loop, so the filling is not timed.
    static TLossBench bench;
    return bench;
}

void BM_Approve1000LineLoss(benchmark::State& state)
{
    TLossBench& b = Bench();
    // The helper gets a function rather than a number, so it can ask for a new pending document
    // whenever it needs one.
    MeasureApproval(state, LossKind(), [&b] { return b.WriteLoss(); });
}
BENCHMARK(BM_Approve1000LineLoss)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerLists50000StockRows(benchmark::State& state)
{
    // Called only for its effect: the data and the form registration must exist before the next
    // line.
    Bench();
    MeasurePickerList(state, FormInstance(F_Bsby_Add));
}
BENCHMARK(BM_PickerLists50000StockRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PickerFilterPerKeystroke(benchmark::State& state)
{
    Bench();
    MeasurePickerFilter(state, FormInstance(F_Bsby_Add));
}
BENCHMARK(BM_PickerFilterPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PendingListOfBothKinds(benchmark::State& state)
{
    TLossBench& b = Bench();
    TStockPendingTab& pending = *b.window->pendingTab;
    for (auto _ : state) {
        pending.Search();
        pending.cxGrid2View->grab();
    }
    state.counters["rows"] = double(pending.List().RecordCount());
}
BENCHMARK(BM_PendingListOfBothKinds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QueryAllTime(benchmark::State& state)
{
    MeasureQueryAllTime(state, *Bench().window->queryTab);
}
// Registers three runs, with the arguments 0, 1 and 2, which the helper can read from state.
BENCHMARK(BM_QueryAllTime)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when the application object is constructed, so this has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must be destroyed while the QApplication still exists, so the forms go before app
    // leaves scope.
    DestroyForms();
    return 0;
}
