/*
 * Times the customer and supplier money windows and their postings on one set of books shared by
 * the whole process. Each benchmark reaches those books through Books(), directly or by way of
 * Overview(), and the first call tops the tables up. The benchmarks that list rows drive the real
 * forms: they set the dates, search, and grab the grid, so that painting is measured together with
 * the query. Because the books are shared, what one benchmark leaves behind is there for the next,
 * so the order of registration matters.
 */
#include "BenchMain.h"
#include "RealisticBooks.h"
#include "YesPrompt.h"
#include "accounts/TF_Yskgl.h"
#include "accounts/TF_Ysksk.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/tools/PeriodClose.h"
#include <QRadioButton>
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/PartyDocuments.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include <QPushButton>
#include <benchmark/benchmark.h>

// The receivables and payables windows and postings on the shared realistic
// books, topped up to 200,000 customer entries over 2,000 customers (its 1,000
// and as many more) and 200,000 documents over its 2,000 parties; its busy
// supplier holds 100,000 further entries.
namespace {

constexpr int kDocuments = 200'000;
constexpr int kEntries = 200'000;
constexpr int kCustomers = 2000;

// Runs from 100001 to 101000 and starts over. The same number can mean a customer or a supplier,
// depending on the type stored beside it.
QString Party(int i) { return QString::number(100001 + i % 1000); }
QString Customer(int i) { return QString::number(100001 + i % kCustomers); }

void MoreCustomers()
{
    TStatement customer(F_DataModule->ADOConn,
                        QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_forbid,kt_sn) "
                                       "values (?,?,?,0,0,'1000')"));
    // Starts where the generator stopped, so no number is taken twice: after its 1,000 customers
    // these are 101001 to 102000.
    for (int i = TRealisticBooks::kCustomers; i < kCustomers; ++i) {
        customer.Bind({Customer(i), QString(QStringLiteral("客户") + Customer(i)), Customer(i)});
        customer.Step();
        customer.Reset();
    }
}

void TopUp()
{
    static bool done = false;
    if (done)
        return;
    // Each benchmark calls Books(), and a second pass would insert the same customers and
    // documents again.
    done = true;
    TTransaction tx;
    MoreCustomers();
    // Only the shortfall is inserted: with 150,000 customer entries present, i runs from 150,000
    // to 199,999, and with 200,000 or more nothing is added.
    const int entries = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk where k_type='kh'")).toInt();
    TStatement entry(F_DataModule->ADOConn,
                     QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,gl_djh,k_djlx,k_djtxt,k_fkfs,k_yfje,"
                                    "k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_note,u_sn,a_name) "
                                    "values ('kh',?,?,?,'YS','增加应收款','应收款',10,0,0,0,0,1,'','100001','admin')"));
    for (int i = entries; i < kEntries; ++i) {
        // The days run from 2021-01-01 to 2025-02-08 and start over. Against the cycle of 2,000
        // customers this gives one customer just three dates: customer 0 gets days 0, 500 and
        // 1000, then 0 again, so many of its entries share a day.
        entry.Bind({Customer(i), QDate(2021, 1, 1).addDays(i % 1500).toString(QStringLiteral("yyyy-MM-dd")),
                    QStringLiteral("YS%1").arg(i)});
        entry.Step();
        entry.Reset();
    }
    // The entries above go in with 0 in k_ljje, so the balances are worked out afterwards in one
    // pass, from a date before the first of them.
    RecalcPartyBalances(QStringLiteral("kh"), {}, QStringLiteral("2000-01-01"));
    TStatement doc(F_DataModule->ADOConn,
                   QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,k_yfje,k_sfje,"
                                  "k_mlje,k_yhje,k_qcje,k_ljje,k_type,k_djlx,k_djtxt,k_note,k_flag,k_check,k_checker,"
                                  "k_chkrq) values (?,?,?,'admin','100001','',0,50,0,0,0,0,?,?,?,'',-1,1,'admin',?)"));
    for (int i = 0; i < kDocuments; ++i) {
        // Even i makes a collection, odd i a payment, and i / 2 gives both of a pair the same
        // party number: 0 and 1 become SKX0 and FKX1, both of 100001. The rows are written as
        // already checked, without going through PostPartyDoc().
        const bool supplier = i % 2;
        const QString date = QDate(2021, 1, 1).addDays(i % 1500).toString(QStringLiteral("yyyy-MM-dd"));
        doc.Bind({QStringLiteral("%1%2").arg(supplier ? QStringLiteral("FKX") : QStringLiteral("SKX")).arg(i), date,
                  Party(i / 2), supplier ? QStringLiteral("ghs") : QStringLiteral("kh"),
                  supplier ? QStringLiteral("FK") : QStringLiteral("SK"),
                  supplier ? QStringLiteral("付款") : QStringLiteral("收款"), date});
        doc.Step();
        doc.Reset();
    }
    tx.Commit();
}

// The generator has to run before TopUp(), which counts and extends its rows. The operator and the
// decimals are set again on every call, so a benchmark does not depend on what an earlier one left
// in Comm.
TRealisticBooks& Books()
{
    TRealisticBooks& books = RealisticBooks();
    Comm::OperatorName = QStringLiteral("admin");
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::PriceDecimals = Comm::QtyDecimals = 2;
    TopUp();
    return books;
}

