/*
 * Checks the withdrawal of approved documents, which takes back what the posting did to stock,
 * ledger, balances and plans and returns the document to status 0. The tests post documents
 * through the fixture, queue answers for the prompt, call a Withdraw function and then read the
 * prompt texts, Comm::WithdrawResult and the database. These and Comm::Param_cs_kc are shared
 * state, so a test with several calls resets what it needs in between. A refused or failed
 * withdrawal must leave the database checksum unchanged.
 */
#include "BooksFixture.h"
#include "MeanwhilePrompt.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <functional>
#include <QByteArray>

namespace {

using TWithdraw = void (*)(const QString&);

// Gives each test two warehouses and three goods. The main warehouse 100001 starts with 90 of G1,
// 50 of G2 and 5 of G3, and 100002 with 20 of G2. The quantities in the tests are worked out from
// these figures, so a change here shifts their expected results.
class WithdrawalTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddWarehouse("100002", "分仓库");
        AddGoods("G1");
        AddGoods("G2");
        AddGoods("G3");
        // The 900 is the sum of the lines, 100 × 5 + 50 × 8.
        Receipt({"2026-01-01", "100001", "", {{"G1", 100, 5}, {"G2", 50, 8}}, 900, 400, 1});
        Receipt({"2026-01-01", "100002", "", {{"G2", 20, 10}}});
        ProductionReceipt("2026-01-01", "100001", {{"G3", 5, 20}});
        // Dated after the round-trip documents, so each of those is posted and withdrawn in front
        // of an existing later movement and not at the end of the ledger.
        Sale({"2026-01-20", "100001", "", {{"G1", 10, 9}}, 90, 50, 1});
    }

    // Everything a withdrawal must put back as it was before the posting.
    QString Books(bool withSalesCounter = true)
    {
        QStringList parts;
        // Each query folds its rows into one text; where rows are listed with their key, an inner
        // select sorts them so that equal contents give equal texts. Stock rows with quantity zero
        // are left out, so a row that a posting created and its withdrawal emptied counts the same
        // as no row.
        for (const char* sql : {
                 "select group_concat(x,';') from (select g_sn||'/'||ck_sn||'/'||kc_sl||'/'||kc_cbj||'/'||kc_xssl as x "
                 "from jxc_kcsp where kc_sl<>0 order by g_sn,ck_sn)",
                 "select group_concat(x,';') from (select g_sn||'/'||g_kc||'/'||g_pjjj||'/'||g_cgpl as x from jxc_goods "
                 "order by g_sn)",
                 "select group_concat(x,';') from (select id||'/'||gl_sqsl||'/'||gl_sqje||'/'||gl_kc||'/'||gl_pjjj||'/'"
                 "||gl_kczje as x from jxc_goodslist order by id)",
                 "select group_concat(x,';') from (select id||'/'||k_ljje as x from jxc_ysyfk order by id)",
                 "select group_concat(kh_lwje) from jxc_khxx", "select group_concat(ghs_lwje) from jxc_ghsxx",
                 "select group_concat(x,';') from (select id||'/'||ly_hhsl as x from jxc_bmlysp where ly_flag=1 and gl_djh in "
                 "(select gl_djh from jxc_bmlyd where ly_status=1))",
                 "select group_concat(jg_scsl) from jxc_planlb", "select group_concat(pl_jgzsl) from jxc_planpl"})
            parts << Text(sql);
        // g_xspl is kept apart because the sales return cases leave it out of the comparison.
        if (withSalesCounter)
            parts << Text("select group_concat(g_xspl) from jxc_goods");
        // One line for each query, so a failed comparison shows which table differs.
        return parts.join('\n');
    }

    QString StatusOf(const QString& table, const QString& prefix, const QString& docNo)
    {
        // The prefix gives the column names, for example j_status for j. A result of 0// means
        // status 0 with checker and check date both empty; a null in one of them would make the
        // whole text null.
        return Text("select " + prefix + "_status||'/'||" + prefix + "_checker||'/'||" + prefix + "_chkrq from " + table
                        + " where gl_djh=?",
                    {docNo});
    }
};

