#include "RaceChild.h"
#include "ScFixture.h"
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving the same receipt, then the same
// return, at the same moment: each is posted once and the loser is told why.
class TScRaceTest : public TScTest {
protected:
    void SetUp() override
    {
        TScTest::SetUp();
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TScTest::TearDown();
    }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TScRaceTest, AReceiptAndAReturnArePostedOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        for (const QString prefix : {"SC", "ST"}) {
            const double before = StockQty(G, W2);
            const QString no = WriteSc(prefix, W2, {{G, 3, 2}});
            first->Send("approve " + prefix + " " + no);
            second->Send("approve " + prefix + " " + no);
            const QString a = first->Answer(), b = second->Answer();
            ASSERT_EQ(int(a == "ok") + int(b == "ok"), 1) << a.toStdString() << " " << b.toStdString();
            ASSERT_EQ(TRaceChild::RefusalText(a == "ok" ? b : a), "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1);
            ASSERT_EQ(StockQty(G, W2), before + (prefix == "SC" ? 3 : -3));
        }
    }
    ExpectSoundBooks();
}

} // namespace
