#include "CountFixture.h"
#include "RowWrites.h"
#include "StatementPlans.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/withdrawal/Withdrawal.h"

namespace {

using TCountPostingTest = TCountTest;

bool Approve(const QString& no) { return ApproveStockDocument(StockCountKind(), no); }

// G counted 8 of a book of 10 at 2: the stock becomes 8 and the ledger shows
// the shortage; the withdrawal gives the 10 back.
TEST_F(TCountPostingTest, ApprovalSetsTheStockToTheCountAndWithdrawalGivesTheBookBack)
{
    const QString no = WriteCount("2021-03-01", A, {{G, 8}});
    EXPECT_EQ(Text("select kc_sl||'/'||pd_zje from jxc_kcpdsp where gl_djh=?", {no}), "10/-4");
    ASSERT_TRUE(Approve(no));
    EXPECT_EQ(LedgerRows(no), "-2 -4 2 8 库存盘点");
    EXPECT_EQ(Text("select gl_flag||'/'||gl_dzl||'/'||gl_pjjj||'/'||ck_name from jxc_goodslist where gl_djh=?", {no}),
              "pd/1/2/主仓库");
    EXPECT_EQ(Text("select count(*) from jxc_goodslist a join jxc_kcpdsp b on b.id=a.id2 and b.id2=b.id "
                   "where a.gl_djh=?",
                   {no}),
              "1");
    EXPECT_EQ(StockQty(G, A), 8);
    EXPECT_EQ(GoodsQty(G), 8);
    EXPECT_EQ(Text("select pd_status||'/'||pd_checker||'/'||pd_sl||'/'||kc_sl from jxc_kcpd where gl_djh=?", {no}),
              "1/admin/8/10");
    EXPECT_EQ(LastLog(), "库存盘点单通过" + no + "审核，共1个商品");
    ExpectSoundBooks();

    prompt->Answer(TAnswer::Yes);
    WithdrawStockCount(no);
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前的单据，确认吗？");
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(GoodsQty(G), 10);
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {no}), "0");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
    ExpectSoundBooks();
}

// The line was entered at a book of 10; a sale of 3 dated before the count
// was approved since. The approval counts against the stock of now.
TEST_F(TCountPostingTest, ApprovalPostsAgainstTheStockOfNowNotTheBookTheLineWasEnteredWith)
{
    const QString no = WriteCount("2021-03-05", A, {{G, 8}});
    Sale({"2021-03-04", A, "", {{G, 3, 5}}});
    ASSERT_TRUE(Approve(no));
    EXPECT_EQ(Text("select kc_sl||'/'||pd_zje from jxc_kcpdsp where gl_djh=?", {no}), "7/2");
    EXPECT_EQ(Text("select kc_sl from jxc_kcpd where gl_djh=?", {no}), "7");
    EXPECT_EQ(LedgerRows(no), "1 2 2 8 库存盘点");
    EXPECT_EQ(StockQty(G, A), 8);
    EXPECT_EQ(GoodsQty(G), 8);
    ExpectSoundBooks();
}

TEST_F(TCountPostingTest, TwoPendingCountsOfOneGoodsApprovedInOrderEachCountAgainstTheOneBefore)
{
    const QString first = WriteCount("2021-03-01", A, {{G, 8}});
    const QString second = WriteCount("2021-03-05", A, {{G, 9}});
    ASSERT_TRUE(Approve(first));
    ASSERT_TRUE(Approve(second));
    EXPECT_EQ(LedgerRows(first), "-2 -4 2 8 库存盘点");
    EXPECT_EQ(LedgerRows(second), "1 2 2 9 库存盘点");
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(GoodsQty(G), 9);
    ExpectSoundBooks();
}

// Business after the end of the count's day voids the count; a sale of the
// count's own day, stamped with its time, does not.
TEST_F(TCountPostingTest, BusinessAfterTheCountDayRefusesTheApprovalAndLeavesTheCountPending)
{
    const QString no = WriteCount("2021-03-05", A, {{G, 8}});
    Sale({"2021-03-05 15:20:00", A, "", {{G, 1, 5}}});
    EXPECT_EQ(CountLaterBusiness(no, "2021-03-05"), "");
    Sale({"2021-03-06", A, "", {{G, 1, 5}}});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_FALSE(Approve(no));
    EXPECT_EQ(prompt->LastText(), "在【2021-03-05】日期之后盘点的商品已发生业务，\r\n\r\n不能盘点，该盘点单 " + no + " 已作废！");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    ExpectSoundBooks();
}