// One case of the round trip. post returns the number of the new document, withdraw takes that
// number, and header and column lead StatusOf to the document's row.
struct TRoundTrip {
    const char* name;
    // May be null. When set, it runs before the books are first read, so its effects must still be
    // there after the withdrawal.
    std::function<void()> prepare;
    std::function<QString()> post;
    TWithdraw withdraw;
    const char* header;
    const char* column;
    // Fixed start of the expected log text. The document number follows directly, so a colon at
    // its end, or none, is part of the check.
    const char* log;
    // When true, g_xspl is left out of the comparisons before and after, because withdrawing a
    // sales return is not expected to put that column back.
    bool salesCounterStays = false;
};

TEST_F(WithdrawalTest, EveryDocumentTypeRoundTrips)
{
    auto& f = *this;
    const std::vector<TRoundTrip> cases = {
        {"purchase receipt, two lines of one goods", nullptr,
         [&] { return f.Receipt({"2026-01-10", "100001", "", {{"G1", 10, 7}, {"G1", 5, 6}, {"G2", 5, 9}}, 145, 45, 1}); },
         WithdrawPurchaseReceipt, "jxc_jhd", "j", "取消审核采购入库单："},
        {"purchase return", nullptr,
         [&] { return f.PurchaseReturn({"2026-01-10", "100001", "", {{"G1", 5, 6}}, 30, 10, 1}); },
         WithdrawPurchaseReturn, "jxc_thd", "th", "取消审核采购退货单："},
        {"sale", nullptr,
         [&] { return f.Sale({"2026-01-10", "100001", "", {{"G1", 3, 12}, {"G2", 2, 15}}, 66, 0, 1}); }, WithdrawSales,
         "jxc_lsxsd", "ls", "取消审核商品销售单："},
        {"sales return", nullptr,
         [&] { return f.SalesReturn({"2026-01-10", "100001", "", {{"G1", 2, 12}}, 24, 4, 1}); }, WithdrawSalesReturn,
         "jxc_xsthd", "th", "取消审核顾客退货单：", true},
        {"sales return with the sale's discount line", nullptr,
         [&] {
             // Written without approval, so that the discount line can be added before the
             // posting. The lines then come to 2 × 12 - 2 = 22, the total given here.
             const QString no = f.WriteSalesReturn({"2026-01-10", "100001", "", {{"G1", 2, 12}}, 22, 22, 1});
             ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) values (?,'00000000',0,0,-2,?)",
                         {no, Comm::OperatorName});
             EXPECT_TRUE(ApproveSalesReturn(no));
             return no;
         },
         WithdrawSalesReturn, "jxc_xsthd", "th", "取消审核顾客退货单：", true},
        {"production receipt", nullptr, [&] { return f.ProductionReceipt("2026-01-10", "100001", {{"G1", 4, 6}}); },
         WithdrawProductionReceipt, "jxc_scrkd", "sc", "取消审核生产入库单："},
        {"production return", nullptr, [&] { return f.ProductionReturn("2026-01-10", "100001", {{"G1", 2, 5}}); },
         WithdrawProductionReturn, "jxc_scrkd", "sc", "取消审核次品返工单："},
        {"department issue", nullptr, [&] { return f.DeptIssue("2026-01-10", "100001", {{"G1", 5}}); }, WithdrawDeptIssue,
         "jxc_bmlyd", "ly", "取消审核部门领用单："},
        {"department return", [&] { f.DeptIssue("2026-01-05", "100001", {{"G1", 6}}); },
         [&] {
             // The issue of the preceding case is back at status 0 by now, so ly_status=1 finds
             // just the one from prepare.
             return f.DeptReturn("2026-01-10", f.Text("select gl_djh from jxc_bmlyd where ly_flag=1 and ly_status=1"), {{"G1", 2}});
         },
         WithdrawDeptReturn, "jxc_bmlyd", "ly", "取消审核部门退回单："},
        {"stock count", nullptr, [&] { return f.StockCount("2026-01-10", "100001", {{"G1", 85}}); }, WithdrawStockCount,
         "jxc_kcpd", "pd", "取消审核库存盘点单："},
        {"transfer", nullptr, [&] { return f.Transfer("2026-01-10", "100001", "100002", {{"G2", 5}}); }, WithdrawTransfer,
         "jxc_kcdbd", "db", "取消审核库存调拨单"},
        {"assembly for a plan",
         // The plan has 1 made by an earlier approved assembly, which it keeps.
         [&] {
             // jg_ddh is the link to the plan: the assemblies below pass the same D1 and so count
             // towards it.
             ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_status) values ('PL1','D1',1)");
             ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl) values ('PL1','G3',10,0)");
             ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_jgzsl) values ('PL1','G3','G1',1,0)");
             // Leaves jg_scsl at 1. The tested assembly adds 2, and its withdrawal has to return
             // to 1, not to 0.
             f.Assembly("2026-01-09", "100001", {"G3", 1}, {{"G1", 1, 0, -1, "100001"}}, "D1");
         },
         [&] {
             // The parts come from two warehouses, so the withdrawal must give each one back to
             // the warehouse it was taken from.
             return f.Assembly("2026-01-10", "100001", {"G3", 2}, {{"G1", 1, 0, -1, "100001"}, {"G2", 2, 0, -1, "100002"}},
                               "D1");
         },
         WithdrawAssembly, "jxc_scjgd", "jg", "取消审核生产加工单"},
        {"loss", nullptr, [&] { return f.Loss("2026-01-10", "100001", {{"G1", 3, 5}}); }, WithdrawLoss, "jxc_bsd", "bs",
         "取消审核商品报损单"},
        {"surplus", nullptr, [&] { return f.Surplus("2026-01-10", "100001", {{"G2", 2, 8}}); }, WithdrawSurplus, "jxc_byd",
         "by", "取消审核商品报溢单"},
    };
    // The cases share one database and run in order. Each leaves its withdrawn document and
    // whatever prepare posted for the cases after it.
    for (const TRoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        const QString before = Books(!c.salesCounterStays);
        const QString no = c.post();
        ExpectSoundBooks();
        // Without this, a posting that changed nothing would let the comparison after the
        // withdrawal pass by itself.
        ASSERT_NE(Books(!c.salesCounterStays), before);
        prompt->Answer(TAnswer::Yes);
        // The global still holds the ok of the preceding case.
        Comm::WithdrawResult.clear();
        c.withdraw(no);
        EXPECT_EQ(Comm::WithdrawResult, "ok");
        EXPECT_EQ(Books(!c.salesCounterStays).toStdString(), before.toStdString());
        EXPECT_EQ(StatusOf(c.header, c.column, no), "0//");
        // Ledger rows are deleted, not balanced by a counter-entry; the same holds for jxc_ysyfk
        // below.
        EXPECT_EQ(Text("select count(*) from jxc_goodslist where gl_djh=?", {no}), "0");
        EXPECT_EQ(Text("select count(*) from jxc_ysyfk where gl_djh=?", {no}), "0");
        EXPECT_EQ(LastLog(), QString::fromUtf8(c.log) + no);
        ExpectSoundBooks();
    }
}

