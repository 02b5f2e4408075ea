/*
 * Approves and withdraws stock transfers and checks what that does to stock, cost, ledger,
 * document status and log. The tests write a pending transfer, approve it through
 * ApproveStockDocument and, where needed, take it back through WithdrawTransferInWindow. Answers
 * to the prompts are queued before the call that asks. The starting stock is the fixture's: 20 of
 * G at 5 in A, 10 at 8 in B and none in C. Refusals are checked from both sides, by the message
 * and by what stayed unchanged in the database.
 */
#include "TransferFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"

namespace {

using TTransferPostingTest = TTransferTest;

// Expected on approval and on withdrawal alike when Param_cs_kc is "0", where the shortage is a
// refusal and not a question.
const QString kShortA = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“G1”：不能出库！");

// 10 of G from A to B at A's cost, approved and withdrawn again.
TEST_F(TTransferPostingTest, ApprovalMovesStockAndCostAndWithdrawalPutsItBack)
{
    const QString no = WriteTransfer("2026-01-05", A, B, {{G, 10, 5}});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), no));
    // The receiving warehouse's row is written first. Each amount is 10 × 5 = 50, and the two rows
    // cancel out.
    EXPECT_EQ(LedgerRows(no), "100002 10 50 调拨入库\n100001 -10 -50 调拨出库");
    EXPECT_EQ(Text("select group_concat(gl_flag||'/'||gl_sysl||'/'||gl_dj||'/'||u_name) from jxc_goodslist "
                   "where gl_djh=?",
                   {no}),
              "db/10/5/默认员工,db/10/5/默认员工");
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(StockCost(G, A), 5);
    EXPECT_EQ(StockQty(G, B), 20);
    // The average of both lots: (10 × 8 + 10 × 5) / 20 = 6.5.
    EXPECT_EQ(StockCost(G, B), 6.5);
    // The total over the warehouses stays at 20 + 10, as a transfer only moves goods.
    EXPECT_EQ(GoodsQty(G), 30);
    EXPECT_EQ(Text("select db_status||'/'||db_checker from jxc_kcdbd where gl_djh=?", {no}), "1/admin");
    EXPECT_EQ(LastLog(), "增加已审核库存调拨单" + no + "，共1种商品");
    ExpectSoundBooks();

    prompt->Answer(TAnswer::Yes);
    EXPECT_EQ(WithdrawTransferInWindow(no), TWithdrawOutcome::Withdrawn);
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + no + "，确认吗？");
    EXPECT_EQ(StockQty(G, A), 20);
    EXPECT_EQ(StockQty(G, B), 10);
    // The withdrawal takes the lot out at its transfer price: (20 × 6.5 - 10 × 5) / 10 = 8, the
    // cost before the approval.
    EXPECT_EQ(StockCost(G, B), 8);
    EXPECT_EQ(Text("select db_status from jxc_kcdbd where gl_djh=?", {no}), "0");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
    EXPECT_EQ(LastLog(), "取消审核库存调拨单" + no);
    ExpectSoundBooks();
    // Already pending: nothing is asked or changed.
    EXPECT_EQ(WithdrawTransferInWindow(no), TWithdrawOutcome::AlreadyPending);
}

// Warehouse C has no stock of G beforehand, so there is nothing to average with and the cost is
// simply the 5 of the transfer line.
TEST_F(TTransferPostingTest, AReceivingWarehouseWithoutAStockRowGetsOneAtTheTransferPrice)
{
    const QString no = WriteTransfer("2026-01-05", A, C, {{G, 10, 5}});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), no));
    EXPECT_EQ(Text("select kc_sl||'/'||kc_cbj||'/'||kc_xssl from jxc_kcsp where ck_sn=? and g_sn=?", {C, G}),
              "10/5/0");
    ExpectSoundBooks();
}

