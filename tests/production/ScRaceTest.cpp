#include "RaceFixture.h"
#include "ScFixture.h"

namespace {

// Two programs on one account set approving the same receipt, then the same
// return, at the same moment: each is posted once and the loser is told why.
using TScRaceTest = TRaceTest<TScTest>;

TEST_F(TScRaceTest, AReceiptAndAReturnArePostedOnce)
{
    for (int round = 0; round < kRaceRounds; ++round) {
        for (const QString prefix : {"SC", "ST"}) {
            const double before = StockQty(G, W2);
            const QString no = WriteSc(prefix, W2, {{G, 3, 2}});
            const QString problem = OneWins("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1);
            ASSERT_EQ(StockQty(G, W2), before + (prefix == "SC" ? 3 : -3));
        }
    }
    ExpectSoundBooks();
}

} // namespace