// Few rows after the count's day are read through the date index, so a
// count of today reads nothing of the ledger; when many follow, the counted
// goods' own rows are read instead. Either way a later movement is found.
TEST_F(TCountPostingTest, LaterBusinessIsFoundWhetherFewOrManyRowsFollowTheCountDay)
{
    const QString no = WriteCount("2021-03-05", A, {{G, 8}});
    const auto testPlan = [&] {
        for (const QString& plan : StatementPlans({"jxc_goodslist"}, [&] { EXPECT_EQ(CountLaterBusiness(no, "2021-03-05"), ""); }))
            if (plan.startsWith("select 1 from jxc_goodslist where"))
                return plan;
        return QString();
    };
    const QString test = testPlan();
    EXPECT_TRUE(test.contains("SEARCH jxc_goodslist USING INDEX ix_jxc_goodslist_gl_kdrq (gl_kdrq>?)")) << test.toStdString();
    // 2,000 rows of another goods after the count's day.
    ExecSqlText("with recursive n(i) as (select 1 union all select i+1 from n where i<2000) "
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                "select 'xs','XS-OTHER','2021-03-07','OTHER',?,0 from n",
                {A});
    const QString manyFollow = testPlan();
    EXPECT_TRUE(manyFollow.contains("ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id (g_sn=?)")) << manyFollow.toStdString();
    EXPECT_EQ(CountedGoodsMovedRefusal(no, "2021-03-05"), "");
    Sale({"2021-03-06", A, "", {{G, 1, 5}}});
    EXPECT_NE(CountLaterBusiness(no, "2021-03-05"), "");
    EXPECT_NE(CountedGoodsMovedRefusal(no, "2021-03-05"), "");
}

TEST_F(TCountPostingTest, SaveRefusalsForALaterCountAndForGoodsMovedAfterTheCountDay)
{
    WriteCount("2021-03-05", A, {{G, 8}});
    EXPECT_EQ(LaterCountRefusal("2021-03-04"), "在【2021-03-04】日期之后已有盘点单，不能再次盘点！");
    EXPECT_EQ(LaterCountRefusal("2021-03-05"), "");
    ExecSqlText("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,a_name) values ('PD21030610001',?,1,1,?)",
                {G, Comm::OperatorName});
    Sale({"2021-03-06 09:00:00", A, "", {{G, 1, 5}}});
    EXPECT_EQ(CountedGoodsMovedRefusal("PD21030610001", "2021-03-06"), "");
    Sale({"2021-03-07", A, "", {{G, 1, 5}}});
    EXPECT_EQ(CountedGoodsMovedRefusal("PD21030610001", "2021-03-06"),
              "在【2021-03-06】日期之后盘点的商品已发生业务，不能盘点！");
}

TEST_F(TCountPostingTest, AGoodsWithoutAStockRowInTheWarehouseGetsOneAtItsCount)
{
    const QString no = WriteCount("2021-03-05", B, {{G, 3}});
    ASSERT_TRUE(Approve(no));
    EXPECT_EQ(StockQty(G, B), 3);
    EXPECT_EQ(GoodsQty(G), 13);
    ExpectSoundBooks();
}

// Each line of the count, its stock row and its goods are written once: the
// line with its id2 and its book, the stock row (found, or made) with its
// quantity and its cost, the goods with its total and its average. The count
// into B makes G's stock row there and moves G's average over both warehouses.
TEST_F(TCountPostingTest, TheApprovalWritesEachLineStockRowAndGoodsOnce)
{
    const struct {
        QString warehouse;
        double counted;
    } counts[] = {{A, 8}, {B, 3}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.warehouse.toStdString());
        const QString no = WriteCount("2021-03-05", c.warehouse, {{G, c.counted}});
        const TRowWrites writes([&] { ASSERT_TRUE(Approve(no)); });
        for (const QString table : {"jxc_kcpdsp", "jxc_kcsp", "jxc_goods"})
            EXPECT_EQ(writes.MostOfOneRow(table), 1) << table.toStdString();
    }
    EXPECT_EQ(StockQty(G, B), 3);
    EXPECT_EQ(GoodsQty(G), 11);
    EXPECT_EQ(Text("select g_pjjj from jxc_goods where g_sn=?", {G}), "1.45");
    ExpectSoundBooks();
}

