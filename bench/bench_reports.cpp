#include "BenchMemory.h"
#include "RealisticBooks.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Application.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryWindow.h"
#include "reports/TF_Cktj.h"
#include "reports/TF_Cktktj.h"
#include "reports/TF_Fhdzd.h"
#include "reports/TF_Jxcmx.h"
#include "reports/TF_Rkthtj.h"
#include "reports/TF_Rktj.h"
#include "reports/TF_Shdzd.h"
#include <QCheckBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

// The query windows on the shared realistic books: a stock ledger of a million
// rows over five years (about 200,000 a year). Each search runs the window's
// own statement, reads the result and draws the grid.
namespace {

TRealisticBooks& Books()
{
    TRealisticBooks& books = RealisticBooks();
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::ShowCostPrice = Comm::ShowSalePrice = true;
    Comm::PriceDecimals = Comm::QtyDecimals = 2;
    return books;
}

void Draw(TDataGrid& grid) { grid.grab(); }

// The ledger detail after its activation, with a range, a keyword and the exact switch.
TF_Jxcmx& LedgerDetail(const QDate& from, const QDate& to, const QString& keyword)
{
    Books();
    TF_Jxcmx& w = FormInstance(F_Jxcmx);
    if (!w.isVisible()) {
        w.resize(1000, 700);
        w.show();
        ActivateForm(w);
    }
    w.dates->SetRange({from, to});
    w.tKey->setText(keyword);
    w.chkJq->setChecked(!keyword.isEmpty());
    return w;
}

void BM_LedgerDetailOneGoodsOneMonth(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2023, 3, 1), QDate(2023, 3, 31), TRealisticBooks::GoodsSn(4242));
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailOneGoodsOneMonth)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LedgerDetailAllGoodsOneYear(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2023, 1, 1), QDate(2023, 12, 31), QString());
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailAllGoodsOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The delivery statement of a year (sales and sales returns), filtered
// by kind and back: the footer's count and sums follow each change.
void BM_FooterSumsWithTheKindFilter(benchmark::State& state)
{
    Books();
    TF_Fhdzd& w = FormInstance(F_Fhdzd);
    w.resize(1000, 700);
    w.show();
    ActivateForm(w);
    w.dates->SetRange({QDate(2023, 1, 1), QDate(2023, 12, 31)});
    w.Search();
    bool sales = false;
    for (auto _ : state) {
        w.SetKindFilter((sales = !sales) ? QStringLiteral("xs") : QString());
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_FooterSumsWithTheKindFilter)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ledger detail of one goods, and of all goods, over 所有时间.
void BM_LedgerDetailOneGoodsAllTime(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2000, 1, 1), QDate(9999, 12, 31), TRealisticBooks::GoodsSn(4242));
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_LedgerDetailOneGoodsAllTime)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LedgerDetailAllGoodsAllTime(benchmark::State& state)
{
    TF_Jxcmx& w = LedgerDetail(QDate(2000, 1, 1), QDate(9999, 12, 31), QString());
    double before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Query().Close();
        before = ResidentMb();
        state.ResumeTiming();
        w.Search();
        Draw(*w.grid);
    }
    state.counters["rows"] = w.Query().RecordCount();
    state.counters["result_MB"] = ResidentMb() - before;
    state.counters["peak_MB"] = PeakResidentMb();
}
BENCHMARK(BM_LedgerDetailAllGoodsAllTime)->Unit(benchmark::kMillisecond)->Iterations(2);

// Each ledger list opened on a month after the history: nothing to list, so
// the time is what finding nothing costs (index 0..5: 入库, 退货, 出库, 退库
// 统计表, 收货 and 发货对帐单).
TQueryWindow& LedgerList(int which)
{
    switch (which) {
    case 0:
        return FormInstance(F_Rktj);
    case 1:
        return FormInstance(F_Rkthtj);
    case 2:
        return FormInstance(F_Cktj);
    case 3:
        return FormInstance(F_Cktktj);
    case 4:
        return FormInstance(F_Shdzd);
    default:
        return FormInstance(F_Fhdzd);
    }
}

void BM_LedgerListOnAnEmptyMonth(benchmark::State& state)
{
    Books();
    TQueryWindow& w = LedgerList(int(state.range(0)));
    w.resize(1000, 700);
    w.show();
    ActivateForm(w);
    w.dates->SetRange({QDate(2030, 1, 1), QDate(2030, 1, 31)});
    for (auto _ : state) {
        w.Search();
        Draw(*w.grid);
    }
    state.SetLabel(w.windowTitle().toStdString());
    state.counters["rows"] = w.Query().RecordCount();
    w.hide();
}
BENCHMARK(BM_LedgerListOnAnEmptyMonth)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
