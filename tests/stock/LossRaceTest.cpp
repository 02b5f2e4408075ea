#include "LossFixture.h"
#include "RaceFixture.h"

namespace {

// Two programs on one account set approving, then withdrawing, the same loss
// or surplus at the same moment: each is done once, the loser is told why.
using TLossRaceTest = TRaceTest<TLossTest>;

TEST_F(TLossRaceTest, TwoOperatorsApprovingAndWithdrawingOneDocumentDoEachOnce)
{
    for (const QString prefix : {"BS", "BY"}) {
        const QString header = prefix == "BS" ? "jxc_bsd" : "jxc_byd";
        const QString status = prefix == "BS" ? "bs_status" : "by_status";
        for (int round = 0; round < kRaceRounds; ++round) {
            const QString no = WritePending(prefix, "2026-02-01", A, {{G, 1}, {H, 1}});
            QString problem = OneWins("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 2) << no.toStdString();
            problem = OneWins("withdraw " + prefix + " " + no, "单据" + no + "不是已审核的单据，不能取消审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0) << no.toStdString();
            ASSERT_EQ(Num(QString("select count(*) from %1 where %2=0 and gl_djh=?").arg(header, status), {no}), 1);
        }
    }
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(StockQty(H, A), 5);
    ExpectSoundBooks();
}

} // namespace
