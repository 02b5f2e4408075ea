#include "LossFixture.h"
#include "RaceChild.h"
#include <QLatin1String>
#include <memory>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set approving, then withdrawing, the same loss
// or surplus at the same moment: each is done once, the loser is told why.
class TLossRaceTest : public TLossTest {
protected:
    void SetUp() override
    {
        TLossTest::SetUp();
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }
    void TearDown() override
    {
        first.reset();
        second.reset();
        TLossTest::TearDown();
    }

    // Both run the command; "" when exactly one carried it out and the other
    // was refused with the text, else what went wrong.
    QString Race(const QString& command, const QString& refusal)
    {
        first->Send(command);
        second->Send(command);
        const QString answers[] = {first->Answer(), second->Answer()};
        const int done = int(answers[0] == QLatin1String("ok")) + int(answers[1] == QLatin1String("ok"));
        const QString refused = TRaceChild::RefusalText(answers[answers[0] == QLatin1String("ok") ? 1 : 0]);
        if (done != 1 || refused != refusal)
            return command + ": " + answers[0] + " | " + answers[1];
        return QString();
    }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(TLossRaceTest, TwoOperatorsApprovingAndWithdrawingOneDocumentDoEachOnce)
{
    for (const QString prefix : {"BS", "BY"}) {
        const QString header = prefix == "BS" ? "jxc_bsd" : "jxc_byd";
        const QString status = prefix == "BS" ? "bs_status" : "by_status";
        for (int round = 0; round < kRounds; ++round) {
            const QString no = WritePending(prefix, "2026-02-01", A, {{G, 1}, {H, 1}});
            QString problem = Race("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 2) << no.toStdString();
            problem = Race("withdraw " + prefix + " " + no, "单据" + no + "不是已审核的单据，不能取消审核！");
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
