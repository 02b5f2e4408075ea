#include "CountFixture.h"
#include "RaceFixture.h"
#include <QLatin1String>

namespace {

// Two programs on one account set approving the same pending count at the
// same moment: it posts once, and the loser is told why.
using TCountRaceTest = TRaceTest<TCountTest>;

TEST_F(TCountRaceTest, TwoApprovalsOfOneCountPostItOnce)
{
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString no = WriteCount(QStringLiteral("2021-03-%1").arg(round + 1, 2, 10, QLatin1Char('0')), A,
                                      {{G, double(10 + round % 3)}});
        const QString problem = OneWins("approve PD " + no, "单据" + no + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1) << no.toStdString();
        ASSERT_EQ(StockQty(G, A), 10 + round % 3) << no.toStdString();
    }
    EXPECT_EQ(GoodsQty(G), 10 + (kRaceRounds - 1) % 3);
    ExpectSoundBooks();
}

} // namespace
