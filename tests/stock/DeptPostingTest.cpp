#include "DeptFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/postings/DeptPostings.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "stock/DeptBook.h"

namespace {

using TDeptPostingTest = TDeptTest;

QString OverReturn(const QString& issueNo)
{
    return QStringLiteral("“领用商品”（领用单") + issueNo + QStringLiteral("）：退回数量不能大于剩余数量！");
}

TEST_F(TDeptPostingTest, AnIssueTakesStockOutAtItsCostAndAReturnBringsItBackOntoTheIssueLine)
{
    const QString issue = Approved(WriteIssue({{G, 4}}));
    const qint64 line = IssueLineId(issue);
    EXPECT_EQ(LedgerRows(issue), QStringLiteral("ly 4 10 100009 一车间 %1").arg(line));
    EXPECT_EQ(StockQty(G, A), 6);
    EXPECT_EQ(GoodsQty(G), 6);
    EXPECT_EQ(Num("select id2 from jxc_bmlysp where id=?", {line}), line);
    EXPECT_EQ(Text("select ly_status||'/'||ly_checker||'/'||ly_chkrq from jxc_bmlyd where gl_djh=?", {issue}),
              "1/admin/" + Today());
    EXPECT_EQ(LastLog(), "部门领用单" + issue + "通过审核，共1种商品");
    ExpectSoundBooks();

    const QString back = Approved(WriteReturn(issue, {{G, 3}}));
    EXPECT_EQ(LedgerRows(back), QStringLiteral("lt -3 -7.5 100009 一车间 %1").arg(line));
    EXPECT_EQ(StockQty(G, A), 9);
    EXPECT_EQ(IssueLine(issue), "4/3/0");
    EXPECT_EQ(LastLog(), "部门退回单" + back + "通过审核，共1种商品");
    ExpectSoundBooks();

    // Withdrawn in turn, each gives back what it moved.
    prompt->Answer({TAnswer::Yes, TAnswer::Yes});
    WithdrawDeptReturn(back);
    EXPECT_EQ(IssueLine(issue), "4/0/0");
    EXPECT_EQ(StockQty(G, A), 6);
    ExpectSoundBooks();
    WithdrawDeptIssue(issue);
    EXPECT_EQ(StockQty(G, A), 10);
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh in (?,?)", {issue, back}), 0);
    ExpectSoundBooks();
}

// Returns add up on the issue line; what is outstanding is re-checked inside
// each approval, so two pending returns of the same goods cannot both pass.
TEST_F(TDeptPostingTest, ReturnsAddUpAndNeverExceedWhatIsOutstanding)
{
    const QString issue = Approved(WriteIssue({{G, 10}}));
    Approved(WriteReturn(issue, {{G, 2}}));
    Approved(WriteReturn(issue, {{G, 3}}));
    EXPECT_EQ(IssueLine(issue), "10/5/0");
    EXPECT_EQ(OutstandingQty(IssueLineId(issue)), 5);

    const QString first = WriteReturn(issue, {{G, 5}});
    const QString second = WriteReturn(issue, {{G, 5}});
    EXPECT_TRUE(Approve(first));
    EXPECT_FALSE(Approve(second));
    EXPECT_EQ(prompt->LastText(), OverReturn(issue));
    EXPECT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {second}), "0");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {second}), 0);
    EXPECT_EQ(IssueLine(issue), "10/10/0");
    EXPECT_EQ(StockQty(G, A), 10);
    ExpectSoundBooks();
}

TEST_F(TDeptPostingTest, WrittenOffOrUnapprovedIssueLinesTakeNoReturn)
{
    const QString issue = Approved(WriteIssue({{G, 10}}));
    const QString four = Approved(WriteReturn(issue, {{G, 4}}));
    ExecSqlText("update jxc_bmlysp set ly_qxsl=ly_sl-ly_hhsl where gl_djh=?", {issue});
    const QString more = WriteReturn(issue, {{G, 1}});
    EXPECT_FALSE(Approve(more));
    EXPECT_EQ(prompt->LastText(), OverReturn(issue));

    // The withdrawn return's 4 are outstanding again, the written-off 6 are not.
    prompt->Answer(TAnswer::Yes);
    WithdrawDeptReturn(four);
    EXPECT_EQ(IssueLine(issue), "10/0/6");
    EXPECT_EQ(OutstandingQty(IssueLineId(issue)), 4);
    EXPECT_FALSE(Approve(WriteReturn(issue, {{G, 4.01}})));
    Approved(WriteReturn(issue, {{G, 4}}));

    const QString pending = WriteIssue({{G, 2}});
    EXPECT_FALSE(Approve(WriteReturn(pending, {{G, 1}})));
    EXPECT_EQ(prompt->LastText(), OverReturn(pending));
    ExpectSoundBooks();
}

