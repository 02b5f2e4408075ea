#include "DeptFixture.h"
#include "RaceChild.h"
#include <QLatin1String>
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving the same issue, then each one
// of two returns of the same outstanding goods, at the same moment.
class TDeptRaceTest : public TDeptTest {
protected:
    void SetUp() override
    {
        TDeptTest::SetUp();
        Receipt({"2021-03-02", A, "", {{G, 1000, 2.5}}});
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TDeptTest::TearDown();
    }

    // The children's answers to one command each, sent at once.
    std::pair<QString, QString> Race(const QString& one, const QString& other)
    {
        first->Send(one);
        second->Send(other);
        return {first->Answer(), second->Answer()};
    }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TDeptRaceTest, AnIssueIsPostedOnceAndItsGoodsComeBackOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        const QString issue = WriteIssue({{G, 6}});
        const auto [a, b] = Race("approve LY " + issue, "approve LY " + issue);
        ASSERT_EQ(int(a == "ok") + int(b == "ok"), 1) << a.toStdString() << " " << b.toStdString();
        ASSERT_EQ(TRaceChild::RefusalText(a == "ok" ? b : a), "单据" + issue + "已经审核记账，不能重复审核！");
        ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {issue}), 1);

        // Two pending returns of the same 6: one comes back, the other is told why.
        const QString one = WriteReturn(issue, {{G, 6}});
        const QString other = WriteReturn(issue, {{G, 6}});
        const double before = StockQty(G, A);
        const auto [c, d] = Race("approve LT " + one, "approve LT " + other);
        ASSERT_EQ(int(c == "ok") + int(d == "ok"), 1) << c.toStdString() << " " << d.toStdString();
        const QString loser = c == "ok" ? other : one;
        ASSERT_EQ(TRaceChild::RefusalText(c == "ok" ? d : c), "“领用商品”（领用单" + issue + "）：退回数量不能大于剩余数量！");
        ASSERT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {loser}), "0");
        ASSERT_EQ(StockQty(G, A), before + 6);
        ASSERT_EQ(IssueLine(issue), "6/6/0");
    }
    ExpectSoundBooks();
}

} // namespace
