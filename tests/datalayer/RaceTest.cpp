#include "BooksFixture.h"
#include "RaceChild.h"
#include "datalayer/PartyDocuments.h"
#include <functional>
#include <QLatin1String>

namespace {

constexpr int kRounds = 20;

// Two programs on one account set, each with its own connection, given the
// same approval or withdrawal at the same moment.
class RaceTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        for (const char* goods : {"G1", "G2"})
            AddGoods(goods);
        Receipt({"2026-01-01", "100001", "", {{"G1", 10000, 5}, {"G2", 10000, 8}}});
        first = std::make_unique<TRaceChild>(HomeDir());
        second = std::make_unique<TRaceChild>(HomeDir());
        ASSERT_TRUE(first->Started() && second->Started());
    }

    void TearDown() override
    {
        first.reset();
        second.reset();
        TBooksFixture::TearDown();
    }

    // Both children run the command; exactly one may carry it out, the other
    // is refused with the given text. Answers "" when so, else what went wrong.
    QString Race(const QString& command, const QString& refusal)
    {
        first->Send(command);
        second->Send(command);
        const QString answers[] = {first->Answer(), second->Answer()};
        const int done = int(answers[0] == QLatin1String("ok")) + int(answers[1] == QLatin1String("ok"));
        const QString refused = TRaceChild::RefusalText(answers[answers[0] == QLatin1String("ok") ? 1 : 0]);
        if (done != 1 || refused != refusal)
            return command + ": " + TRaceChild::RefusalText(answers[0]) + " | " + TRaceChild::RefusalText(answers[1])
                + " | " + answers[0].left(2) + answers[1].left(2);
        return QString();
    }

    int Count(const QString& sql, const QString& docNo) { return Text(sql, {docNo}).toInt(); }

    std::unique_ptr<TRaceChild> first, second;
};

TEST_F(RaceTest, TwoApprovalsOfOneDocumentPostItOnce)
{
    for (const QString prefix : {"CJ", "CT", "XS", "XT"}) {
        for (int round = 0; round < kRounds; ++round) {
            const TDoc doc{"2026-02-01", "100001", "", {{"G1", 2, 6}, {"G2", 1, 9}}};
            const QString no = prefix == "CJ" ? WriteReceipt(doc)
                : prefix == "CT"             ? WritePurchaseReturn(doc)
                : prefix == "XS"             ? WriteSale(doc)
                                             : WriteSalesReturn(doc);
            const QString problem = Race("approve " + prefix + " " + no, "单据" + no + "已经审核记账，不能重复审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_ysyfk where gl_djh=?", no), 1) << no.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 2) << no.toStdString();
        }
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoWithdrawalsOfOneDocumentWithdrawItOnceAndKeepIt)
{
    struct TKind {
        const char* prefix;
        const char* header;
        const char* lines;
        const char* status;
        std::function<QString()> post;
    };
    const TDoc doc{"2026-02-01", "100001", "", {{"G1", 2, 6}, {"G2", 1, 9}}};
    const TKind kinds[] = {
        {"CJ", "jxc_jhd", "jxc_jhsp", "j_status", [&] { return Receipt(doc); }},
        {"CT", "jxc_thd", "jxc_thsp", "th_status", [&] { return PurchaseReturn(doc); }},
        {"XS", "jxc_lsxsd", "jxc_lsxssp", "ls_status", [&] { return Sale(doc); }},
        {"XT", "jxc_xsthd", "jxc_xsthsp", "th_status", [&] { return SalesReturn(doc); }},
        {"BS", "jxc_bsd", "jxc_bssp", "bs_status", [&] { return Loss("2026-02-01", "100001", {{"G1", 2, 5}, {"G2", 1, 8}}); }},
    };
    for (const TKind& k : kinds) {
        for (int round = 0; round < kRounds; ++round) {
            const QString no = k.post();
            const QString problem = Race(QStringLiteral("withdraw %1 %2").arg(QLatin1String(k.prefix), no),
                                         "单据" + no + "不是已审核的单据，不能取消审核！");
            ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
            ASSERT_EQ(Count(QStringLiteral("select count(*) from %1 where gl_djh=? and %2=0")
                                .arg(QLatin1String(k.header), QLatin1String(k.status)),
                            no),
                      1)
                << no.toStdString();
            ASSERT_EQ(Count(QStringLiteral("select count(*) from %1 where gl_djh=?").arg(QLatin1String(k.lines)), no), 2)
                << no.toStdString();
            ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 0) << no.toStdString();
        }
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoOperatorsApprovingAndWithdrawingOneTransferPostAndUndoItOnce)
{
    AddWarehouse("100002", "二号仓库");
    for (int round = 0; round < kRounds; ++round) {
        const QString no = WriteTransfer("2026-02-01", "100001", "100002", {{"G1", 2, 5}, {"G2", 1, 8}});
        const QString problem = Race("approve DB " + no, "单据" + no + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 4) << no.toStdString();
        // The window's withdrawal: the loser finds the transfer pending again,
        // or is told it no longer is approved.
        first->Send("withdraw DB " + no);
        second->Send("withdraw DB " + no);
        const QString answers[] = {first->Answer(), second->Answer()};
        ASSERT_EQ(int(answers[0] == "ok") + int(answers[1] == "ok"), 1) << no.toStdString();
        const QString refused = TRaceChild::RefusalText(answers[answers[0] == "ok" ? 1 : 0]);
        ASSERT_TRUE(refused.isEmpty() || refused == "单据" + no + "不是已审核的单据，不能取消审核！")
            << refused.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh=?", no), 0) << no.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_kcdbd where db_status=0 and gl_djh=?", no), 1) << no.toStdString();
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoApprovalsAndTwoWithdrawalsOfOneCollectionPostAndUndoItOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        TPartyDocDraft doc{"SK", {}, "2026-02-01", "100001", "100001", 95, 5, {}};
        ASSERT_EQ(SavePartyDoc(doc), "");
        const QString no = doc.number;
        QString problem = Race("approve SK " + no, "单据" + no + "已经审核记账，不能重复审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_ysyfk where ? in (gl_djh,gl_djh2)", no), 2) << no.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh2=?", no), 1) << no.toStdString();
        problem = Race("withdraw SK " + no, "单据" + no + "不是已审核的单据，不能取消审核！");
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_ysyfk where ? in (gl_djh,gl_djh2)", no), 0) << no.toStdString();
        ASSERT_EQ(Count("select count(*) from jxc_goodslist where gl_djh2=?", no), 0) << no.toStdString();
        ASSERT_EQ(Count("select k_check from jxc_ysyfk_dj where gl_djh=?", no), 0) << no.toStdString();
    }
    ExpectSoundBooks();
}

TEST_F(RaceTest, TwoOperatorsSavingOneGoodsCodeWriteItOnce)
{
    for (int round = 0; round < kRounds; ++round) {
        const QString code = QString::number(30000001 + round);
        EXPECT_EQ(Race("goods new " + code, "商品编号已经存在，请重新输入！"), "") << round;
        EXPECT_EQ(Text("select count(*) from jxc_goods where g_sn=?", {code}), "1");
        EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn=?", {code}), "1");
    }
    ExpectSoundBooks();
}

} // namespace