TEST_F(WithdrawalTest, ConfirmationTextsAndANoChangesNothing)
{
    const QString sale = Sale({"2026-01-10", "100001", "", {{"G1", 1, 9}}});
    const QString count = StockCount("2026-01-21", "100001", {{"G1", 80}});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    prompt->Answer({TAnswer::No, TAnswer::No});
    WithdrawSales(sale);
    WithdrawStockCount(count);
    // The question for the sale names the document, the one for the stock count does not.
    EXPECT_EQ(prompt->Texts(), QStringList({"您的操作将取消当前选中的已审核单据：" + sale + "，确认吗？",
                                            "您的操作将取消当前的单据，确认吗？"}));
    EXPECT_EQ(prompt->Shown().first().caption, "信息提醒");
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

TEST_F(WithdrawalTest, RightsRefuseWithTheDocumentName)
{
    // Four strings of 32 zeros: the clerk starts without a single right.
    AddOperator("clerk", "100002", QString(32, '0'), QString(32, '0'), QString(32, '0'), QString(32, '0'));
    LoginAs("clerk", "100002");
    const struct {
        TWithdraw withdraw;
        const char* name;
        const char* column;
        // Place of the flag within the column, counted from 1 as SQLite's substr does.
        int position;
    } cases[] = {
        {WithdrawPurchaseReceipt, "采购进货单", "cggl", 12}, {WithdrawPurchaseReturn, "采购退货单", "cggl", 13},
        {WithdrawProductionReceipt, "生产入库单", "cggl", 14}, {WithdrawProductionReturn, "生产退库单", "cggl", 15},
        {WithdrawSales, "商品销售单", "xsgl", 12},           {WithdrawSalesReturn, "顾客退货单", "xsgl", 13},
        {WithdrawDeptIssue, "部门领用单", "xsgl", 14},       {WithdrawDeptReturn, "部门退回单", "xsgl", 15},
        {WithdrawStockCount, "库存盘点单", "kcgl", 10},      {WithdrawTransfer, "库存调拨单", "kcgl", 9},
        {WithdrawAssembly, "产品加工单", "rcgl", 2},         {WithdrawLoss, "商品报损单", "kcgl", 11},
        {WithdrawSurplus, "商品报溢单", "kcgl", 11},
    };
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    for (const auto& c : cases) {
        prompt->Clear();
        // No document was posted under this number, so the text shows which check comes first:
        // without the right the right is reported, with it the state of the document.
        c.withdraw("XX26010110001");
        EXPECT_EQ(prompt->Texts(), QStringList("您没有取消审核" + QString::fromUtf8(c.name) + "的权限！"));
        // Switches one flag on. For position 12 it joins 11 zeros, a 1 and the zeros from 13
        // onwards, which makes 32 again. There is no new login, so the withdrawal has to see the
        // changed role at its next call.
        ExecSqlText(QString("update jxc_role set %1=substr('%2',1,%3-1)||'1'||substr('%2',%3+1) where r_sn='100002'")
                        .arg(c.column, QString(32, '0'))
                        .arg(c.position));
        prompt->Clear();
        c.withdraw("XX26010110001");
        EXPECT_EQ(prompt->Texts(), QStringList("单据XX26010110001不是已审核的单据，不能取消审核！")) << c.name;
        // Back to zeros, so that the next case cannot pass on this flag and the final checksum can
        // match.
        ExecSqlText(QString("update jxc_role set %1='%2' where r_sn='100002'").arg(c.column, QString(32, '0')));
    }
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

TEST_F(WithdrawalTest, ApproverRuleUsesPositionTwelveOfTheApproversRole)
{
    QString rights(32, '1');
    AddOperator("clerk", "100002", rights, rights, rights, rights);
    // Index 11 is position 12 counted from 1. The clerk's role is already stored, so the clerk
    // keeps every flag and boss alone lacks this one.
    rights[11] = '0';
    AddOperator("boss", "100003", rights, rights, rights, rights);
    LoginAs("boss", "100003");
    const QString receipt = Receipt({"2026-01-10", "100001", "", {{"G1", 1, 5}}});
    const QString purchaseReturn = PurchaseReturn({"2026-01-10", "100001", "", {{"G1", 1, 5}}});
    const QString sale = Sale({"2026-01-10", "100001", "", {{"G1", 1, 9}}});
    // The clerk's own role has the flag and is still refused, so what counts is the role of the
    // person who approved the document.
    LoginAs("clerk", "100002");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    WithdrawPurchaseReceipt(receipt);
    WithdrawPurchaseReturn(purchaseReturn);
    WithdrawSales(sale);
    const QString tail = "，的审核人：boss\r\n\r\n不允许其他人取消审核！";
    EXPECT_EQ(prompt->Texts(), QStringList({"单据：" + receipt + tail, "单据：" + purchaseReturn + tail, "单据：" + sale + tail}));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    // The rule does not bind admin, who withdraws the same sale after one confirmation.
    LoginAs("admin", "100001");
    prompt->Answer(TAnswer::Yes);
    WithdrawSales(sale);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    ExpectSoundBooks();
}

TEST_F(WithdrawalTest, StockCountBatchModeSkipsOnlyTheConfirmation)
{
    const QString sale = Sale({"2026-01-10", "100001", "", {{"G1", 1, 9}}});
    // G3 rises from 5 to 105 and the sale below leaves 5, so withdrawing these 100 would end at
    // -95.
    const QString receipt = Receipt({"2026-01-10", "100001", "", {{"G3", 100, 1}}});
    Sale({"2026-01-11", "100001", "", {{"G3", 100, 2}}});
    // Set after the postings, so it affects the withdrawals alone.
    Comm::ModeFlag = "kcpd";
    WithdrawSales(sale);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_TRUE(prompt->Texts().isEmpty());
    Comm::WithdrawResult.clear();
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    // The single answer is meant for the negative stock question, since no confirmation comes
    // before it in this mode.
    prompt->Answer(TAnswer::No);
    WithdrawPurchaseReceipt(receipt);
    // Turns the question into a plain refusal, which takes no answer.
    Comm::Param_cs_kc = "0";
    WithdrawPurchaseReceipt(receipt);
    EXPECT_EQ(prompt->Texts(), QStringList({"该单据中至少一种商品库存不足，\r\n\r\n“G3”：出库将会出现负库存，是否继续？",
                                            "该单据中至少一种商品库存不足，\r\n\r\n“G3”：不能出库！"}));
    EXPECT_EQ(prompt->Shown().last().caption, "系统提示");
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

// Withdrawing a surplus, or a count that raised the stock, takes stock back
// out: a shortage is refused with negative stock off and asked with it on. A
// count that lowered the stock gives it back and is never short.
TEST_F(WithdrawalTest, SurplusAndRaisingCountWithdrawalsTestTheShortage)
{
    Comm::Param_cs_kc = "0";
    // G2 goes from 50 to 55 and the sale empties it, so taking the surplus back would leave -5.
    const QString surplus = Surplus("2026-01-21", "100001", {{"G2", 5, 8}});
    Sale({"2026-01-22", "100001", "", {{"G2", 55, 9}}});
    const QString raised = StockCount("2026-01-21", "100001", {{"G1", 95}});
    // Sold on the day of the count, because a movement on a later day would itself be a reason to
    // refuse the withdrawal.
    Sale({"2026-01-21", "100001", "", {{"G1", 95, 9}}});
    const QString lowered = StockCount("2026-01-21", "100001", {{"G3", 2}});
    Sale({"2026-01-21", "100001", "", {{"G3", 10, 30}}});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    WithdrawSurplus(surplus);
    WithdrawStockCount(raised);
    const QString shortOf = "该单据中至少一种商品库存不足，\r\n\r\n“";
    // For these two withdrawals the shortage test comes before the confirmation, so the refusal is
    // the only text shown.
    EXPECT_EQ(prompt->Texts(), QStringList({shortOf + "G2”：不能出库！", shortOf + "G1”：不能出库！"}));
    Comm::Param_cs_kc = "1";
    prompt->Clear();
    // A No to the negative stock question ends the withdrawal, and the confirmation is not
    // reached.
    prompt->Answer({TAnswer::No, TAnswer::No});
    WithdrawSurplus(surplus);
    WithdrawStockCount(raised);
    EXPECT_EQ(prompt->Texts(), QStringList({shortOf + "G2”：出库将会出现负库存，是否继续？",
                                            shortOf + "G1”：出库将会出现负库存，是否继续？"}));
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    Comm::Param_cs_kc = "0";
    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    WithdrawStockCount(lowered);
    EXPECT_EQ(prompt->Texts(), QStringList("您的操作将取消当前的单据，确认吗？"));
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    // The count lowered G3 from 5 to 2 and the sale of 10 left -8. Withdrawing the count gives 3
    // back, hence -5. The stock is still negative, but it rises, so there is nothing to refuse.
    EXPECT_DOUBLE_EQ(StockQty("G3"), -5);
    ExpectSoundBooks();
}

// Another operator sells the stock between the shortage test and the write:
// with negative stock off the withdrawal is refused inside its transaction
// with the same message, and writes nothing.
TEST_F(WithdrawalTest, ShortageIsTestedAgainInsideTheWithdrawal)
{
    Comm::Param_cs_kc = "0";
    const struct {
        const char* name;
        std::function<QString()> post;
        TWithdraw withdraw;
        const char* goods;
        // The whole stock of the main warehouse after post, for example 90 - 10 + 4 = 84 in the
        // first case. The order of the cases matters: each sale leaves zero, so the receipt of G1
        // then starts from 0 and gives 10.
        double sellAll;
    } cases[] = {
        {"department return",
         [&] {
             return DeptReturn("2026-01-21", DeptIssue("2026-01-21", "100001", {{"G1", 10, 5}}), {{"G1", 4, 5}});
         },
         WithdrawDeptReturn, "G1", 84},
        {"receipt", [&] { return Receipt({"2026-01-21", "100001", "", {{"G1", 10, 5}}}); }, WithdrawPurchaseReceipt, "G1", 10},
        {"production receipt", [&] { return ProductionReceipt("2026-01-21", "100001", {{"G3", 5, 20}}); },
         WithdrawProductionReceipt, "G3", 10},
        {"surplus", [&] { return Surplus("2026-01-21", "100001", {{"G2", 5, 8}}); }, WithdrawSurplus, "G2", 55},
        {"raising count", [&] { return StockCount("2026-01-21", "100001", {{"G1", 95}}); }, WithdrawStockCount, "G1", 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = c.post();
        QByteArray sold;
        // The sale is posted from inside the prompt, when the first shortage test has already
        // passed. The checksum is taken there too, because the state to be kept is the one after
        // the sale.
        TMeanwhilePrompt meanwhile([&] {
            Sale({"2026-01-21", "100001", "", {{c.goods, c.sellAll, 9}}});
            sold = DatabaseChecksum(F_DataModule->ADOConn);
        });
        Comm::WithdrawResult.clear();
        c.withdraw(no);
        EXPECT_EQ(meanwhile.notices,
                  QStringList("该单据中至少一种商品库存不足，\r\n\r\n“" + QString(c.goods) + "”：不能出库！"));
        EXPECT_EQ(Comm::WithdrawResult, "");
        // An empty checksum would mean that the sale never ran, and the comparison below would
        // prove nothing.
        ASSERT_FALSE(sold.isEmpty());
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), sold);
        EXPECT_DOUBLE_EQ(StockQty(c.goods), 0);
    }
    ExpectSoundBooks();
}

TEST_F(WithdrawalTest, StockCountRefusedAfterALaterMovement)
{
    // The count takes G1 from 90 to 80 and the receipt raises it to 83. Undoing the count adds its
    // difference of 10, which gives the 93 checked below and not the 90 from before the count.
    const QString count = StockCount("2026-01-21", "100001", {{"G1", 80}});
    Receipt({"2026-01-21", "100001", "", {{"G1", 3, 5}}});
    // Sold from the other warehouse and still in the way: later movements of the goods block the
    // count whichever warehouse they touch.
    const QString later = Sale({"2026-01-22", "100002", "", {{"G1", 1, 9}}});
    WithdrawStockCount(count);
    EXPECT_EQ(prompt->Texts(), QStringList("在【2026-01-21】日期之后盘点商品已发生业务，\r\n\r\n单号为：【" + later
                                           + "】，\r\n\r\n该盘点单 " + count + " 不能撤销！"));
    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    WithdrawSales(later);
    prompt->Answer(TAnswer::Yes);
    WithdrawStockCount(count);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_DOUBLE_EQ(StockQty("G1"), 93) << "the count's difference is taken back, the same-day receipt stays";
    ExpectSoundBooks();
}

// A later row without a number (a synchronisation's, an opening row) comes
// first: the count is still refused, naming the first later document.
TEST_F(WithdrawalTest, StockCountRefusedAfterALaterRowWithoutANumber)
{
    const QString count = StockCount("2026-01-21", "100001", {{"G1", 80}});
    // The quantity is 0, so the row moves no stock; its later date is enough to block the count.
    ExecSqlText("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,ck_name,gl_sl,gl_dj,gl_zje,ghs_name,gl_note) "
                "values ('qc','','2026-01-22','G1','100001','主仓库',0,5,0,'同步','库存同步')");
    const QString later = Sale({"2026-01-23", "100001", "", {{"G1", 2, 9}}});
    auto refusal = [&](const QString& named) {
        return QStringList("在【2026-01-21】日期之后盘点商品已发生业务，\r\n\r\n单号为：【" + named + "】，\r\n\r\n该盘点单 "
                           + count + " 不能撤销！");
    };
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    WithdrawStockCount(count);
    EXPECT_EQ(prompt->Texts(), refusal(later));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    prompt->Clear();
    prompt->Answer(TAnswer::Yes);
    WithdrawSales(later);
    const QByteArray withoutSale = DatabaseChecksum(F_DataModule->ADOConn);
    Comm::WithdrawResult.clear();
    WithdrawStockCount(count);
    // With the sale gone only the row without a number is later, and its ghs_name takes the place
    // of the number. The confirmation for the sale is also among the texts, so only the last one
    // is compared.
    EXPECT_EQ(prompt->Texts().last(), refusal("同步").last());
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), withoutSale);
}

