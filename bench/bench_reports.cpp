#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Application.h"
#include "kit/DataGrid.h"
#include "kit/DateRangeBar.h"
#include "kit/WindowRegistry.h"
#include "reports/TF_Fhdzd.h"
#include "reports/TF_Jxcmx.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The query windows over a stock ledger of a million rows: 5,000 goods in five
// warehouses over five years (about 200,000 rows a year) of receipts, sales,
// returns, transfers, issues, production and losses. Each search runs the
// window's own statement, reads the result and draws the grid.
namespace {

constexpr int kRows = 1'000'000;
constexpr int kGoods = 5000;

struct TBooks {
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;

    TBooks()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        Comm::OperatorName = Comm::OperatorSn = QStringLiteral("100001");
        Comm::OperatorRoleSn = QStringLiteral("100001");
        Comm::ShowCostPrice = Comm::ShowSalePrice = true;
        Comm::PriceDecimals = Comm::QtyDecimals = 2;
        ExecSqlText(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','仓库1'),('100003','仓库2'),"
                                   "('100004','仓库3'),('100005','仓库4')"));
        const QString rows = QString::number(kRows);
        const QString goods = QString::number(kGoods);
        ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,gc_sn,g_jy) "
                                   "with recursive c(x) as (select 0 union all select x+1 from c where x<") + goods +
                    QStringLiteral("-1) select printf('G%05d',x),'商品'||x,'SP'||x,'个','','','1000',0 from c"));
        // Kinds in turn; the quantity sign as the postings store it.
        ExecSqlText(QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,ck_sn,ck_name,ghs_sn,ghs_name,"
            "gl_dj,gl_sl,gl_zje,gl_cbj,gl_zcb,gl_kc,gl_pjjj,gl_kczje,gl_sqsl,gl_sqje,a_name) "
            "with recursive c(x) as (select 1 union all select x+1 from c where x<") + rows + QStringLiteral("), "
            "k(x,f,s) as (select x,substr('cjxsxscjctxtdblyscbs',1+2*(x%10),2),"
            "case when x%10 in (4,5,6,9) then -1 else 1 end from c) "
            "select f,upper(f)||x,date('2021-01-01','+'||(x*1825/") + rows + QStringLiteral(")||' days'),"
            "printf('G%05d',x%") + goods + QStringLiteral("),'商品'||(x%") + goods + QStringLiteral("),"
            "'SP','个',100001+x%5,'仓库','100001','往来单位',5+x%7,s*(1+x%9),s*(1+x%9)*(5+x%7),5,5*(1+x%9),"
            "x%50,5,250,x%50,250,'admin' from k"));
    }
};

TBooks& Books()
{
    static TBooks books;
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
    TF_Jxcmx& w = LedgerDetail(QDate(2023, 3, 1), QDate(2023, 3, 31), QStringLiteral("G00042"));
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

// The delivery statement of a year (sales, issues and their returns), filtered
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
