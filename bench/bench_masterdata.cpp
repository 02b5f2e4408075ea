/*
 * Times opening a customer list and searching in it, on a database in a temporary directory that
 * one SQL statement fills. The fixture is built on first use and shared by both benchmarks, which
 * reach the window through FormInstance and draw it inside the timed step.
 */
#include "BenchMain.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/MasterDataForms.h"
#include "masterdata/TF_Khgl.h"
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The customer list of a firm with 20,000 customers: opening the window (its
// query read and the grid filled and drawn) and a quick search typed into it.
// Goal: each within 0.3 s.
namespace {

constexpr int kCustomers = 20'000;

struct TBenchData {
    // Declared first so that the directory is removed only after the data module in it is
    // destroyed.
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;

    TBenchData()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        Comm::OperatorName = QStringLiteral("admin");
        // The recursion counts x from 2 to 20,001, which makes 20,000 rows. Only %1 is a place
        // marker for arg(); the modulo signs are followed by a space and stay as they are.
        ExecSqlText(QStringLiteral(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_note,kh_lwje,kh_default,kh_pl,"
            "kh_forbid,kt_sn,kt_name,z_name) "
            "with recursive c(x) as (select 2 union all select x+1 from c where x<%1) "
            "select 100000+x, '客户' || x || case when x % 10 = 0 then '商贸公司' else '超市' end, 'KH' || x, "
            "'联系人' || (x % 300), '0571-' || (80000000 + x), '杭州市西湖区文三路' || x || '号', '', "
            "(x % 1000) * 1.5, 0, 0, 0, '100' || (x % 6), '', '省会地区' from c")
                        .arg(kCustomers + 1));
        RegisterMasterDataForms();
    }
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

void Draw(QWidget& w) { w.grab(); }

void BM_CustomerListOpen20k(benchmark::State& state)
{
    Data();
    TF_Khgl& list = FormInstance(F_Khgl);
    list.resize(1024, 768);
    for (auto _ : state) {
        ActivateForm(list);
        Draw(list);
        state.PauseTiming();
        // Closing is off the clock, and lets the next ActivateForm open the list again.
        list.FormClose();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(kCustomers);
}
BENCHMARK(BM_CustomerListOpen20k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CustomerQuickSearch20k(benchmark::State& state)
{
    Data();
    TF_Khgl& list = FormInstance(F_Khgl);
    list.resize(1024, 768);
    ActivateForm(list);
    // The keys differ in reach: among the seeded rows 商贸 occurs in 2,000 names and KH19 begins
    // 1,111 codes (1 + 10 + 100 + 1,000). Eight iterations use each key twice; the 4 in the index
    // must match the array's length.
    const QString keys[] = {QStringLiteral("商贸"), QStringLiteral("文三路1"), QStringLiteral("KH19"), QString()};
    int i = 0;
    for (auto _ : state) {
        list.tkey->setText(keys[i++ % 4]);
        list.btnSearch2Click();
        Draw(list);
    }
}
BENCHMARK(BM_CustomerQuickSearch20k)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