// A shortage of the sending warehouse on approval, of the receiving one on withdrawal.
TEST_F(TTransferPostingTest, ShortagesAreRefusedWithNegativeStockOffAndAskedWithItOn)
{
    Comm::Param_cs_kc = QStringLiteral("0");
    // 25 against the 20 that A holds.
    const QString tooMany = WriteTransfer("2026-01-05", A, B, {{G, 25, 5}});
    EXPECT_FALSE(ApproveStockDocument(TransferKind(), tooMany));
    EXPECT_EQ(prompt->Texts(), QStringList{kShortA});
    EXPECT_EQ(Text("select db_status from jxc_kcdbd where gl_djh=?", {tooMany}), "0");

    // The same document is tried again, which works because the refusal left it pending. This time
    // the shortage is a question, and No must leave the ledger empty.
    Comm::Param_cs_kc = QStringLiteral("1");
    prompt->Answer(TAnswer::No);
    EXPECT_FALSE(ApproveStockDocument(TransferKind(), tooMany));
    EXPECT_EQ(prompt->LastText(), "该单据中至少一种商品库存不足，\r\n\r\n“G1”：出库将会出现负库存，是否继续？");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {tooMany}), 0);

    Comm::Param_cs_kc = QStringLiteral("0");
    const QString no = WriteTransfer("2026-01-05", A, B, {{G, 10, 5}});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), no));
    // B holds 10 + 10 = 20 and sells 15. The 5 left do not cover the 10 that the withdrawal has to
    // take back.
    Sale({"2026-01-06", B, "", {{G, 15, 9}}});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // This Yes confirms the withdrawal itself; the shortage that follows is refused without a
    // choice.
    prompt->Answer(TAnswer::Yes);
    EXPECT_EQ(WithdrawTransferInWindow(no), TWithdrawOutcome::Stopped);
    EXPECT_EQ(prompt->LastText(), kShortA);
    // The checksum covers the database as a whole, so a withdrawal that stopped halfway would show
    // even in tables not queried here.
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    ExpectSoundBooks();
}

// A handler, warehouse or goods without its master row would drop lines from
// the ledger: the approval is refused and the document stays pending.
TEST_F(TTransferPostingTest, AnApprovalThatWouldDropLinesIsRefused)
{
    struct TCase {
        const char* sql;
        const char* refusal;
    };
    const TCase cases[] = {
        {"update jxc_kcdbd set u_sn='999999' where gl_djh=?", "的经办人“999999”不存在，不能审核！"},
        {"update jxc_kcdbd set ck_in='999999' where gl_djh=?", "的仓库“999999”不存在，不能审核！"},
        {"update jxc_dbsp set g_sn='NOPE' where gl_djh=?", "中的商品“NOPE”不存在，不能审核！"},
    };
    for (const TCase& c : cases) {
        // Each case damages its document, so each gets a new one. The quantity of 1 keeps a
        // shortage from being the reason for the refusal.
        const QString no = WriteTransfer("2026-01-05", A, B, {{G, 1, 5}});
        ExecSqlText(QString::fromUtf8(c.sql), {no});
        EXPECT_FALSE(ApproveStockDocument(TransferKind(), no)) << c.sql;
        EXPECT_EQ(prompt->LastText(), "单据" + no + QString::fromUtf8(c.refusal));
        EXPECT_EQ(Text("select db_status from jxc_kcdbd where gl_djh=?", {no}), "0");
        EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
    }
}

// Goods that left the receiving warehouse since: with negative stock allowed
// the withdrawal asks, then leaves the warehouse short, its cost the transfer price.
TEST_F(TTransferPostingTest, WithdrawingGoodsThatLeftTheReceivingWarehouseLeavesItShort)
{
    const QString no = WriteTransfer("2026-01-05", A, C, {{G, 10, 5}});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), no));
    Sale({"2026-01-06", C, "", {{G, 10, 9}}});
    // Two answers, in the order asked: the confirmation of the withdrawal, then the shortage.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    EXPECT_EQ(WithdrawTransferInWindow(no), TWithdrawOutcome::Withdrawn);
    EXPECT_EQ(prompt->LastText(), "该单据中至少一种商品库存不足，\r\n\r\n“G1”：出库将会出现负库存，是否继续？");
    // C received 10 and sold 10, so taking back another 10 leaves -10, while A returns to 20.
    EXPECT_EQ(StockQty(G, C), -10);
    EXPECT_EQ(StockCost(G, C), 5);
    EXPECT_EQ(StockQty(G, A), 20);
    ExpectSoundBooks();
}

// Two headers can share one document number. The one added last decides where the goods go.
TEST_F(TTransferPostingTest, TheNewestPendingHeaderIsApprovedAndAnApprovedOneIsLeftAlone)
{
    const QString no = WriteTransfer("2026-01-05", A, B, {{G, 2, 5}});
    ExecSqlText("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note) "
                "values (?,?,?,'2026-01-05',0,'100001','newer')",
                {no, A, C});
    ASSERT_TRUE(ApproveStockDocument(TransferKind(), no));
    // A single entry in the list means the older header is no longer there after the approval.
    EXPECT_EQ(Text("select group_concat(db_status||'/'||db_note) from jxc_kcdbd where gl_djh=?", {no}), "1/newer");
    // The 2 pieces arrive in C, which the newer header names, and not in B from the first one.
    EXPECT_EQ(StockQty(G, C), 2);
    // Taken after the first approval, to show that the second attempt writes nothing at all.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_FALSE(ApproveStockDocument(TransferKind(), no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    ExpectSoundBooks();
}

} // namespace
