#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/GoodsCodeChange.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/Transaction.h"
#include "kit/Application.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/TF_Spxxgl.h"
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The goods catalogue of a firm with 50,000 goods in a class tree five levels
// deep, over books with a stock ledger of 1,000,000 rows and 200,000 lines of
// purchases and of sales. Goals: the catalogue opens within 0.5 s, a keystroke
// of the live search within 50 ms, a class click within 0.2 s; a goods code
// change whose code stands in 20,000 ledger rows within 2 s, in one transaction.
namespace {

constexpr int kGoods = 50'000;
constexpr int kLedgerRows = 1'000'000;
constexpr int kHotRows = 20'000;
constexpr int kLines = 200'000;
const QString kHotGoods = QStringLiteral("10000001");

struct TBenchData {
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;
    QStringList leafClasses;

    TBenchData()
    {
        AppPaths::SetHome(home.path());
        dataModule = std::make_unique<TF_DataModule>();
        Comm::OperatorName = QStringLiteral("admin");
        Comm::OperatorRoleSn = QStringLiteral("100001");
        Comm::Param_cs_hcj = QStringLiteral("0");
        TTransaction tx;
        Classes();
        Goods();
        Books();
        tx.Commit();
        RegisterGoodsForms();
    }

    // Ten top-level classes, each with 3 subclasses, 2, 2 and 1 below: 340
    // classes, the deepest codes 16 characters long.
    void Classes()
    {
        int key = 10;
        std::function<void(int, const QString&, int)> add = [&](int parentKey, const QString& parentSn, int level) {
            static const int fanOut[] = {10, 3, 2, 2, 1};
            for (int i = 0; i < fanOut[level]; ++i) {
                const int k = ++key;
                const QString sn = level == 0 ? QString::number(1001 + i) : parentSn + QString::number(100 + i);
                ExecSqlText(QStringLiteral("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_sn,gc_jm) "
                                           "values (?,?,?,?,?,'')"),
                            {QString(QStringLiteral("类别") + sn), parentKey, k, k, sn});
                if (level == 4)
                    leafClasses << sn;
                else
                    add(k, sn, level + 1);
            }
        };
        add(1, QString(), 0);
    }

    void Goods()
    {
        TStatement goods(F_DataModule->ADOConn,
                         QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_kc,g_pjjj,g_sj,g_jy,gc_sn,gc_cid,"
                                        "dw_name,gg_name,color_name,g_sptm) values (?,?,?,?,5,9.5,0,?,0,'个',?,?,?)"));
        for (int g = 0; g < kGoods; ++g) {
            const QString sn = QString::number(10000001 + g);
            goods.Bind({sn, QString(QStringLiteral("商品") + QString::number(g) + (g % 10 ? QStringLiteral("螺丝") : QStringLiteral("扳手"))),
                        QString(QStringLiteral("SP") + QString::number(g)), g % 50, leafClasses[g % leafClasses.size()],
                        QString(QStringLiteral("规格") + QString::number(g % 30)), QString(QStringLiteral("红")),
                        QString(QStringLiteral("690") + sn)});
            goods.Step();
            goods.Reset();
        }
    }

    // The ledger: the hot goods in 20,000 rows, the rest spread over the others.
    void Books()
    {
        ExecSqlText(QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_dj,gl_sl,gl_zje) "
            "with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
            "select case when x % 3 = 2 then 'xs' else 'cj' end, 'CJ' || x, "
            "date('2021-01-01', '+' || (x % 1800) || ' days'), "
            "case when x <= %2 then '%3' else 10000002 + (x % %4) end, '100001', 5, 10, 50 from c")
                        .arg(kLedgerRows).arg(kHotRows).arg(kHotGoods).arg(kGoods - 1));
        for (const char* table : {"jxc_jhsp", "jxc_lsxssp"})
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,a_name) "
                                       "with recursive c(x) as (select 1 union all select x+1 from c where x<%2) "
                                       "select 'D' || x, 10000001 + (x % %3), 'admin' from c")
                            .arg(QLatin1String(table)).arg(kLines).arg(kGoods));
    }
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

void Draw(QWidget& w) { w.grab(); }

TF_Spxxgl& Catalogue()
{
    TF_Spxxgl& catalogue = FormInstance(F_Spxxgl);
    catalogue.resize(1024, 768);
    return catalogue;
}

void BM_CatalogueOpen50k(benchmark::State& state)
{
    Data();
    TF_Spxxgl& catalogue = Catalogue();
    for (auto _ : state) {
        ActivateForm(catalogue);
        Draw(catalogue);
        state.PauseTiming();
        catalogue.FormClose();
        state.ResumeTiming();
    }
    state.counters["goods"] = double(kGoods);
}
BENCHMARK(BM_CatalogueOpen50k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CatalogueLiveKeystroke50k(benchmark::State& state)
{
    Data();
    TF_Spxxgl& catalogue = Catalogue();
    ActivateForm(catalogue);
    // Typing "扳手12" and deleting it again, one keystroke per iteration.
    const QStringList texts{QStringLiteral("扳"), QStringLiteral("扳手"), QStringLiteral("扳手1"), QStringLiteral("扳手"),
                            QStringLiteral("扳"), QString(), QStringLiteral("S"), QStringLiteral("SP4"),
                            QStringLiteral("SP49"), QString()};
    int i = 0;
    for (auto _ : state) {
        catalogue.tkey->setText(texts[i++ % texts.size()]);
        Draw(catalogue);
    }
}
BENCHMARK(BM_CatalogueLiveKeystroke50k)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CatalogueClassClick50k(benchmark::State& state)
{
    Data();
    TF_Spxxgl& catalogue = Catalogue();
    ActivateForm(catalogue);
    QList<QTreeWidgetItem*> classes;
    for (QTreeWidgetItemIterator it(catalogue.tree); *it; ++it)
        classes << *it;
    int i = 0;
    for (auto _ : state) {
        // A top-level class, a middle one, a leaf, the root in turn.
        catalogue.tree->setCurrentItem(classes[(i++ * 37) % classes.size()]);
        catalogue.tree->onClassClicked();
        Draw(catalogue);
    }
}
BENCHMARK(BM_CatalogueClassClick50k)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GoodsCodeChange1MLedger(benchmark::State& state)
{
    Data();
    bool back = false;
    for (auto _ : state) {
        if (back)
            ChangeGoodsCode(QStringLiteral("A-10000001"), kHotGoods);
        else
            ChangeGoodsCode(kHotGoods, QStringLiteral("A-10000001"));
        back = !back;
    }
    state.counters["ledgerRowsOfTheCode"] = double(kHotRows);
}
BENCHMARK(BM_GoodsCodeChange1MLedger)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
