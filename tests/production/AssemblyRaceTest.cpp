/*
 * Approves and withdraws a fresh assembly in every round through OneWins, checking ledger rows and
 * plan progress after each half.
 */
#include "AssemblyFixture.h"
#include "RaceFixture.h"

namespace {

// Two programs on one account set approving, then withdrawing, the same assembly at the same moment.
class TAssemblyRaceTest : public TRaceTest<TAssemblyTest> {
protected:
    // Ample extra stock at unchanged prices.
    void PrepareBooks() override { Receipt({"2021-03-02", W2, "", {{A, 1000, 3}, {B, 1000, 10}}}); }
};

TEST_F(TAssemblyRaceTest, AnAssemblyIsPostedOnceAndWithdrawnOnce)
{
    AddPlan("D-01");
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString number = Save(Pick({{P, 2, "D-01"}}));
        // The second text is what PostAssembly answers for an approved document.
        QString problem = OneWins("approve JG " + number, "单据" + number + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 3);
        // 2 products use 4 of A and 1 of B.
        ASSERT_EQ(PlanProgress(), "2/4/1");

        problem = OneWins("withdraw JG " + number);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 0);
        ASSERT_EQ(PlanProgress(), "0/0/0");
    }
    // 100 from the fixture plus 1000 received above.
    EXPECT_EQ(StockQty(A, W2), 1100);
    ExpectSoundBooks();
}

} // namespace
