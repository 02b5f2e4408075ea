#include "DeptFixture.h"
#include "RaceFixture.h"

namespace {

// Two programs on one account set approving the same issue, then each one
// of two returns of the same outstanding goods, at the same moment.
class TDeptRaceTest : public TRaceTest<TDeptTest> {
protected:
    void PrepareBooks() override { Receipt({"2021-03-02", A, "", {{G, 1000, 2.5}}}); }
};

TEST_F(TDeptRaceTest, AnIssueIsPostedOnceAndItsGoodsComeBackOnce)
{
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString issue = WriteIssue({{G, 6}});
        QString problem = OneWins("approve LY " + issue, "单据" + issue + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {issue}), 1);

        // Two pending returns of the same 6: one comes back, the other is told why.
        const QString one = WriteReturn(issue, {{G, 6}});
        const QString other = WriteReturn(issue, {{G, 6}});
        const double before = StockQty(G, A);
        const TRaceAnswers answers = Race("approve LT " + one, "approve LT " + other);
        const QString refusal = "“领用商品”（领用单" + issue + "）：退回数量不能大于剩余数量！";
        problem = answers.Problem(refusal);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        const QString loser = answers.FirstDone() ? other : one;
        ASSERT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {loser}), "0");
        ASSERT_EQ(StockQty(G, A), before + 6);
        ASSERT_EQ(IssueLine(issue), "6/6/0");
    }
    ExpectSoundBooks();
}

} // namespace