TEST_F(WithdrawalTest, AssemblyWithScrapIsRefusedAndPlansNeverGoBelowZero)
{
    // PL2 has an empty order number and 7 already made. An assembly without an order number would
    // change it if empty were allowed to match empty.
    ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_status) values ('PL1','D1',1),('PL2','',1)");
    ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl) values ('PL1','G3',10,0),('PL2','G3',10,7)");
    ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_jgzsl) values ('PL1','G3','G1',1,0)");
    const QString plain = Assembly("2026-01-10", "100001", {"G3", 1}, {{"G1", 1, 0, -1, "100001"}});
    const QString planned = Assembly("2026-01-10", "100001", {"G3", 2}, {{"G1", 1, 0, -1, "100001"}}, "D1");
    // The plan now shows less than the assembly made, so 1 - 2 has to stop at 0.
    ExecSqlText("update jxc_planlb set jg_scsl=1 where gl_djh='PL1'");
    // One scrapped piece is enough to block the withdrawal, and the refusal comes before any
    // confirmation.
    ExecSqlText("update jxc_scjgdlb set jg_bfsl=1 where gl_djh=?", {plain});
    WithdrawAssembly(plain);
    EXPECT_EQ(prompt->Texts(), QStringList("该单据已经出现报废信息，不能取消审核！"));
    prompt->Answer(TAnswer::Yes);
    WithdrawAssembly(planned);
    EXPECT_EQ(Text("select group_concat(jg_scsl) from (select jg_scsl from jxc_planlb order by id)"), "0,7")
        << "an empty order number links no plan";
    EXPECT_EQ(Text("select pl_jgzsl from jxc_planpl"), "0");
    ExpectSoundBooks();
}

