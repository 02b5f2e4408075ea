/*
 * Times the purchase receipt window: opening a long receipt, scanning into it, saving it,
 * filtering the goods picker and querying all receipts. Bench() builds one TReceiptBench on first
 * use, which fills the tables in one transaction and then opens the window that the later
 * benchmarks drive. WriteLines supplies receipts to open or save, each under a new number. The
 * window and its current receipt carry over from one benchmark to the next, so each sets up what
 * it needs before its timed part.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documentwindow/DocumentPicker.h"
#include "documentwindow/DocumentQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "purchasing/PurchasingForms.h"
#include "purchasing/TF_Cgjh.h"
#include "purchasing/TF_Cgjh_Add.h"
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <functional>

// The purchase receipt window on the shared generator's books (a stock
// ledger of 1,000,000 rows), grown to 50,000 goods, all with barcodes, and
// 100,000 approved receipts.

namespace {

constexpr int kGoods = 50000;
constexpr int kReceipts = 100000;
constexpr int kLines = 2000;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }
// Must build the same text as the update of g_sptm in the constructor, or the scanned codes would
// match no goods.
QString Barcode(int i) { return QStringLiteral("69") + GoodsSn(i); }


class TReceiptBench {
public:
    TReceiptBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        Comm::Param_cs_cgdj = QStringLiteral("2");
        Comm::Param_cs_shdj = QStringLiteral("1");
        Comm::Param_cs_cgje = QStringLiteral("0");
        Comm::Param_cs_activatets = QStringLiteral("1");
        Comm::Param_cs_xsjgts = QStringLiteral("1");
        TTransaction tx;
        // Starts at the generator's own goods count, since the lower indexes already exist, and
        // runs up to index 49,999.
        InsertRows(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn) "
                                  "values (?,?,?,?,0,0,0,0,'1000')"),
                   TRealisticBooks::kGoods, kGoods, [](int g) {
                       return QVariantList{GoodsSn(g), QString(QStringLiteral("商品") + QString::number(g)), GoodsSn(g),
                                           5 + g % 20};
                   });
        // Has no where clause on purpose of coverage: the generator's goods need a barcode as much
        // as the ones just added.
        ExecSqlText(QStringLiteral("update jxc_goods set g_sptm='69'||g_sn,g_jy=0"));
        // Only headers are written for these receipts, no jxc_jhsp lines. Their CJH prefix keeps
        // them apart from the numbers WriteLines makes, which have a digit after CJ.
        InsertRows(
            QStringLiteral("insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_status,"
                               "j_checker,j_chkrq,j_yhje,j_th,j_jsfs) values (?,'100001','100001',?,500,500,'100001','',"
                               "'admin',1,'admin',?,0,0,1)"),
            0, kReceipts, [](int i) {
                    return QVariantList{QString(QStringLiteral("CJH") + QString::number(i)), HistoryDate(i),
                                        HistoryDate(i)};
            });
        tx.Commit();
        RegisterPurchasingForms();
        window = &FormInstance(F_Cgjh);
        OpenAtOperatorSize(*window);
    }

    // A receipt of 2,000 lines of the operator under a fresh number.
    QString WriteLines()
    {
        // The serial is raised before use, so the first number ends in 10001 after the six date
        // digits, and no two calls on this object give the same serial.
        const QString number = QStringLiteral("CJ") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))
            + QString::number(++serial);
        TTransaction tx;
        // Only lines are written here, without a jxc_jhd header. The goods run 0, 7, 14 up to
        // 13,993, which stays below kGoods, so the remainder never wraps and no goods stands on
        // two lines. Each amount of 10 is 2 at price 5.
        InsertRows(QStringLiteral(
                       "insert into jxc_jhsp (gl_djh,jh_dj,jh_sl,jh_zje,g_sn,a_name,t_ph) values (?,5,2,10,?,'admin','')"),
                   0, kLines, [&number](int i) {
                       return QVariantList{number, GoodsSn(i * 7 % kGoods)};
                   });
        tx.Commit();
        return number;
    }

    TYesPrompt prompt;
    TF_Cgjh* window = nullptr;
    int serial = 10000;
};

// The static is built once and destroyed after main returns, so the prompt inside it outlasts
// DestroyForms.
TReceiptBench& Bench()
{
    static TReceiptBench bench;
    return bench;
}

void BM_Open2000LineReceipt(benchmark::State& state)
{
    TReceiptBench& b = Bench();
    const QString number = b.WriteLines();
    for (auto _ : state) {
        b.window->ShowNumber(number);
        // Rendering the grid to a pixmap forces the layout and painting into the timed section;
        // otherwise Qt would put them off until the event loop runs.
        b.window->cxGridView->grab();
    }
}
BENCHMARK(BM_Open2000LineReceipt)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScanWith2000LinesOpen(benchmark::State& state)
{
    TReceiptBench& b = Bench();
    // Opened once before the loop, so all 20 scans work on the same receipt.
    b.window->ShowNumber(b.WriteLines());
    int i = 0;
    for (auto _ : state) {
        // Alternately a goods already on a line and one that is not.
        b.window->ScanBarcode(Barcode(i % 2 ? 7 : 3 + i));
        b.window->cxGridView->grab();
        ++i;
    }
}
BENCHMARK(BM_ScanWith2000LinesOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Save2000LinesWithApproval(benchmark::State& state)
{
    TReceiptBench& b = Bench();
    for (auto _ : state) {
        // Each round needs unsaved lines under a new number. Writing and opening them is kept off
        // the clock, which leaves Save alone to be timed.
        state.PauseTiming();
        ActivateForm(*b.window);
        b.window->ShowNumber(b.WriteLines());
        state.ResumeTiming();
        b.window->Save();
    }
}
BENCHMARK(BM_Save2000LinesWithApproval)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerFilterPerKeystroke(benchmark::State& state)
{
    // Has to come before FormInstance, because the constructor registers the purchasing forms.
    TReceiptBench& b = Bench();
    TF_Cgjh_Add& picker = FormInstance(F_Cgjh_Add);
    ActivateForm(picker);
    const QStringList keys{QStringLiteral("商品1"), QStringLiteral("商品12"), QStringLiteral("商品123"),
                           QStringLiteral("1000012"), QStringLiteral("691000049")};
    int i = 0;
    for (auto _ : state) {
        // Twenty iterations go through the five keys four times. Neighbouring keys differ, also
        // from the last back to the first, so each setText really changes the text and emits
        // textChanged.
        picker.tkey->setText(keys[i++ % keys.size()]);
        picker.cxGridView->grab();
    }
    // Shows whether the picker's query is open, not how many rows it holds: 50,000 if active,
    // otherwise 0.
    state.counters["goods"] = double(picker.Goods().Active() ? kGoods : 0);
    Q_UNUSED(b);
}
BENCHMARK(BM_PickerFilterPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QueryTabAllTime(benchmark::State& state)
{
    TReceiptBench& b = Bench();
    // The page is switched before the loop, so that its cost stays out of the timing.
    b.window->cxPage->setCurrentIndex(2);
    for (auto _ : state) {
        b.window->queryTab->SetRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
        b.window->queryTab->cxGrid1View->grab();
    }
    // Counted from the grid's query and not taken from kReceipts, so the counter shows what the
    // tab really loaded.
    state.counters["receipts"] = double(b.window->queryTab->cxGrid1View->Query().RecordCount());
}
BENCHMARK(BM_QueryTabAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before app is constructed, as the platform is chosen there; it replaces a
    // value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The forms are destroyed while app still exists, which Qt requires of widgets.
    DestroyForms();
    return 0;
}
