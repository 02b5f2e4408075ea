#include "CountFixture.h"
#include "RaceChild.h"
#include <QLatin1String>
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving the same pending count at the
// same moment: it posts once, and the loser is told why.
class TCountRaceTest : public TCountTest {
protected:
    void SetUp() override
    {
        TCountTest::SetUp();
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }
    void TearDown() override
    {
        first.reset();
        second.reset();
        TCountTest::TearDown();
    }
    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TCountRaceTest, TwoApprovalsOfOneCountPostItOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        const QString no = WriteCount(QStringLiteral("2021-03-%1").arg(round + 1, 2, 10, QLatin1Char('0')), A,
                                      {{G, double(10 + round % 3)}});
        first->Send("approve PD " + no);
        second->Send("approve PD " + no);
        const QString answers[] = {first->Answer(), second->Answer()};
        const int done = int(answers[0] == QLatin1String("ok")) + int(answers[1] == QLatin1String("ok"));
        ASSERT_EQ(done, 1) << answers[0].toStdString() << " | " << answers[1].toStdString();
        EXPECT_EQ(TRaceChild::RefusalText(answers[answers[0] == QLatin1String("ok") ? 1 : 0]),
                  "单据" + no + "已经审核记账，不能重复审核！");
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1) << no.toStdString();
        ASSERT_EQ(StockQty(G, A), 10 + round % 3) << no.toStdString();
    }
    EXPECT_EQ(GoodsQty(G), 10 + (kRounds - 1) % 3);
    ExpectSoundBooks();
}

} // namespace
