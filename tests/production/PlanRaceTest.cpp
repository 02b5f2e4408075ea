#include "PlanFixture.h"
#include "RaceFixture.h"

namespace {

// Two programs on one account set approving, then withdrawing, the same plan at the same moment.
using TPlanRaceTest = TRaceTest<TPlanTest>;

TEST_F(TPlanRaceTest, APlanIsApprovedOnceAndWithdrawnOnce)
{
    const QString number = SavePlan(PlanPick(P, 10), "D-01");
    for (int round = 0; round < kRaceRounds; ++round) {
        QString problem = OneWins("approve PL " + number, "该单据已经审核，“已审核”状态的单据不允许再修改！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select jg_status from jxc_plan"), 1);

        problem = OneWins("withdraw PL " + number);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select jg_status from jxc_plan"), 0);
    }
}

} // namespace