// No more can come back than was issued. An issue that approved returns point
// at stays approved until they are withdrawn; once they are, it may be
// withdrawn, changed and approved again from scratch.
TEST_F(TDeptPostingTest, AnIssueUnderApprovedReturnsIsNotWithdrawn)
{
    const QString issue = Approved(WriteIssue({{G, 6}}));
    const QString two = Approved(WriteReturn(issue, {{G, 2}}));
    const QString one = Approved(WriteReturn(issue, {{G, 1}}));
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    Comm::WithdrawResult.clear();
    WithdrawDeptIssue(issue);
    EXPECT_EQ(prompt->Texts(), QStringList("单据：" + issue + "，已有已审核的退回单：" + two + "、" + one
                                           + "\r\n\r\n请先取消审核这些退回单！"));
    EXPECT_EQ(Comm::WithdrawResult, "");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    prompt->Answer({TAnswer::Yes, TAnswer::Yes, TAnswer::Yes});
    WithdrawDeptReturn(two);
    WithdrawDeptReturn(one);
    WithdrawDeptIssue(issue);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    ExecSqlText("update jxc_bmlysp set ly_sl=1,ly_zje=2.5 where gl_djh=?", {issue});
    Approved(issue);
    EXPECT_EQ(IssueLine(issue), "1/0/0");
    EXPECT_EQ(StockQty(G, A), 9);
    ExpectSoundBooks();
}

// Books written before that rule may hold a pending issue that approved
// returns point at: approving it below what came back is refused, and the
// books' check names every line returned beyond its issue.
TEST_F(TDeptPostingTest, AnIssueIsNeverApprovedBelowWhatCameBackOfIt)
{
    const QString issue = WriteIssue({{G, 6}});
    const QString back = WriteReturn(issue, {{G, 2}});
    ExecSqlText("update jxc_bmlyd set ly_status=1 where gl_djh=?", {back});
    ExecSqlText("update jxc_bmlysp set ly_sl=1,ly_zje=2.5 where gl_djh=?", {issue});
    EXPECT_EQ(CheckLedgerInvariants(),
              QStringList(QStringLiteral("领用单%1第 %2 行：领用 1，已审核退回 2").arg(issue).arg(IssueLineId(issue))));
    EXPECT_FALSE(Approve(issue));
    EXPECT_EQ(prompt->LastText(), "“领用商品”（领用单" + issue + "）：已退回数量大于领用数量，不能审核！");
    EXPECT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {issue}), "0");
    EXPECT_EQ(StockQty(G, A), 10);

    ExecSqlText("update jxc_bmlysp set ly_sl=2,ly_zje=5 where gl_djh=?", {issue});
    Approved(issue);
    EXPECT_EQ(IssueLine(issue), "2/2/0");
    ExpectSoundBooks();
    ExecSqlText("update jxc_bmlysp set ly_hhsl=3 where id=?", {IssueLineId(issue)});
    EXPECT_EQ(CheckLedgerInvariants(),
              QStringList(QStringLiteral("领用单%1第 %2 行：领用 2，记为已退回 3").arg(issue).arg(IssueLineId(issue))));
}

TEST_F(TDeptPostingTest, AShortageIsRefusedWithNegativeStockOffAndAskedWithItOn)
{
    Comm::Param_cs_kc = QStringLiteral("0");
    const QString issues[] = {WriteIssue({{G, 6}}), WriteIssue({{G, 6}}), WriteIssue({{G, 3}})};
    EXPECT_TRUE(Approve(issues[0]));
    EXPECT_FALSE(Approve(issues[1]));
    EXPECT_EQ(prompt->Texts(), QStringList{"该单据中至少一种商品库存不足，\r\n\r\n“G”：不能领用！"});
    EXPECT_TRUE(Approve(issues[2]));
    EXPECT_EQ(StockQty(G, A), 1);

    Comm::Param_cs_kc = QStringLiteral("1");
    prompt->Answer(TAnswer::No);
    EXPECT_FALSE(Approve(issues[1]));
    EXPECT_EQ(prompt->LastText(), "该单据中至少一种商品库存不足，\r\n\r\n“G”：领用将会出现负库存，是否继续？");
    EXPECT_EQ(Text("select ly_status from jxc_bmlyd where gl_djh=?", {issues[1]}), "0");
    ExpectSoundBooks();
}

