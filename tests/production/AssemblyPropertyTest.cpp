#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace {

// Random assemblies of three products whose bills take materials from three
// warehouses holding them at different averages, with scrap, its removal,
// withdrawals and receipts in between, all after every earlier movement of
// their goods: an assembly and its withdrawal move the firm's stock value by
// nothing, a scrap or its removal by the scrap's own value, each to the
// walk's rounding. Products only enter by assembly and leave by scrap, so
// none is ever below zero.
class AssemblyPropertyTest : public TAssemblyTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        TAssemblyTest::SetUp();
        AddWarehouse(W3, QStringLiteral("三号仓库"));
        AddGoods(QStringLiteral("C"), QStringLiteral("材料C"));
        for (const QString& product : {QStringLiteral("Q"), QStringLiteral("R")})
            AddGoods(product, QStringLiteral("产品") + product);
        for (const QString& product : kProducts)
            for (int i = Draw(1, 3); i > 0; --i)
                AddBillRow(product, Material(), Draw(1, 6) / 2.0, Warehouse());
        for (const QString& material : kMaterials)
            for (const QString& warehouse : {W1, W2, W3})
                Receive(material, warehouse);
        Comm::ModeFlag = QStringLiteral("kcpd"); // withdrawals without the confirmation
    }

    static inline const QString W3 = QStringLiteral("100003");
    static inline const QStringList kMaterials = {A, B, QStringLiteral("C")};
    static inline const QStringList kProducts = {P, QStringLiteral("Q"), QStringLiteral("R")};

    std::mt19937 rng{GetParam()};
    int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    QString Material() { return kMaterials[Draw(0, 2)]; }
    QString Warehouse() { return QStringList{W1, W2, W3}[Draw(0, 2)]; }

    QString Receive(const QString& material, const QString& warehouse)
    {
        return Receipt({Today(), warehouse, "", {{material, double(Draw(20, 80)), Draw(100, 900) / 100.0}}});
    }

    // What the walk's rounding to PriceDecimals may move when a document's
    // rows enter or leave: a cent per row, and per product row walked from its
    // product or scrap rows on, a half cent per unit it leaves in stock (its
    // new average is rounded before it values the stock) and a half cent more.
    double Tolerance(const QString& number)
    {
        return std::pow(10.0, -Comm::PriceDecimals)
            * (Num("select count(*) from jxc_goodslist where gl_djh=?", {number})
               + Num("select coalesce(sum(l.gl_kc+1),0) from jxc_goodslist l where l.gl_flag='jg' and exists(select 1 "
                     "from jxc_goodslist d where d.gl_djh=? and d.gl_flag in ('jg','bf') and d.g_sn=l.g_sn and "
                     "d.ck_sn=l.ck_sn and l.id>=d.id)",
                     {number}));
    }

    // The last step that re-averaged each goods (a receipt of a material, a
    // scrap of a product or its removal): an assembly is undone only while
    // nothing re-averaged its goods after it, as later assemblies do not.
    std::map<QString, int> touched;
    void Touch(const QString& number, int step)
    {
        TQuery& q = OpenSelect("select distinct g_sn from jxc_goodslist where gl_djh=?", {number});
        for (q.First(); !q.Eof(); q.Next())
            touched[q.Fields(0).AsString()] = step;
        q.Close();
    }
    bool UntouchedSince(const QString& number, int step)
    {
        TQuery& q = OpenSelect("select distinct g_sn from jxc_goodslist where gl_djh=?", {number});
        bool untouched = true;
        for (q.First(); !q.Eof(); q.Next())
            untouched = untouched && touched[q.Fields(0).AsString()] <= step;
        q.Close();
        return untouched;
    }
};

TEST_P(AssemblyPropertyTest, AnAssemblyMakesWhatItConsumesAndScrapTakesItsOwnValue)
{
    // A scrap row moves its pair's value once: both values rounded.
    const double kCents = 2 * std::pow(10.0, -Comm::PriceDecimals);
    std::map<QString, int> posted;                         // assemblies in force, by the step that posted them
    std::map<QString, std::pair<QString, int>> scrapped;   // a line scrapped once: its product and step
    int assemblies = 0, scraps = 0, removals = 0, withdrawals = 0;
    for (int step = 1; step <= 50; ++step) {
        SCOPED_TRACE(step);
        const double before = StockValue();
        std::vector<QString> withdrawable;
        for (const auto& [number, at] : posted)
            if (UntouchedSince(number, at))
                withdrawable.push_back(number);
        std::vector<QString> removable;
        for (const auto& [number, scrap] : scrapped)
            if (touched[scrap.first] == scrap.second)
                removable.push_back(number);
        const int op = Draw(0, 11);
        if (op <= 1) {
            Touch(Receive(Material(), Warehouse()), step);
        } else if (op <= 5 || posted.empty()) {
            std::vector<TPick> picks{{kProducts[Draw(0, 2)], double(Draw(1, 5))}};
            if (Draw(0, 1))
                picks.push_back({kProducts[Draw(0, 2)], double(Draw(1, 5))});
            const QString number = Save(Pick(picks));
            ASSERT_EQ(PostAssembly(number), QString());
            EXPECT_NEAR(StockValue(), before, Tolerance(number));
            posted[number] = step;
            ++assemblies;
        } else if (op <= 7) {
            const QString number = std::next(posted.begin(), Draw(0, int(posted.size()) - 1))->first;
            TQuery& q = OpenSelect("select id,jg_sl-jg_bfsl,g_sn from jxc_scjgdlb where gl_djh=? order by id", {number});
            const qint64 line = q.Fields(0).AsInteger();
            const int left = int(q.Fields(1).AsFloat());
            const QString product = q.Fields(2).AsString();
            q.Close();
            if (left < 1)
                continue;
            ASSERT_EQ(RecordAssemblyScrap(line, Draw(1, left)), QString());
            const double value = Num("select gl_zje from jxc_goodslist where gl_flag='bf' order by id desc limit 1");
            EXPECT_NEAR(StockValue(), before + value, kCents);
            touched[product] = step;
            if (scrapped.count(number))
                scrapped.erase(number); // a line scrapped twice is not removed: its rows were walked apart
            else
                scrapped[number] = {product, step};
            ++scraps;
        } else if (op == 8 && !removable.empty()) {
            const QString number = removable[size_t(Draw(0, int(removable.size()) - 1))];
            const QString product = scrapped[number].first;
            const double value =
                Num("select gl_zje from jxc_goodslist where gl_flag='bf' and gl_djh=? and g_sn=?", {number, product});
            const double tolerance = Tolerance(number);
            RemoveAssemblyScrap(number, product);
            EXPECT_NEAR(StockValue(), before - value, tolerance);
            touched[product] = step;
            scrapped.erase(number);
            ++removals;
        } else if (op >= 9 && !withdrawable.empty()) {
            const QString number = withdrawable[size_t(Draw(0, int(withdrawable.size()) - 1))];
            const double tolerance = Tolerance(number);
            Comm::WithdrawResult.clear();
            WithdrawAssembly(number);
            ASSERT_EQ(Comm::WithdrawResult, "ok");
            EXPECT_NEAR(StockValue(), before, tolerance);
            posted.erase(number);
            ++withdrawals;
        }
        const QStringList problems = CheckLedgerInvariants();
        ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    }
    EXPECT_GT(assemblies, 5);
    EXPECT_GT(scraps, 0);
    EXPECT_GT(removals + withdrawals, 0) << "the sequence undid nothing";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AssemblyPropertyTest, ::testing::Values(3u, 11u, 2026u, 424242u));

} // namespace
