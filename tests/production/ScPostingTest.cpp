/*
 * Approves and withdraws production documents without a window and checks what that does to the
 * ledger, warehouse stock, goods totals, document status and log. Every test writes its documents
 * with WriteSc on top of the fixture's stock: G, 10 at 4.00 in W1, and H, 3 at 5.00 in W3.
 * Expected averages therefore depend on that stock and on the order of the postings before them.
 * Refusals are checked from both sides, by the message and by the figures that must not have
 * moved.
 */
#include "ScFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"

namespace {

using TScPostingTest = TScTest;

// Receipts and a return in turn: each step's ledger rows with their running
// figures, the warehouse's stock row, the goods' totals and the log row.
TEST_F(TScPostingTest, ReceiptsAndReturnsMoveStockAndCostTheGoods)
{
    // Read first because the fixture's own stock may already have counted; the steps give only the
    // change from here.
    const int baseCount = int(Num("select coalesce(g_cgpl,0) from jxc_goods where g_sn=?", {G}));
    struct TStep {
        QString prefix, warehouse;
        std::vector<TLine> lines;
        QString ledger, stock, goods;
        int countDelta;
        QString log;
    };
    // Costs are moving averages, per warehouse and over all stock. Step one gives G (10 x 4 + 30 x
    // 2) / 40 = 2.50 overall. Step two takes W1 from 50 / 20 = 2.50 to 70 / 25 = 2.80, and the
    // whole to 130 / 55 = 2.36. The return leaves 122 / 51 = 2.39 and keeps the last receipt price
    // of 4.00. The count rises by one per receipt line and falls by one for the return line.
    const TStep steps[] = {
        {"SC", W2, {{G, 30, 2}}, "sc 30 60.00 30 2.00 60.00", "30/2.00", "40/2.50/2.00", 1, "生产入库单%1通过审核，共1种商品"},
        {"SC", W1, {{G, 10, 1}, {G, 5, 4}}, "sc 10 10.00 20 2.50 50.00\nsc 5 20.00 25 2.80 70.00", "25/2.80",
         "55/2.36/4.00", 3, "生产入库单%1通过审核，共2种商品"},
        {"ST", W2, {{G, 4, 2}}, "st -4 -8.00 26 2.00 52.00", "26/2.00", "51/2.39/4.00", 2, "次品返工单%1通过审核，共1种商品"},
    };
    // Each step builds on the stock left by the one before, so the order of the array matters and
    // a failed approval ends the test.
    for (const TStep& s : steps) {
        const QString no = WriteSc(s.prefix, s.warehouse, s.lines);
        ASSERT_TRUE(Approve(no)) << no.toStdString();
        EXPECT_EQ(LedgerRows(no), s.ledger) << no.toStdString();
        EXPECT_EQ(StockRow(G, s.warehouse), s.stock) << no.toStdString();
        EXPECT_EQ(GoodsFigures(G), s.goods + "/" + QString::number(baseCount + s.countDelta)) << no.toStdString();
        EXPECT_EQ(LastLog(), s.log.arg(no));
        EXPECT_EQ(Text("select sc_status||sc_checker from jxc_scrkd where gl_djh=?", {no}), "1admin");
        // The ledger names the department as the other party, and gl_sysl holds the plain
        // quantity: 4 for the return, although its gl_sl is -4.
        EXPECT_EQ(Text("select group_concat(r) from (select ghs_sn||ghs_name||gl_sysl as r from jxc_goodslist "
                       "where gl_djh=? order by id)",
                       {no}),
                  s.lines.size() == 1 ? QString("100009一车间%1").arg(s.lines[0].qty)
                                      : "100009一车间10,100009一车间5");
    }
    ExpectSoundBooks();
}

// A return of more than the warehouse holds: refused with negative stock
// off, asked with it on, and posted only on Yes.
TEST_F(TScPostingTest, AReturnBeyondTheStockIsRefusedOrAsked)
{
    // W3 holds 3 of H and each case returns 5. The first two post nothing, so the third still
    // starts from 3 and ends at -2, with the cost still 5.00.
    struct TCase {
        const char* kc;
        std::vector<TAnswer> answers;
        QString text;
        bool posted;
        QString stock, goodsQty;
    } cases[] = {
        {"0", {}, "该单据中至少一种商品库存不足，\r\n\r\n“H”：不能退货！", false, "3/5.00", "3"},
        {"1", {TAnswer::No}, "该单据中至少一种商品库存不足，\r\n\r\n“H”：退货将会出现负库存，是否继续？", false, "3/5.00", "3"},
        {"1", {TAnswer::Yes}, "该单据中至少一种商品库存不足，\r\n\r\n“H”：退货将会出现负库存，是否继续？", true, "-2/5.00", "-2"},
    };
    for (const TCase& c : cases) {
        Comm::Param_cs_kc = c.kc;
        const QString no = WriteSc("ST", W3, {{H, 5, 5}});
        for (TAnswer a : c.answers)
            prompt->Answer(a);
        prompt->Clear();
        EXPECT_EQ(Approve(no), c.posted) << c.kc;
        EXPECT_EQ(prompt->Texts(), QStringList{c.text});
        EXPECT_EQ(Text("select sc_status from jxc_scrkd where gl_djh=?", {no}), c.posted ? "1" : "0");
        EXPECT_EQ(StockRow(H, W3), c.stock);
        EXPECT_EQ(Text("select g_kc from jxc_goods where g_sn=?", {H}), c.goodsQty);
        if (!c.posted)
            ExecSqlText("delete from jxc_scrkd where gl_djh=?", {no});
    }
}

// A document whose department, handler, warehouse or goods is gone is not
// approved (nothing posted), and the refusal names what is missing.
TEST_F(TScPostingTest, ApprovalIsRefusedWhenAMasterRowIsGone)
{
    // Each update points one reference of a pending document at a code that doesn't exist; the
    // parameter is the document number.
    struct TCase {
        QString unlink, refusal;
    } cases[] = {
        {"update jxc_scrkd set de_sn='999' where gl_djh=?", "的部门“999”不存在，不能审核！"},
        {"update jxc_scrkd set u_sn='999' where gl_djh=?", "的经办人“999”不存在，不能审核！"},
        {"update jxc_scrkd set ck_sn='999' where gl_djh=?", "的仓库“999”不存在，不能审核！"},
        {"update jxc_scrksp set g_sn='GX' where gl_djh=?", "中的商品“GX”不存在，不能审核！"},
    };
    for (const TCase& c : cases) {
        // A new document for each case, so exactly one reference is broken at a time and the
        // refusal can name only that one.
        const QString no = WriteSc("SC", W2, {{G, 1, 2}});
        ExecSqlText(c.unlink, {no});
        prompt->Clear();
        EXPECT_FALSE(Approve(no));
        EXPECT_EQ(prompt->LastText(), "单据" + no + c.refusal);
        EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
        EXPECT_EQ(Text("select sc_status from jxc_scrkd where gl_djh=?", {no}), "0");
        ExecSqlText("delete from jxc_scrkd where gl_djh=?", {no});
    }
}

// The second approval must leave no trace: one ledger row, no further log row, and stock of 2 at
// 3.00 where a double posting would show 4.
TEST_F(TScPostingTest, AnApprovedNumberIsNotPostedAgain)
{
    const QString no = WriteSc("SC", W2, {{G, 2, 3}});
    ASSERT_TRUE(Approve(no));
    const QString log = LastLog();
    const double logs = Num("select count(*) from jxc_log");
    EXPECT_FALSE(Approve(no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    EXPECT_EQ(Num("select count(*) from jxc_log"), logs);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 1);
    EXPECT_EQ(StockRow(G, W2), "2/3.00");
}

// Withdrawing a receipt whose goods have partly left the warehouse again is
// refused without negative stock; a withdrawal that goes through puts the
// goods' figures back.
TEST_F(TScPostingTest, WithdrawalTakesTheReceiptBackOutOrIsRefused)
{
    const QString receipt = WriteSc("SC", W2, {{G, 30, 2}});
    ASSERT_TRUE(Approve(receipt));
    // Leaves 26 of the 30 received, so taking the whole receipt back out would end at -4.
    ASSERT_TRUE(Approve(WriteSc("ST", W2, {{G, 4, 2}})));
    Comm::Param_cs_kc = "0";
    prompt->Clear();
    WithdrawProductionReceipt(receipt);
    EXPECT_EQ(prompt->Texts(), QStringList{"该单据中至少一种商品库存不足，\r\n\r\n“G”：不能出库！"});
    // An empty result marks the refused withdrawal; the one that succeeds below sets "ok".
    EXPECT_TRUE(Comm::WithdrawResult.isEmpty());
    EXPECT_EQ(StockRow(G, W2), "26/2.00");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {receipt}), 1);

    const QString second = WriteSc("SC", W1, {{G, 10, 1}});
    ASSERT_TRUE(Approve(second));
    prompt->Answer(TAnswer::Yes);
    WithdrawProductionReceipt(second);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    // The receipt had made W1 20 at 2.50; taking out 10 at 1 leaves 40 / 10 = 4.00, the opening
    // cost.
    EXPECT_EQ(StockRow(G, W1), "10/4.00");
    EXPECT_EQ(Text("select sc_status from jxc_scrkd where gl_djh=?", {second}), "0");
    EXPECT_EQ(LastLog(), "取消审核生产入库单：" + second);
    // Compares only quantity and average: 10 at 4 in W1 and 26 at 2 in W2 give 92 / 36 = 2.56.
    EXPECT_EQ(GoodsFigures(G).section('/', 0, 1), "36/2.56");
    ExpectSoundBooks();
}

} // namespace