// A line whose goods has no master row would be dropped by the ledger's joins.
TEST_F(TCountPostingTest, ACountWhoseLinesTheLedgerCannotJoinIsRefused)
{
    const QString no = WriteCount("2021-03-05", A, {{G, 8}});
    ExecSqlText("update jxc_kcpd set u_sn='999999' where gl_djh=?", {no});
    EXPECT_FALSE(Approve(no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "的经办人“999999”不存在，不能审核！");
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {no}), "0");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {no}), 0);
}

// After the last count: a receipt of 5 (03-06) and a sale of 3 (03-07),
// withdrawn in number order without a question of their own.
TEST_F(TCountPostingTest, EverythingAfterTheLastCountIsWithdrawnInNumberOrder)
{
    const QString count = WriteCount("2021-03-05", A, {{G, 9}});
    ASSERT_TRUE(Approve(count));
    const QString receipt = Receipt({"2021-03-06", A, "", {{G, 5, 2}}});
    const QString sale = Sale({"2021-03-07", A, "", {{G, 3, 5}}});
    const TLastCount last = LastApprovedCount();
    EXPECT_EQ(last.number, count);
    EXPECT_EQ(last.date, "2021-03-05");
    ASSERT_EQ(DocumentsAfter(last.date), QStringList({receipt, sale}));
    QStringList steps;
    EXPECT_EQ(WithdrawInOrder(DocumentsAfter(last.date),
                              [&steps](int done, int total) {
                                  steps << QStringLiteral("%1/%2").arg(done).arg(total);
                                  return true;
                              }),
              2);
    EXPECT_EQ(steps, QStringList({"1/2", "2/2"}));
    EXPECT_TRUE(prompt->Texts().isEmpty());
    EXPECT_EQ(Comm::ModeFlag, "");
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(Text("select pd_status from jxc_kcpd where gl_djh=?", {count}), "1");
    ExpectSoundBooks();
    // The count's own refusal of a withdrawal once its goods moved after it.
    const QString later = Sale({"2021-03-08", A, "", {{G, 1, 5}}});
    WithdrawStockCount(count);
    EXPECT_EQ(prompt->LastText(), "在【2021-03-05】日期之后盘点商品已发生业务，\r\n\r\n单号为：【" + later
                                      + "】，\r\n\r\n该盘点单 " + count + " 不能撤销！");
}

// Differences of 138.46 and 137.87 are not exact in binary: the ledger row
// holds them as every stored quantity is held, and the stock becomes the count.
TEST_F(TCountPostingTest, TheDifferenceEntersTheLedgerAsStoredQuantitiesAreHeld)
{
    Receipt({"2021-02-21", A, "", {{G, 128.46, 2}}});
    ASSERT_EQ(Text("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?", {G, A}), "138.46");
    const struct {
        const char* date;
        double counted;
        const char* row; // quantity/amount/stock after
    } counts[] = {{"2021-03-01", 137.87, "-0.59/-1.18/137.87"}, {"2021-03-02", 138.46, "0.59/1.18/138.46"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.date);
        const QString no = WriteCount(c.date, A, {{G, c.counted}});
        ASSERT_TRUE(Approve(no));
        EXPECT_EQ(Text("select gl_sl||'/'||gl_zje||'/'||gl_kc from jxc_goodslist where gl_djh=?", {no}), c.row);
        EXPECT_EQ(Text("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?", {G, A}) + "/"
                      + Text("select g_kc from jxc_goods where g_sn=?", {G}),
                  QString::number(c.counted) + "/" + QString::number(c.counted));
    }
    ExpectSoundBooks();
}

TEST_F(TCountPostingTest, TheLineAmountRoundsOnlyWithTotalRoundingOn)
{
    Comm::Param_cs_jews = QStringLiteral("2");
    Comm::Param_cs_zjews = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(CountAmount(3.335, 6, 5), 3.34);
    // The books add 0.000000001 before rounding, negative amounts too.
    EXPECT_DOUBLE_EQ(CountAmount(3.335, 4, 5), -3.33);
    Comm::Param_cs_zjews = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(CountAmount(3.335, 6, 5), 3.335);
}

TEST_F(TCountPostingTest, TheLineAmountIsHeldToTheColumnsSixDecimalsWithoutTotalRounding)
{
    Comm::Param_cs_zjews = QStringLiteral("0");
    EXPECT_EQ(CountAmount(1.2345678, 1, 0), 1.234568);
    EXPECT_EQ(CountAmount(0.1, 3, 0), 0.3);
}

} // namespace
