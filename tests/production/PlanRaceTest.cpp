#include "PlanFixture.h"
#include "RaceChild.h"
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving, then withdrawing, the same plan at the same moment.
class TPlanRaceTest : public TPlanTest {
protected:
    void SetUp() override
    {
        TPlanTest::SetUp();
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TPlanTest::TearDown();
    }

    std::pair<QString, QString> Race(const QString& command)
    {
        first->Send(command);
        second->Send(command);
        return {first->Answer(), second->Answer()};
    }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TPlanRaceTest, APlanIsApprovedOnceAndWithdrawnOnce)
{
    const QString number = SavePlan(PlanPick(P, 10), "D-01");
    for (int round = 0; round < kRounds; ++round) {
        const auto [a, b] = Race("approve PL " + number);
        ASSERT_EQ(int(a == "ok") + int(b == "ok"), 1) << a.toStdString() << " " << b.toStdString();
        ASSERT_EQ(TRaceChild::RefusalText(a == "ok" ? b : a), "该单据已经审核，“已审核”状态的单据不允许再修改！");
        ASSERT_EQ(Num("select jg_status from jxc_plan"), 1);

        const auto [c, d] = Race("withdraw PL " + number);
        ASSERT_EQ(int(c == "ok") + int(d == "ok"), 1) << c.toStdString() << " " << d.toStdString();
        ASSERT_EQ(Num("select jg_status from jxc_plan"), 0);
    }
}

} // namespace
