/*
 * Times the production plan windows and the import of one large plan into an assembly document.
 * The first benchmark to call Bench() builds the shared fixture, books, plan rows and two windows,
 * before its timing loop starts. Later benchmarks reuse it, so a change that one of them leaves in
 * the database or the windows reaches the next. The window benchmarks load a list and then grab
 * the widget, which puts the painting inside the measured time.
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
#include "documents/BilledDocumentBook.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "production/PlanBook.h"
#include "production/PlanPendingTab.h"
#include "production/TF_Plan.h"
#include "production/TF_PlanCx.h"
#include "querywindow/QueryViewTab.h"
#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <functional>

// Production plans on the shared generator's books: 10,000 plans of 5
// products with 8 materials each (50,000 product and 400,000 material lines)
// spread over five years, one in ten still pending, and one approved plan of
// 200 products.

namespace {

constexpr int kPlans = 10000;
constexpr int kProducts = 5;
constexpr int kMaterials = 8;
constexpr int kProductGoods = 500;
constexpr int kBigPlan = 200;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }
// Integer division spreads the plans evenly over 1,800 days from 2021-01-01, five or six to a day:
// plan 9999 gives 9999 * 1800 / 10000 = 1799 days, which is 2025-12-05.
QString PlanDate(int i) { return QDate(2021, 1, 1).addDays(i * 1800 / kPlans).toString(QStringLiteral("yyyy-MM-dd")); }
QString PlanNo(int i) { return QStringLiteral("PLB") + QString::number(100000 + i); }
// Products are the first goods, materials come after them.
QString Material(int product, int m) { return GoodsSn(kProductGoods + (product * kMaterials + m) % 3000); }

void WritePlan(int i, int products, const QString& date)
{
    const QString no = PlanNo(i);
    ExecSqlText(QStringLiteral("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_jhrq,jg_note,jg_status,jg_checker,jg_chkrq,kh_sn,"
                               "de_sn,u_sn,a_name) values (?,?,?,?,'',?,'admin',?,'','100009','100001','admin')"),
                {no, QString(QStringLiteral("D") + QString::number(i)), date, date, i % 10 == 0 ? 0 : 1, date});
    // Products wrap at 500, so plan i and plan i + 100 hold the same five, while one plan of up to
    // 500 products repeats none.
    InsertRows(QStringLiteral("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl,jg_cb,jg_zcb,id2,a_name) values "
                              "(?,?,10,2,11,110,0,'admin')"),
               0, products, [&](int p) { return QVariantList{no, GoodsSn((i * kProducts + p) % kProductGoods)}; });
    InsertRows(QStringLiteral("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,pl_zsl,pl_jgzsl,pl_zcb,pl_note,ck_sn,"
                              "a_name) values (?,?,?,1,2,2,10,2,20,'',?,'admin')"),
               0, products * kMaterials, [&](int k) {
                   // Must give the same product as the product lines above, since both tables
                   // carry it in g_sn. For plan 2 and k = 11, k / 8 = 1 gives product 11 and k % 8
                   // = 3 gives material goods 500 + 11 * 8 + 3 = 591.
                   const int product = (i * kProducts + k / kMaterials) % kProductGoods;
                   return QVariantList{no, GoodsSn(product), Material(product, k % kMaterials), TRealisticBooks::kMainWarehouse};
               });
}

class TPlanBench {
public:
    TPlanBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        Comm::OperatorName = QStringLiteral("admin");
        Comm::OperatorSn = QStringLiteral("100001");
        Comm::OperatorRoleSn = QStringLiteral("100001");
        Comm::PriceDecimals = 2;
        Comm::QtyDecimals = 2;
        Comm::ShowCostPrice = true;
        // One transaction holds all the plan rows, committed before the windows are made and
        // activated.
        TTransaction tx;
        ExecSqlText(QStringLiteral("insert into jxc_dept (de_sn,de_name) values ('100009','一车间')"));
        for (int i = 0; i < kPlans; ++i)
            WritePlan(i, kProducts, PlanDate(i));
        WritePlan(kPlans, kBigPlan, PlanDate(kPlans - 1));
        tx.Commit();
        planWindow = &FormInstance(F_Plan);
        queryWindow = &FormInstance(F_PlanCx);
        for (QDialog* w : {static_cast<QDialog*>(planWindow), static_cast<QDialog*>(queryWindow)}) {
            w->resize(1024, 768);
            ActivateForm(*w);
        }
    }

    TYesPrompt prompt;
    TF_Plan* planWindow = nullptr;
    TF_PlanCx* queryWindow = nullptr;
};

// Built on first use, after main has made the QApplication that the windows need; a static at
// namespace scope would be constructed too early.
TPlanBench& Bench()
{
    static TPlanBench bench;
    return bench;
}

void BM_PendingPlanList(benchmark::State& state)
{
    TPlanPendingTab& tab = *Bench().planWindow->pendingTab;
    for (auto _ : state) {
        tab.Search();
        tab.grab();
    }
    state.counters["rows"] = double(TPlanPendingTab::List().RecordCount());
}
BENCHMARK(BM_PendingPlanList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlanLinesOfAMonth(benchmark::State& state)
{
    TQueryViewTab& tab = *Bench().queryWindow->products;
    // Set outside the loop to stay off the clock. The fixture dates plans 4895 to 5061 in June
    // 2023: 167 plans with 835 product lines.
    tab.dates->SetRange({QDate(2023, 6, 1), QDate(2023, 6, 30)});
    for (auto _ : state) {
        tab.SetView(1);
        tab.grab();
    }
    state.counters["rows"] = double(tab.Result().RecordCount());
}
BENCHMARK(BM_PlanLinesOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MaterialSummaryAllTime(benchmark::State& state)
{
    TQueryViewTab& tab = *Bench().queryWindow->materials;
    tab.dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
    for (auto _ : state) {
        tab.SetView(0);
        tab.grab();
    }
    state.counters["rows"] = double(tab.Result().RecordCount());
}
BENCHMARK(BM_MaterialSummaryAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Import200ProductPlan(benchmark::State& state)
{
    // Called only for its side effect: the plan must exist before timing starts.
    Bench();
    for (auto _ : state) {
        const QString number = ImportPlanIntoAssembly(PlanNo(kPlans), TRealisticBooks::Today()).number;
        // Each pass discards the document it made, off the clock, so the next import starts
        // without it.
        state.PauseTiming();
        DiscardOwnBilled(AssemblyBilledKind(), number);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import200ProductPlan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows are widgets and must be gone before app is destroyed at the end of main; the
    // fixture's window pointers must not be used after this.
    DestroyForms();
    return 0;
}
