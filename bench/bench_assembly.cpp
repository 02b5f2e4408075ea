/*
 * Times product assembly from the posting up to its windows, on books that are grown once and then
 * shared. The first call of Bench() builds a TAssemblyBench, which adds the goods, bills and
 * approved assemblies in one transaction and then opens the assembly window. The approval
 * benchmark writes a new pending document for each pass through the same basket and draft steps in
 * order, and times only the posting. The window benchmarks repeat one user action and grab the
 * result, so that drawing counts too.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/BilledDocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "production/ProductionForms.h"
#include "production/TF_Cpjg.h"
#include "production/TF_Cpjg_Add.h"
#include "production/TF_Cpjg_Sele.h"
#include "production/TF_Cpjgcx.h"
#include "querywindow/QueryViewTab.h"
#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <functional>

// Product assembly on the shared generator's books (a stock ledger of
// 1,000,000 rows, 5 warehouses), grown to 50,000 goods, of which 5,000 are
// products with a 10-row bill of the generator's goods from the main
// warehouse, and 20,000 approved assemblies of one product each.

namespace {

constexpr int kGoods = 50000;
constexpr int kProducts = 5000;
constexpr int kBillRows = 10;
constexpr int kAssemblies = 20000;
constexpr int kProductsPerApproval = 50;

QString GoodsSn(int i) { return TRealisticBooks::GoodsSn(i); }
// Products take the numbers right after the generator's own goods, so a product is never one of
// the goods used as material.
QString ProductSn(int p) { return GoodsSn(TRealisticBooks::kGoods + p); }

class TAssemblyBench {
public:
    // The steps depend on their order: the goods must be there before the bills and assemblies
    // that name them, and the forms must be registered before FormInstance() is asked for one.
    TAssemblyBench()
    {
        RealisticBooks();
        SetPrompt(&prompt);
        UseBenchOperator();
        TTransaction tx;
        // Begins at the generator's count, so its goods are kept and only the missing ones up to
        // 50,000 are added.
        InsertRows(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn,g_jy,"
                                  "dw_name,gg_name,g_tsjf) values (?,?,?,5,9,0,0,0,0,'1000',0,'个','',1)"),
                   TRealisticBooks::kGoods, kGoods, [](int g) {
                       return QVariantList{GoodsSn(g), QString(QStringLiteral("商品") + QString::number(g)), GoodsSn(g)};
                   });
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
        InsertRows(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn) values (?,?,?,'',?)"), 0,
                   kProducts * kBillRows, [](int i) {
                       // Ten rows in a run belong to one product, and the step of 7 gives them ten
                       // different materials. Product 17 has rows 170 to 179, with materials 1190,
                       // 1197 and so on, wrapped at the generator's count, in quantities 3, 1, 2,
                       // 3 and so on.
                       return QVariantList{ProductSn(i / kBillRows), GoodsSn((i * 7) % TRealisticBooks::kGoods),
                                           1 + i % 3, TRealisticBooks::kMainWarehouse};
                   });
        ExecSqlText(QStringLiteral("insert into jxc_dept (de_sn,de_name) values ('200001','一车间')"));
        // These assemblies are written straight into their tables as approved, without
        // PostAssembly(), so they give the query window its rows but add nothing to the stock
        // ledger here.
        InsertRows(QStringLiteral("insert into jxc_scjgd (gl_djh,ck_sn,de_sn,u_sn,jg_scrq,jg_note,jg_status,jg_checker,jg_chkrq,"
                                  "a_name) values (?,?,'200001','100001',?,'',1,'admin',?,'admin')"),
                   0, kAssemblies, [](int i) {
                       return QVariantList{QString(QStringLiteral("JGH") + QString::number(i)), TRealisticBooks::kMainWarehouse,
                                           HistoryDate(i), HistoryDate(i)};
                   });
        InsertRows(QStringLiteral("insert into jxc_scjgdlb (gl_djh,g_sn,jg_sl,jg_cb,jg_zcb,jg_rgf,jg_zrgf,jg_bfsl,pl_flag,a_name) "
                                  "values (?,?,2,?,?,1,2,0,'1','admin')"),
                   0, kAssemblies, [](int i) {
                       // Each line is for 2 pieces, so the totals are twice the unit figures: i =
                       // 3 gives a cost of 13 and a total of 26. With 20,000 assemblies over 5,000
                       // products, each product appears in four of them.
                       const double cost = 10 + i % 5;
                       return QVariantList{QString(QStringLiteral("JGH") + QString::number(i)), ProductSn(i % kProducts), cost,
                                           2 * cost};
                   });
        tx.Commit();
        RegisterProductionForms();
        window = &FormInstance(F_Cpjg);
        window->resize(1024, 768);
        ActivateForm(*window);
    }

    // A pending assembly of 50 products (500 material lines).
    QString WriteAssembly()
    {
        // next carries on from call to call, so successive documents take different products: 0 to
        // 49, then 50 to 99. It wraps after 5,000 products, which is 100 documents.
        for (int p = 0; p < kProductsPerApproval; ++p)
            StageBilledProduct(AssemblyBilledKind(), ProductSn(next++ % kProducts),
                               {1, 1, QString(), TRealisticBooks::Today()});
        // The staged lines wait in the basket until this call moves them into a draft. The number
        // it returns, not the proposed one, is what the save must be given, and the number from
        // the save is in turn what the caller posts.
        const QString number =
            MoveBasketIntoDraft(AssemblyBilledKind(), ProposeBilledNumber(AssemblyBilledKind(), TRealisticBooks::Today()),
                                TRealisticBooks::Today());
        return SaveBilledDraft(AssemblyBilledKind(), number, TRealisticBooks::Today(),
                               {{QStringLiteral("ck_sn"), TRealisticBooks::kMainWarehouse},
                                {QStringLiteral("de_sn"), QStringLiteral("200001")},
                                {QStringLiteral("u_sn"), QStringLiteral("100001")}})
            .number;
    }

    // SetPrompt() is given the address of this member, so the object must stay in place while
    // questions can be asked; Bench() keeps it in a static.
    TYesPrompt prompt;
    TF_Cpjg* window = nullptr;
    int next = 0;
};

TAssemblyBench& Bench()
{
    // Built on first use rather than at program start, because its window needs the QApplication
    // that main() creates.
    static TAssemblyBench bench;
    return bench;
}

void BM_Approve50ProductsWith500Materials(benchmark::State& state)
{
    TAssemblyBench& b = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = b.WriteAssembly();
        state.ResumeTiming();
        // An empty answer means the assembly was approved; any text is a refusal.
        if (!PostAssembly(number).isEmpty())
            state.SkipWithError("not approved");
    }
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_Approve50ProductsWith500Materials)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickerListsProductsWithABill(benchmark::State& state)
{
    Bench();
    TF_Cpjg_Add& picker = FormInstance(F_Cpjg_Add);
    picker.resize(1024, 768);
    // The picker learns from this global which document it is opened for, so it is set before the
    // first activation.
    Comm::DocContext = QStringLiteral("cpjg");
    for (auto _ : state) {
        picker.FormActivate();
        picker.grab();
    }
    state.counters["rows"] = double(picker.Goods().RecordCount());
}
BENCHMARK(BM_PickerListsProductsWithABill)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LineDialogMaterialsPerKeystroke(benchmark::State& state)
{
    Bench();
    TF_Cpjg_Sele& line = FormInstance(F_Cpjg_Sele);
    line.resize(1024, 768);
    // The product and the mode reach the dialog through Comm, so both must be set before
    // ActivateForm().
    Comm::DialogValue = ProductSn(17);
    Comm::EditMode = QStringLiteral("cpjg_add");
    ActivateForm(line);
    int qty = 1;
    for (auto _ : state) {
        // The quantity goes up on every pass, from 2 to 21, so the field never receives the value
        // it already holds and each pass is a real change.
        line.tsl->SetValue(++qty);
        line.cxGridView->grab();
    }
    state.counters["rows"] = double(TF_Cpjg_Sele::Materials().RecordCount());
}
BENCHMARK(BM_LineDialogMaterialsPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProductSummaryOf20000Assemblies(benchmark::State& state)
{
    Bench();
    TF_Cpjgcx& query = FormInstance(F_Cpjgcx);
    query.resize(1024, 768);
    ActivateForm(query);
    for (auto _ : state) {
        query.products->dates->SetRange(PresetRange(TDatePreset::AllTime, QDate::currentDate()));
        query.products->SetView(0);
        // Grabs the whole window, not just the grid, so the time includes drawing everything
        // around it.
        query.grab();
    }
    state.counters["rows"] = double(query.products->Result().RecordCount());
}
BENCHMARK(BM_ProductSummaryOf20000Assemblies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this must come first; the
    // windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The forms are widgets and must go while app still exists, so they are destroyed here and not
    // left to the end of the process.
    DestroyForms();
    return 0;
}
