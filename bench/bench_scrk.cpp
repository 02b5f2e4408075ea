/*
 * Measures production receipts in four situations: approving a long one, picking goods for one,
 * scanning into one that is already long, and listing the lines of all past ones. The benchmarks
 * share one TScBench, which fills the books and opens the receipt window on first use. They run in
 * the order they are registered, and that order matters: the approval benchmark checks the books
 * before the detail benchmark adds ledger rows for the history receipts. Scans, keystrokes and the
 * detail list are timed together with the painting of the result.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "StockWindowBench.h"
#include "YesPrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/sql/Transaction.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "production/ProductionForms.h"
#include "production/TF_Scrk.h"
#include "production/TF_Scrk_Add.h"
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <functional>

// Production receipts on the shared generator's books (a stock ledger of
// 1,000,000 rows, 5 warehouses), grown to 50,000 goods, and 20,000 approved
// receipts of 10 lines (200,000 receipt lines) from 5 departments.

namespace {

constexpr int kGoods = 50000;
constexpr int kReceipts = 20000;
constexpr int kLinesPerReceipt = 10;
constexpr int kDepartments = 5;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }
// Cycles through the departments 200001 to 200005: receipt 7 gets 7 % 5 = 2, so 200003.
QString DepartmentSn(int i) { return QString::number(200001 + i % kDepartments); }

// The books and the open receipt window that the benchmarks share. The constructor does the slow
// filling once, and WriteReceipt adds fresh pending receipts on demand.
class TScBench {
public:
    TScBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        // Starts at the generator's own goods count, so the goods it already wrote are kept and
        // just the numbers up to kGoods are added.
        InsertRows(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn,g_jy,"
                                  "dw_name,gg_name,g_sptm) values (?,?,?,5,9,0,5,0,0,'1000',0,'个','',?)"),
                   TRealisticBooks::kGoods, kGoods, [](int g) {
                       return QVariantList{GoodsSn(g), QString(QStringLiteral("商品") + QString::number(g)), GoodsSn(g),
                                           QString(QStringLiteral("69") + GoodsSn(g))};
                   });
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
        InsertRows(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,?)"), 0, kDepartments, [](int d) {
            return QVariantList{DepartmentSn(d), QString(QStringLiteral("车间") + QString::number(d))};
        });
        // The header's 100 is the sum of its lines: 10 lines of 2 pieces at 5 each.
        InsertRows(QStringLiteral("insert into jxc_scrkd (gl_djh,ck_sn,de_sn,sc_rq,sc_yfje,sc_sfje,sc_checker,sc_chkrq,"
                                  "sc_status,u_sn,sc_note,sc_flag,a_name) values (?,?,?,?,100,100,'admin',?,1,'100001','',1,'admin')"),
                   0, kReceipts, [](int i) {
                       return QVariantList{QString(QStringLiteral("SCH") + QString::number(i)), TRealisticBooks::kMainWarehouse,
                                           DepartmentSn(i), HistoryDate(i), HistoryDate(i)};
                   });
        InsertRows(QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_sl,sc_dj,sc_zje,sc_flag,t_ph,a_name) "
                                  "values (?,?,2,5,10,1,'','admin')"),
                   0, kReceipts * kLinesPerReceipt, [](int i) {
                       return QVariantList{QString(QStringLiteral("SCH") + QString::number(i / kLinesPerReceipt)),
                                           GoodsSn(i * 7 % kGoods)};
                   });
        tx.Commit();
        RegisterProductionForms();
        window = &FormInstance(F_Scrk);
        OpenAtOperatorSize(*window);
    }

    // A pending receipt of `lines` lines into the main warehouse.
    QString WriteReceipt(int lines)
    {
        const QString number = NextDocumentNumber(QStringLiteral("SC"), serial);
        // Status 0 and an empty sc_checker make the receipt pending, where the history receipts
        // have status 1 and 'admin'. The document number fills the first placeholder of the
        // header, and the three listed values fill the rest.
        WritePendingDocument(number,
                             QStringLiteral("insert into jxc_scrkd (gl_djh,ck_sn,de_sn,sc_rq,sc_yfje,sc_sfje,sc_checker,"
                                            "sc_chkrq,sc_status,u_sn,sc_note,sc_flag,a_name) "
                                            "values (?,?,?,?,0,0,'','',0,'100001','',1,'admin')"),
                             {TRealisticBooks::kMainWarehouse, DepartmentSn(0), TRealisticBooks::Today()},
                             QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_sl,sc_dj,sc_zje,sc_flag,t_ph,a_name) "
                                            "values (?,?,1,5,5,1,'','admin')"),
                             lines, kGoods);
        return number;
    }

    // A member because SetPrompt is given its address: it has to outlive the constructor.
    TYesPrompt prompt;
    TF_Scrk* window = nullptr;
    int serial = 10000;
};

// Built on the first call, not at program start, because its window needs the QApplication that
// main creates. Later calls return the same object, so the filling is paid for once and stays
// outside the timed loops.
TScBench& Bench()
{
    static TScBench bench;
    return bench;
}

void BM_Approve500LineReceipt(benchmark::State& state)
{
    TScBench& b = Bench();
    // The callback supplies newly written pending receipts, since one that has been approved
    // cannot stand in for a pending one.
    MeasureApproval(state, ProductionReceiptKind(), [&b] { return b.WriteReceipt(500); });
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve500LineReceipt)->Unit(benchmark::kMillisecond)->Iterations(3);

TF_Scrk_Add& Picker()
{
    // Called for its effect alone: it registers the production forms and fills the goods that the
    // picker lists.
    Bench();
    TF_Scrk_Add& picker = FormInstance(F_Scrk_Add);
    picker.resize(1024, 768);
    Comm::DocContext = QStringLiteral("scrk");
    return picker;
}

void BM_PickerListsTheGoods(benchmark::State& state)
{
    MeasurePickerList(state, Picker());
}
BENCHMARK(BM_PickerListsTheGoods)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PickerFiltersPerKeystroke(benchmark::State& state)
{
    TF_Scrk_Add& picker = Picker();
    picker.FormActivate();
    const QString typed = QStringLiteral("商品4999");
    int n = 0;
    for (auto _ : state) {
        // The text grows by one character per pass and starts over after the full six, so the
        // eight passes filter on 1, 2, 3, 4, 5, 6, 1 and 2 characters.
        picker.tkey->setText(typed.left(1 + n++ % typed.size()));
        picker.cxGridView->grab();
    }
}
BENCHMARK(BM_PickerFiltersPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ScanWith500LinesOpen(benchmark::State& state)
{
    TScBench& b = Bench();
    TF_Scrk& w = *b.window;
    ActivateForm(w);
    {
        TTransaction tx;
        // Writes the lines straight into the table under the window's current document number. The
        // goods are multiples of 17 up to 499 * 17 = 8483, all different and all below the 30000
        // where the scans begin.
        InsertRows(QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_sl,sc_dj,sc_zje,sc_flag,t_ph,a_name) "
                                  "values (?,?,1,5,5,1,'','admin')"),
                   0, 500, [&w](int i) { return QVariantList{w.DocNo(), GoodsSn(i * 17 % kGoods)}; });
        tx.Commit();
    }
    // The window has not seen the rows inserted above, so it must reload them before the first
    // scan.
    w.openGridViewData(w.DocNo());
    int n = 0;
    for (auto _ : state) {
        // Each pass scans the next goods number from 30000 on, so no scan repeats goods already on
        // the receipt.
        w.ScanBarcode(QStringLiteral("69") + GoodsSn(30000 + n++));
        w.cxGridView->grab();
    }
    state.counters["lines"] = double(w.EntryLineCount());
}
BENCHMARK(BM_ScanWith500LinesOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The history receipts' ledger rows, written once the approval bench has
// checked the books (they move no stock of their own here).
void PostHistoryRows()
{
    TTransaction tx;
    // Builds one ledger row per history line by joining the line with its header and goods, in the
    // order the lines were written. The SCH prefix limits it to the receipts from the constructor.
    // It does not look for rows posted earlier, so a second call would double them.
    ExecSqlText(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                               "gl_dj,gl_sl,gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,"
                               "gl_dqkc,gl_kc,gl_kczje,gl_sqsl,gl_sqje,gl_pjjj,gl_checker,gl_chkrq,gl_note,t_ph) "
                               "select 'sc',b.gl_djh,c.sc_rq,b.g_sn,d.g_name,d.g_jm,d.dw_name,d.gg_name,d.color_name,b.sc_dj,"
                               "b.sc_sl,b.sc_zje,0,1,'默认员工',b.a_name,c.ck_sn,'主仓库',c.de_sn,'车间',b.sc_sl,'',0,0,0,0,0,"
                               "5,'admin',c.sc_rq,'','' from jxc_scrksp b join jxc_scrkd c on c.gl_djh=b.gl_djh "
                               "join jxc_goods d on d.g_sn=b.g_sn where b.gl_djh like 'SCH%' order by b.id"));
    tx.Commit();
}

void BM_DetailOf200000Lines(benchmark::State& state)
{
    TScBench& b = Bench();
    // Done before the loop, so posting the rows is not timed.
    PostHistoryRows();
    TStockQueryTab& tab = *b.window->queryTab;
    b.window->cxPage->setCurrentIndex(2);
    tab.rMxb->setChecked(true);
    tab.ShowView(TStockQueryTab::TView::Detail);
    for (auto _ : state) {
        // The range must cover all time, because the history receipts are spread over past dates
        // and a narrower one could drop some of them.
        tab.dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        tab.Search();
        tab.grab();
    }
    // Shows how many rows the last search returned, so a fast time from a short list can be told
    // apart.
    state.counters["rows"] = double(F_DataModule->Q(QStringLiteral("Q_Scrk3")).RecordCount());
}
BENCHMARK(BM_DetailOf200000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the windows while the QApplication still exists, as Qt widgets require.
    DestroyForms();
    return 0;
}
