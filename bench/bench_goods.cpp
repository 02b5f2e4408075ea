#include "BenchMain.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "masterdata/GoodsClassTree.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/TF_Spxxgl.h"
#include "RealisticBooks.h"
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>
#include <functional>

// The goods catalogue of a firm with 50,000 goods in a class tree five levels
// deep, on the shared generator's books (a stock ledger of 1,000,000 rows).
// Goals: the catalogue opens within 0.5 s, a keystroke of the live search
// within 50 ms, a class click within 0.2 s; a goods code change whose code
// stands in 20,000 ledger rows within 2 s, in one transaction.
namespace {

constexpr int kMoreGoods = 45'000; // beside the generator's 5,000

struct TBenchData {
    QStringList leafClasses;
    QString hotGoods = TRealisticBooks::GoodsSn(0);

    TBenchData()
    {
        RealisticBooks();
        Comm::OperatorName = QStringLiteral("admin");
        Comm::OperatorRoleSn = QStringLiteral("100001");
        Comm::Param_cs_hcj = QStringLiteral("0");
        TTransaction tx;
        Classes();
        Goods();
        HotCode();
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

    // The generator's goods spread over the leaf classes, and more goods beside them.
    void Goods()
    {
        TStatement place(F_DataModule->ADOConn, QStringLiteral("update jxc_goods set gc_sn=? where g_sn=?"));
        for (int g = 0; g < TRealisticBooks::kGoods; ++g) {
            place.Bind({leafClasses[g % leafClasses.size()], TRealisticBooks::GoodsSn(g)});
            place.Step();
            place.Reset();
        }
        TStatement goods(F_DataModule->ADOConn,
                         QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_kc,g_pjjj,g_sj,g_jy,gc_sn,gc_cid,"
                                        "dw_name,gg_name,color_name,g_sptm) values (?,?,?,?,5,9.5,0,?,0,'个',?,?,?)"));
        for (int g = 0; g < kMoreGoods; ++g) {
            const QString sn = QString::number(20000001 + g);
            goods.Bind({sn, QString(QStringLiteral("商品") + QString::number(g) + (g % 10 ? QStringLiteral("螺丝") : QStringLiteral("扳手"))),
                        QString(QStringLiteral("SP") + QString::number(g)), g % 50, leafClasses[g % leafClasses.size()],
                        QString(QStringLiteral("规格") + QString::number(g % 30)), QString(QStringLiteral("红")),
                        QString(QStringLiteral("690") + sn)});
            goods.Step();
            goods.Reset();
        }
    }

    // The generator's first four hot goods hold 5,000 rows each: one code for all of them.
    void HotCode()
    {
        ExecSqlText(QStringLiteral("update jxc_goodslist set g_sn=? where g_sn in (?,?,?)"),
                    {hotGoods, TRealisticBooks::GoodsSn(1), TRealisticBooks::GoodsSn(2), TRealisticBooks::GoodsSn(3)});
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
    state.counters["goods"] = double(TRealisticBooks::kGoods + kMoreGoods);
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
    const QString hot = Data().hotGoods;
    const QString other = QStringLiteral("A-") + hot;
    state.counters["ledgerRowsOfTheCode"] = GetSqlValue(QStringLiteral("select count(*) from jxc_goodslist where g_sn=?"),
                                                        {hot}).toDouble();
    bool back = false;
    for (auto _ : state) {
        if (back)
            ChangeGoodsCode(other, hot);
        else
            ChangeGoodsCode(hot, other);
        back = !back;
    }
}
BENCHMARK(BM_GoodsCodeChange1MLedger)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