TEST_F(WithdrawalTest, ChecksComeBeforeAnyWrite)
{
    Comm::Param_cs_kc = "0";
    // G3 rises from 5 to 10 and the later sale takes all 10, so the 5 returned pieces are no
    // longer there to take back.
    const QString back = SalesReturn({"2026-01-10", "100001", "", {{"G3", 5, 30}}});
    // A second header with the same number but status 0. A refused withdrawal must neither remove
    // nor change it.
    ExecSqlText("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_status) values (?,'100001','100001','2026-01-10',0)",
                {back});
    // The 5 pieces are sold from the receiving warehouse, so the shortage has to be found there,
    // although 100001 still holds 85.
    const QString transfer = Transfer("2026-01-10", "100001", "100002", {{"G1", 5}});
    Sale({"2026-01-11", "100001", "", {{"G3", 10, 30}}});
    Sale({"2026-01-11", "100002", "", {{"G1", 5, 9}}});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    WithdrawSalesReturn(back);
    WithdrawTransfer(transfer);
    // Here the confirmation comes before the shortage test, the reverse of the order for a surplus
    // or a stock count.
    EXPECT_EQ(prompt->Texts(), QStringList({"您的操作将取消当前选中的已审核单据：" + back + "，确认吗？",
                                            "该单据中至少一种商品库存不足，\r\n\r\n“G3”：不能出库！",
                                            "您的操作将取消当前选中的已审核单据：" + transfer + "，确认吗？",
                                            "该单据中至少一种商品库存不足，\r\n\r\n“G1”：不能出库！"}));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "the pending copy and the log stay as they were";
}

TEST_F(WithdrawalTest, FailureMidwayLeavesEverythingAsBefore)
{
    const QString no = Receipt({"2026-01-10", "100001", "", {{"G1", 10, 7}}, 70, 0, 1});
    // Fires when a jxc_ysyfk row is deleted, so the withdrawal must reach that step and find the
    // row booked by this receipt.
    ExecSqlText("create trigger t_fail before delete on jxc_ysyfk begin select raise(abort,'locked'); end");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    prompt->Answer(TAnswer::Yes);
    EXPECT_THROW(WithdrawPurchaseReceipt(no), EDbError);
    // The abort in the trigger undoes only its own statement, so equal checksums require the whole
    // withdrawal to be rolled back.
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    EXPECT_EQ(Comm::WithdrawResult, "");
}

} // namespace