void BM_CollectionListAllTime(benchmark::State& state)
{
    Books();
    TF_Ysksk& w = FormInstance(F_Ysksk);
    w.resize(1024, 768);
    w.show();
    ActivateForm(w);
    w.dates->ApplyPreset(TDatePreset::AllTime);
    for (auto _ : state) {
        w.Search();
        // Renders the grid at once, without waiting for the event loop, so the painting falls
        // inside the timed loop.
        w.grid->grab();
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_CollectionListAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// A payment with a write-off dated before every entry of the busy supplier:
// all 100,000 later balances move.
void BM_ApprovePaymentBeforeBusySupplier(benchmark::State& state)
{
    Books();
    TPartyDocDraft d{QStringLiteral("FK"), {}, TRealisticBooks::kBeforeHistory, TRealisticBooks::kBusySupplier,
                     QStringLiteral("100001"), 100, 2, {}};
    // Saved once, outside the timing. The draft is built without a number, so d.number can be used
    // only after this call.
    SavePartyDoc(d);
    for (auto _ : state) {
        if (!PostPartyDoc(d.number).isEmpty())
            state.SkipWithError("not posted");
        state.PauseTiming();
        // Takes the posting back untimed, so that every pass posts the same document onto the same
        // balances.
        UnpostPartyDoc(d.number);
        state.ResumeTiming();
    }
    DeletePartyDoc(d.number);
    TRealisticBooks::ExpectSoundBooks(state);
}
BENCHMARK(BM_ApprovePaymentBeforeBusySupplier)->Unit(benchmark::kMillisecond)->Iterations(5);

// 审核全部 over 2,000 pending collections of 1,000 customers.
void BM_ApproveAllCollections(benchmark::State& state)
{
    Books();
    TYesPrompt yes;
    SetPrompt(&yes);
    TF_Ysksk& w = FormInstance(F_Ysksk);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 2000; ++i) {
            // Party(i) goes round twice in 2,000 documents, so each customer gets two. Their date
            // lies after every topped-up row, which lets the one-day range below pick them out.
            TPartyDocDraft d{QStringLiteral("SK"), {}, QStringLiteral("2030-01-01"), Party(i), QStringLiteral("100001"),
                             5, 1, {}};
            SavePartyDoc(d);
        }
        ActivateForm(w);
        w.dates->SetRange({QDate(2030, 1, 1), QDate(2030, 1, 1)});
        w.Search();
        state.ResumeTiming();
        w.btn_Check->click();
        state.PauseTiming();
        // Counts what the click really approved; a full run shows 2000.
        state.counters["approved"] = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk_dj where k_rq='2030-01-01' "
                                                                "and k_check=1"))
                                         .toDouble();
        state.ResumeTiming();
    }
    // The prompt lives on this function's stack, so it must be unhooked before the function
    // returns.
    SetPrompt(nullptr);
}
// One pass only: the approved documents stay in the books on that same day, and a second pass
// would list them among its own.
BENCHMARK(BM_ApproveAllCollections)->Unit(benchmark::kMillisecond)->Iterations(1);

TF_Yskgl& Overview(const QDate& from, const QDate& to, bool summary)
{
    Books();
    TF_Yskgl& w = FormInstance(F_Yskgl);
    // The form instance is shared by both overview benchmarks, so it is sized, shown and activated
    // only the first time. The view and the dates are set on every call, as they differ between
    // the two.
    if (!w.isVisible()) {
        w.resize(1024, 768);
        w.show();
        ActivateForm(w);
    }
    (summary ? w.rHzb : w.rMxb)->setChecked(true);
    w.dates->SetRange({from, to});
    return w;
}

void BM_OverviewDetailOneMonth(benchmark::State& state)
{
    TF_Yskgl& w = Overview(QDate(2023, 3, 1), QDate(2023, 3, 31), false);
    for (auto _ : state) {
        w.Search();
        w.grid->grab();
    }
    state.counters["rows"] = w.Query().RecordCount();
}
BENCHMARK(BM_OverviewDetailOneMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OverviewSummaryAllTime(benchmark::State& state)
{
    TF_Yskgl& w = Overview(QDate(2000, 1, 1), QDate(9999, 12, 31), true);
    for (auto _ : state) {
        w.Search();
        w.cxGrid2->grab();
    }
    // The summary has a grid and a query of its own, so both the picture and the row count come
    // from cxGrid2, not from w.grid and w.Query() as in the detail view.
    state.counters["rows"] = w.cxGrid2->Query().RecordCount();
}
BENCHMARK(BM_OverviewSummaryAllTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// TopUp() has already made this same call, so even the first timed pass starts from balances that
// were worked out before.
void BM_RecalcEveryCustomerFrom2000(benchmark::State& state)
{
    Books();
    for (auto _ : state)
        RecalcPartyBalances(QStringLiteral("kh"), {}, QStringLiteral("2000-01-01"));
    state.counters["entries"] = GetSqlValue(QStringLiteral("select count(*) from jxc_ysyfk where k_type='kh'")).toDouble();
}
BENCHMARK(BM_RecalcEveryCustomerFrom2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs last: it deletes half of the history.
void BM_ClosePeriodHalfTheBooks(benchmark::State& state)
{
    Books();
    int steps = 0;
    // The callback only counts how often the close reports progress.
    for (auto _ : state)
        ClosePeriod(QStringLiteral("2023-06-30"), QStringLiteral("2026-01-01"), [&steps](int, int) { ++steps; });
    state.counters["steps"] = steps;
    state.counters["ledger_left"] = GetSqlValue(QStringLiteral("select count(*) from jxc_goodslist")).toDouble();
    TRealisticBooks::ExpectSoundBooks(state);
}
// Benchmarks run in the order they are registered, so a new one that needs the full history
// belongs above this one. A second pass would find the period already closed.
BENCHMARK(BM_ClosePeriodHalfTheBooks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
