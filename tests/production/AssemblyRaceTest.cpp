#include "AssemblyFixture.h"
#include "RaceChild.h"
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving, then withdrawing, the same assembly at the same moment.
class TAssemblyRaceTest : public TAssemblyTest {
protected:
    void SetUp() override
    {
        TAssemblyTest::SetUp();
        Receipt({"2021-03-02", W2, "", {{A, 1000, 3}, {B, 1000, 10}}});
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TAssemblyTest::TearDown();
    }

    std::pair<QString, QString> Race(const QString& command)
    {
        first->Send(command);
        second->Send(command);
        return {first->Answer(), second->Answer()};
    }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TAssemblyRaceTest, AnAssemblyIsPostedOnceAndWithdrawnOnce)
{
    AddPlan("D-01");
    for (int round = 0; round < kRounds; ++round) {
        const QString number = Save(Pick({{P, 2, "D-01"}}));
        const auto [a, b] = Race("approve JG " + number);
        ASSERT_EQ(int(a == "ok") + int(b == "ok"), 1) << a.toStdString() << " " << b.toStdString();
        ASSERT_EQ(TRaceChild::RefusalText(a == "ok" ? b : a), "单据" + number + "已经审核记账，不能重复审核！");
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 3);
        ASSERT_EQ(PlanProgress(), "2/4/1");

        const auto [c, d] = Race("withdraw JG " + number);
        ASSERT_EQ(int(c == "ok") + int(d == "ok"), 1) << c.toStdString() << " " << d.toStdString();
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 0);
        ASSERT_EQ(PlanProgress(), "0/0/0");
    }
    EXPECT_EQ(StockQty(A, W2), 1100);
    ExpectSoundBooks();
}

} // namespace