// With quantity decimals 2, 1.5 kits of 0.25 each issue 0.38 (not 0.375):
// the line, its ledger row and the stock row agree, and the stock check
// lists nothing.
TEST_F(TDeptPostingTest, AKitIssuesWhatItNeedsHeldToTheQuantityDecimals)
{
    Comm::QtyDecimals = 2;
    AddGoods("K", "套件");
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn) values ('K',?,0.25,'',?)", {G, A});
    const QString number = AddKitComponents(GetNewDocNoForDate("jxc_bmlysp", "gl_djh", "LY", Today()), Today(), "K", 1.5, A);
    WriteIssueHeader(number, A, Today(), Num("select sum(ly_zje) from jxc_bmlysp where gl_djh=?", {number}));
    Approved(number);
    EXPECT_EQ(IssueLine(number), "0.38/0/0");
    EXPECT_EQ(Text("select gl_sl||'/'||gl_kc from jxc_goodslist where gl_djh=?", {number}), "0.38/9.62");
    EXPECT_EQ(StockQty(G, A), 9.62);
    EXPECT_TRUE(ListStockDifferences(QString(), QStringLiteral("-1")).empty());
    ExpectSoundBooks();
}

// Components at 614.49 and 354.21 issued 1.5 each cost 921.735 and 531.315:
// a kit's lines carry their amounts at the places of the document's totals
// (the total places when switched on, else the price decimals), so the lines
// add up to what the footer, the pending list and the close show.
TEST_F(TDeptPostingTest, AKitsLineAmountsFollowThePlacesOfTheTotals)
{
    AddGoods("M1", "材料一");
    AddGoods("M2", "材料二");
    AddGoods("K", "套件");
    Receipt({"2021-03-01", A, "", {{"M1", 10, 614.49}, {"M2", 10, 354.21}}});
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn) values ('K','M1',1.5,'',?),('K','M2',1.5,'',?)",
                {A, A});
    const struct {
        const char* totalsOn;
        int priceDecimals;
        const char* amounts;
    } cases[] = {{"0", 2, "921.74/531.32"}, {"1", 2, "921.7/531.3"}, {"0", 3, "921.735/531.315"}};
    Comm::Param_cs_jews = "1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amounts);
        Comm::Param_cs_zjews = c.totalsOn;
        Comm::PriceDecimals = c.priceDecimals;
        const QString number =
            AddKitComponents(GetNewDocNoForDate("jxc_bmlysp", "gl_djh", "LY", Today()), Today(), "K", 1, A);
        EXPECT_EQ(Text("select group_concat(ly_zje,'/') from (select ly_zje from jxc_bmlysp where gl_djh=? "
                       "order by id)",
                       {number}),
                  c.amounts);
        ExecSqlText("delete from jxc_bmlysp where gl_djh=?", {number});
    }
}

// Its cost then follows its ledger, whose row carries the goods' average.
TEST_F(TDeptPostingTest, AWarehouseWithoutAStockRowGetsANegativeOneAtTheLineCost)
{
    prompt->Answer(TAnswer::Yes);
    const QString issue = Approved(WriteIssue({{G, 4, 3}}, B));
    EXPECT_EQ(Text("select kc_sl||'/'||kc_cbj from jxc_kcsp where ck_sn=? and g_sn=?", {B, G}), "-4/2.5");
    ExpectSoundBooks();
}

// A master row the ledger rows join to is gone: approving would move nothing.
TEST_F(TDeptPostingTest, AnIssueWhoseJoinsWouldDropLinesIsRefused)
{
    const QString noDepartment = WriteIssue({{G, 1}});
    ExecSqlText("update jxc_bmlyd set de_sn='999999' where gl_djh=?", {noDepartment});
    const QString noWarehouse = WriteIssue({{G, 1}}, "999999");
    const QString noGoods = WriteIssue({{"GONE", 1}});
    for (const QString& no : {noDepartment, noWarehouse, noGoods})
        EXPECT_FALSE(Approve(no)) << no.toStdString();
    EXPECT_EQ(prompt->Texts(), (QStringList{"单据" + noDepartment + "的部门“999999”不存在，不能审核！",
                                           "单据" + noWarehouse + "的仓库“999999”不存在，不能审核！",
                                           "单据" + noGoods + "中的商品“GONE”不存在，不能审核！"}));
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_flag='ly'"), 0);
}

} // namespace
