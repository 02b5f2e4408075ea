/*
 * Runs approval and withdrawal of losses and surpluses straight through ApproveStockDocument,
 * WithdrawLoss and WithdrawSurplus, with no window open. WritePending puts a document into the
 * books; the tests then read the ledger, the stock rows, the header and the log back by SQL.
 * Refusals are checked with a checksum of the database taken just before the call, so a stray
 * write shows even in a table the test doesn't name. Questions are answered by the scripted
 * prompt, whose answer has to be queued before the call that asks.
 */
#include "LossFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <QDate>

namespace {

using TLossPostingTest = TLossTest;

// Approval stamps the day it is done, not the document's 2026-01-05, so the expected stamp comes
// from the clock.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// A loss takes its stored amount out, a surplus adds it; withdrawing puts the books back.
TEST_F(TLossPostingTest, ApprovalMovesStockByTheKindsSignAndWithdrawalPutsItBack)
{
    struct TCase {
        const char* prefix;
        double qty;
        const TStockKind& kind;
        void (*withdraw)(const QString&);
        // The ledger row in the form LedgerRows gives: the quantity and amount carry the kind's
        // sign, and the amount is in cents. Loss: 3 × 1.333 = 3.999, stored as 4 and posted as -4.
        // Surplus: 2 × 1.333 = 2.666, posted as 2.67.
        const char* rows;
        double stockAfter;
        const char* header;
        const char* approvedLog;
        const char* withdrawnLog;
    };
    // Both cases start from 10 of G, because the first one ends by withdrawing its loss: 10 - 3 =
    // 7, then again 10 + 2 = 12.
    const TCase cases[] = {
        {"BS", 3, LossKind(), WithdrawLoss, "bs 100001 -3 -4 商品报损", 7, "jxc_bsd", "增加已审核商品报损单", "取消审核商品报损单"},
        {"BY", 2, SurplusKind(), WithdrawSurplus, "by 100001 2 2.67 商品报溢", 12, "jxc_byd", "增加已审核商品报溢单", "取消审核商品报溢单"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString no = WritePending(QString::fromUtf8(c.prefix), "2026-01-05", A, {{G, c.qty}});
        ASSERT_TRUE(ApproveStockDocument(c.kind, no));
        EXPECT_EQ(LedgerRows(no), QString::fromUtf8(c.rows));
        // Here the quantity is unsigned for both kinds, so the loss reads 3 although its ledger
        // quantity is -3.
        EXPECT_EQ(Text("select gl_dj||'/'||gl_sysl||'/'||gl_dzl||'/'||gl_pjjj||'/'||u_name||'/'||coalesce(id2,'none')||'/'||"
                       "gl_checker||'/'||gl_chkrq from jxc_goodslist where gl_djh=?",
                       {no}),
                  "1.333/" + QString::number(c.qty) + "/1/1.333/默认员工/none/admin/" + Today())
            << "the row carries the line price, the quantity, the goods' average and no source line";
        EXPECT_EQ(StockQty(G, A), c.stockAfter);
        EXPECT_EQ(GoodsQty(G), c.stockAfter);
        // The header's columns are named after the kind, so the lowered prefix gives bs_status in
        // jxc_bsd and by_status in jxc_byd.
        EXPECT_EQ(Text(QString("select group_concat(%1_status||'/'||%1_checker||'/'||%1_chkrq) from %2 where gl_djh=?")
                           .arg(QString::fromUtf8(c.prefix).toLower(), QString::fromUtf8(c.header)),
                       {no}),
                  "1/admin/" + Today());
        EXPECT_EQ(LastLog(), QString::fromUtf8(c.approvedLog) + no + "，共1种商品");
        ExpectSoundBooks();

        prompt->Answer(TAnswer::Yes);
        c.withdraw(no);
        EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + no + "，确认吗？");
        EXPECT_EQ(Comm::WithdrawResult, "ok");
        // WithdrawResult is global. Without this reset the surplus could pass on the "ok" the loss
        // left behind.
        Comm::WithdrawResult.clear();
        EXPECT_EQ(StockQty(G, A), 10);
        EXPECT_EQ(GoodsQty(G), 10);
        EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
        EXPECT_EQ(Text(QString("select %1_status from %2 where gl_djh=?")
                           .arg(QString::fromUtf8(c.prefix).toLower(), QString::fromUtf8(c.header)),
                       {no}),
                  "0");
        EXPECT_EQ(LastLog(), QString::fromUtf8(c.withdrawnLog) + no);
        ExpectSoundBooks();
    }
}

// No stock test: a loss beyond the stock leaves it negative, and a warehouse
// without a stock row of the goods gets one, its cost the average its ledger
// row carries (the goods').
TEST_F(TLossPostingTest, ALossBeyondTheStockIsApprovedAndLeavesItNegative)
{
    const QString no = WritePending("BS", "2026-01-05", A, {{G, 12}});
    ASSERT_TRUE(ApproveStockDocument(LossKind(), no));
    // Going below zero raises neither a question nor a warning.
    EXPECT_TRUE(prompt->Texts().isEmpty());
    EXPECT_EQ(StockQty(G, A), -2);
    ExpectSoundBooks();

    // B has no stock row of G, so the document is written without lines and its line inserted by
    // hand. The price of 1.5 differs from the average on purpose: the new stock row has to show
    // 1.333, not the line's price.
    const QString elsewhere = WritePending("BS", "2026-01-05", B, {});
    ExecSqlText("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values (?,?,2,1.5,3,'admin')",
                {elsewhere, G});
    ASSERT_TRUE(ApproveStockDocument(LossKind(), elsewhere));
    EXPECT_EQ(Text("select kc_sl||'/'||kc_cbj||'/'||kc_xssl from jxc_kcsp where ck_sn=? and g_sn=?", {B, G}), "-2/1.333/0");
    ExpectSoundBooks();
}

// A handler, warehouse or goods without its master row would drop lines from
// the ledger: the approval is refused and the document stays pending.
TEST_F(TLossPostingTest, AnApprovalThatWouldDropLinesIsRefused)
{
    struct TCase {
        const char* prefix;
        const char* sql;
        const char* refusal;
    };
    // Each case points the document at a number that doesn't exist and leaves the master rows
    // alone, so the next case still finds them intact.
    const TCase cases[] = {
        {"BS", "update jxc_bsd set u_sn='999999' where gl_djh=?", "的经办人“999999”不存在，不能审核！"},
        {"BY", "update jxc_byd set ck_sn='999999' where gl_djh=?", "的仓库“999999”不存在，不能审核！"},
        {"BS", "update jxc_bssp set g_sn='NOPE' where gl_djh=?", "中的商品“NOPE”不存在，不能审核！"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString prefix = QString::fromUtf8(c.prefix);
        const QString no = WritePending(prefix, "2026-01-05", A, {{G, 1}});
        const QString sql = QString::fromUtf8(c.sql);
        ExecSqlText(sql, sql.contains('?') ? QVariantList{no} : QVariantList{});
        // Taken after the reference is broken, so the comparison covers just what the refused
        // approval might write.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        EXPECT_FALSE(ApproveStockDocument(prefix == "BS" ? LossKind() : SurplusKind(), no));
        EXPECT_EQ(prompt->LastText(), "单据" + no + QString::fromUtf8(c.refusal));
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
}

// The second approval is refused with a message, and the checksum shows that neither the stock nor
// the ledger or log moved again.
TEST_F(TLossPostingTest, AnApprovedDocumentIsNeverPostedTwice)
{
    const QString no = WritePending("BY", "2026-01-05", A, {{G, 2}});
    ASSERT_TRUE(ApproveStockDocument(SurplusKind(), no));
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_FALSE(ApproveStockDocument(SurplusKind(), no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

} // namespace
