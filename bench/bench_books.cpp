#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/PartyLedger.h"
#include "datalayer/Postings.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include "datalayer/Transaction.h"
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The books at the size of a busy firm after years of work: a stock ledger of
// 1,000,000 rows over 5,000 goods in 5 warehouses, and a supplier with 100,000
// entries. Twenty goods carry 5,000 rows each in the main warehouse, so a
// receipt of those twenty dated before everything re-walks 100,000 rows.

namespace {

constexpr int kGoods = 5000;
constexpr int kWarehouses = 5;
constexpr int kLedgerRows = 1000000;
constexpr int kHotGoods = 20;
constexpr int kHotRows = 5000;
constexpr int kPartyRows = 100000;

QString GoodsSn(int i) { return QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0')); }
QString WarehouseSn(int i) { return QString::number(100001 + i); }
// Dates of the generated history: 2021-01-01 onwards, one per step.
QString HistoryDate(int step) { return QDate(2021, 1, 1).addDays(step % 1800).toString(QStringLiteral("yyyy-MM-dd")); }

class TBooksBench {
public:
    TBooksBench()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        Comm::OperatorName = QStringLiteral("admin");
        Comm::OperatorRoleSn = QStringLiteral("100001");
        Comm::PriceDecimals = 2;
        Comm::QtyDecimals = 2;
        Comm::Param_cs_jews = QStringLiteral("2");
        TTransaction tx;
        MasterData();
        Ledger();
        PartyEntries();
        tx.Commit();
        ReplayStockLedger(); // fills the running figures once
    }

    // A pending 20-line receipt of the twenty hot goods into the main warehouse,
    // from a supplier of its own (the busy supplier's walk is measured apart).
    QString WriteReceipt(const QString& date)
    {
        const QString no = QStringLiteral("CJ") + QString::number(++serial);
        ExecSqlText(QStringLiteral("insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,"
                                   "j_status,j_jsfs) values (?,'100002','100001',?,2000,0,'100001','','admin',0,1)"),
                    {no, date});
        for (int g = 0; g < kHotGoods; ++g)
            ExecSqlText(QStringLiteral("insert into jxc_jhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_zje,a_name,t_ph) "
                                       "values (?,?,10,10,100,'admin','')"),
                        {no, GoodsSn(g)});
        return no;
    }

private:
    void MasterData()
    {
        ExecSqlText(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_lwje) values ('100002','五金供货商',0)"));
        for (int w = 1; w < kWarehouses; ++w)
            ExecSqlText(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                        {WarehouseSn(w), QString(QStringLiteral("仓库") + QString::number(w))});
        TStatement goods(F_DataModule->ADOConn,
                         QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_kc,g_pjjj,g_cgpl,g_xspl) "
                                        "values (?,?,?,0,0,0,0)"));
        TStatement stock(F_DataModule->ADOConn,
                         QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,0,0,0)"));
        for (int g = 0; g < kGoods; ++g) {
            goods.Bind({GoodsSn(g), QString(QStringLiteral("商品") + QString::number(g)), GoodsSn(g)});
            goods.Step();
            goods.Reset();
            for (int w = 0; w < kWarehouses; ++w) {
                stock.Bind({GoodsSn(g), WarehouseSn(w)});
                stock.Step();
                stock.Reset();
            }
        }
    }

    // Receipts and sales alternating, the hot goods first, then the rest
    // spread over every goods and warehouse.
    void Ledger()
    {
        TStatement row(F_DataModule->ADOConn,
                       QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_dj,gl_sl,gl_zje) "
                                      "values (?,'H',?,?,?,?,?,?)"));
        auto add = [&](int step, const QString& goodsSn, const QString& warehouseSn) {
            const bool receipt = step % 3 != 2;
            const double price = 5 + step % 7;
            row.Bind({receipt ? QStringLiteral("cj") : QStringLiteral("xs"), HistoryDate(step), goodsSn, warehouseSn,
                      price, 10.0, 10 * price});
            row.Step();
            row.Reset();
        };
        for (int g = 0; g < kHotGoods; ++g)
            for (int i = 0; i < kHotRows; ++i)
                add(i, GoodsSn(g), WarehouseSn(0));
        const int pairs = (kGoods - kHotGoods) * kWarehouses;
        for (int i = 0; i < kLedgerRows - kHotGoods * kHotRows; ++i) {
            const int pair = i % pairs;
            add(i / pairs, GoodsSn(kHotGoods + pair / kWarehouses), WarehouseSn(pair % kWarehouses));
        }
        ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=(select coalesce(sum(case when l.gl_flag='xs' then -l.gl_sl "
                                   "else l.gl_sl end),0) from jxc_goodslist l where l.g_sn=jxc_kcsp.g_sn and "
                                   "l.ck_sn=jxc_kcsp.ck_sn)"));
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=(select sum(kc_sl) from jxc_kcsp k where k.g_sn=jxc_goods.g_sn)"));
    }

    void PartyEntries()
    {
        TStatement entry(F_DataModule->ADOConn,
                         QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje,gl_djh) "
                                        "values ('ghs','100001',?,0,?,?,0,'P')"));
        for (int i = 0; i < kPartyRows; ++i) {
            entry.Bind({HistoryDate(i), i % 2 ? 0.0 : 120.5, i % 2 ? 100.25 : 0.0});
            entry.Step();
            entry.Reset();
        }
    }

    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;
    int serial = 100000;
};

TBooksBench& Books()
{
    static TBooksBench books;
    return books;
}

void BM_PostReceiptToday(benchmark::State& state)
{
    TBooksBench& books = Books();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = books.WriteReceipt(today);
        state.ResumeTiming();
        ApprovePurchaseReceipt(no);
    }
}
BENCHMARK(BM_PostReceiptToday)->Unit(benchmark::kMillisecond)->Iterations(20);

// Dated before the whole history: every line re-walks its goods' 5,000 rows.
void BM_PostReceiptBackDated(benchmark::State& state)
{
    TBooksBench& books = Books();
    for (auto _ : state) {
        state.PauseTiming();
        const QString no = books.WriteReceipt(QStringLiteral("2020-12-31"));
        state.ResumeTiming();
        ApprovePurchaseReceipt(no);
    }
    state.counters["rows"] = double(kHotGoods * kHotRows);
}
BENCHMARK(BM_PostReceiptBackDated)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplayWholeLedger(benchmark::State& state)
{
    Books();
    qint64 rows = 0;
    for (auto _ : state)
        rows += ReplayStockLedger();
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayWholeLedger)->Unit(benchmark::kMillisecond)->Iterations(3);

// A back-dated change moves every balance after it: each walk rewrites all 100,000.
void BM_RecalcPartyBalance(benchmark::State& state)
{
    Books();
    double shift = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ExecSqlText(QStringLiteral("update jxc_ysyfk set k_yfje=k_yfje+? where id=(select min(id) from jxc_ysyfk)"),
                    {shift});
        shift = -shift;
        state.ResumeTiming();
        RecalcPartyBalance(QStringLiteral("100001"), QStringLiteral("ghs"), QStringLiteral("2021-01-01"));
    }
    state.counters["rows"] = double(kPartyRows);
}
BENCHMARK(BM_RecalcPartyBalance)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
