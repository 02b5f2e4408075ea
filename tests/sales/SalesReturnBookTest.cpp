#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "sales/SalesReturnKind.h"
#include <limits>

namespace {

// The sales return on the framework's shared writes, without its window.
class SalesReturnBookTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddWarehouse("100002", "分仓库");
        AddCustomer("100002", "第二客户");
        for (const char* g : {"G1", "G2", "G3", "G4"})
            AddGoods(g);
        ExecSqlText("update jxc_goods set g_jy=0");
    }

    const TDocumentKind& kind = SalesReturnKind();


    QString Lines(const QString& number)
    {
        return Text("select group_concat(x,';') from (select g_sn||'/'||th_sl||'/'||th_zje||'/'||a_name as x "
                    "from jxc_xsthsp where gl_djh=? order by id)",
                    {number});
    }
};

// The faults mended for sales hold for returns: a repeated scan raises the
// operator's own line only, the total counts the operator's own lines only, and
// renumbering moves only the operator's own lines.
TEST_F(SalesReturnBookTest, ScansTotalsAndRenumberingKeepToTheOperatorsOwnLines)
{
    const QString number = DrawDocNo(kind, "2026-02-03");
    EXPECT_TRUE(number.startsWith("XT260203"));
    Comm::OperatorName = "clerk";
    AddScannedGoods(kind, number, "2026-02-03", "G1", 8);
    Comm::OperatorName = "admin";
    QString inForce = AddScannedGoods(kind, number, "2026-02-03", "G1", 10);
    ASSERT_NE(inForce, number);
    EXPECT_EQ(Lines(number), "G1/1/8/clerk");
    EXPECT_EQ(AddScannedGoods(kind, inForce, "2026-02-03", "G1", 10), inForce);
    ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name,a_seat) "
                "values (?,'00000000',0,0,-3,'admin',seat())",
                {inForce});
    EXPECT_EQ(Lines(inForce), "G1/2/20/admin;00000000/0/-3/admin");
    // The pseudo goods line of a return is the copied sale's discount: it counts.
    EXPECT_DOUBLE_EQ(OwnLinesTotal(kind, inForce), 17);
    EXPECT_EQ(OwnLineCount(kind, inForce), 2);

    MoveOwnLines(kind, inForce, "XT26020400001");
    EXPECT_EQ(Lines("XT26020400001"), "G1/2/20/admin;00000000/0/-3/admin");
    EXPECT_EQ(Lines(number), "G1/1/8/clerk");
}

// One login on two seats drafting under one number: this seat's scan, total,
// save and renumbering never take the other seat's lines.
TEST_F(SalesReturnBookTest, AnotherSeatOfTheSameLoginKeepsItsOwnLines)
{
    const QString number = DrawDocNo(kind, "2026-02-03");
    ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name,a_seat) values (?,'G1',8,1,8,'admin','x')",
                {number});
    const QString inForce = AddScannedGoods(kind, number, "2026-02-03", "G1", 10);
    ASSERT_NE(inForce, number);
    EXPECT_DOUBLE_EQ(OwnLinesTotal(kind, number), 0);
    EXPECT_EQ(OwnLineCount(kind, number), 0);
    MoveOwnLines(kind, number, "XT26020400001");
    EXPECT_EQ(Text("select count(*) from jxc_xsthsp where gl_djh='XT26020400001'"), "0");
    ASSERT_EQ(SaveDraft(kind, {inForce, "2026-02-03", "100001", "100001", "100001", "", 10, 10, 1}), inForce);
    EXPECT_EQ(Lines(inForce), "G1/1/10/admin");
    EXPECT_EQ(Lines(number), "G1/1/8/admin");
}

// Lines that each fit may add up past what the books hold: such a total is
// refused before anything is written.
TEST_F(SalesReturnBookTest, ATotalPastTheBooksIsNeverSaved)
{
    const QString number = DrawDocNo(kind, "2026-02-03");
    AddScannedGoods(kind, number, "2026-02-03", "G1", 8);
    for (const double due : {1e22, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(SaveDraft(kind, {number, "2026-02-03", "100001", "100001", "100001", "", due, 0, 1}), EDbError);
    EXPECT_EQ(Text("select count(*) from jxc_xsthd"), "0");
}

// The header change never asks about stock for a return, yet refuses a
// warehouse without a stock row of one of its goods (the pseudo goods aside).
TEST_F(SalesReturnBookTest, HeaderChangeNeedsEveryGoodsStockedInTheWarehouse)
{
    Receipt({"2026-02-01", "100001", "", {{"G1", 10, 5}, {"G2", 10, 5}}});
    Receipt({"2026-02-01", "100002", "", {{"G1", 1, 5}}});
    const QString back = WriteSalesReturn({"2026-02-03", "100001", "", {{"G1", 20, 9}, {"G2", 1, 9}}});
    ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) values (?,'00000000',0,0,-3,'admin')",
                {back});
    EXPECT_TRUE(kind.ChecksHeaderWarehouse());
    EXPECT_FALSE(kind.TakesStock());
    EXPECT_EQ(GoodsMissingFrom(kind, back, "100001"), "");
    EXPECT_EQ(GoodsMissingFrom(kind, back, "100002"), "G2");
}

// checkDj on the return: posted by the sales return posting, the stock back
// in the warehouse; deleting a pending return logs it under its own name.
TEST_F(SalesReturnBookTest, ApprovalPostsAndDeletionLogsTheReturn)
{
    Receipt({"2026-02-01", "100001", "", {{"G1", 10, 5}}});
    Sale({"2026-02-02", "100001", "", {{"G1", 4, 9}}, 36, 36, 1});
    const QString back = WriteSalesReturn({"2026-02-03", "100001", "", {{"G1", 1, 9}}, 9, 0, 1});
    EXPECT_TRUE(ApproveDocument(kind, back));
    EXPECT_EQ(Text("select th_status||'/'||th_checker from jxc_xsthd where gl_djh=?", {back}), "1/admin");
    EXPECT_DOUBLE_EQ(StockQty("G1"), 7);
    EXPECT_FALSE(ApproveDocument(kind, back));
    ExpectSoundBooks();

    const QString pending = WriteSalesReturn({"2026-02-03", "100001", "", {{"G1", 1, 9}}});
    EXPECT_TRUE(DeletePending(kind, pending));
    EXPECT_EQ(LastLog(), "删除顾客退货单：" + pending);
    EXPECT_EQ(Text("select count(*) from jxc_xsthsp where gl_djh=?", {pending}), "0");
}

// A whole-sale return copies every line of the sale with its price, discount
// rate, discounted amount, serial numbers and cost, the discount line of the
// pseudo goods included, whose amount counts in the return's due: approving
// gives back the stock and the receivable of the sale exactly, and withdrawing
// takes them out again.
TEST_F(SalesReturnBookTest, WholeSaleReturnGivesBackWhatTheSaleMoved)
{
    const TDocumentKind& back = kind;
    Receipt({"2026-02-01", "100001", "", {{"G1", 10, 5}, {"G2", 5, 4}}});
    const QString before = StockAndReceivable();
    const QString sold = WriteSale({"2026-02-02", "100001", "", {{"G1", 3, 10, 27}, {"G2", 1, 8}}, 35, 33, 0});
    ExecSqlText("update jxc_lsxssp set ls_dzl=0.9,g_xlh='SN1' where gl_djh=? and g_sn='G1'", {sold});
    BalanceSalesDoc(sold, 33, 35);
    ASSERT_TRUE(ApproveSales(sold));
    const QString afterSale = StockAndReceivable();
    ASSERT_NE(afterSale, before);

    const QString number = DrawDocNo(back, "2026-02-05");
    const TCopiedHeader h = CopyWholeDocument(back, number, sold);
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.partySn, "100001");
    EXPECT_DOUBLE_EQ(h.paid, 33);
    EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||th_dj||'/'||th_sl||'/'||th_zje||'/'||th_dzl||'/'"
                   "||th_zhje||'/'||coalesce(g_xlh,'')||'/'||th_cbj||'/'||th_zcb||'/'||a_name as x from jxc_xsthsp "
                   "where gl_djh=? order by id)",
                   {number})
                  .toStdString(),
              "G1/10/3/27/0.9/27/SN1/5/15/admin;G2/8/1/8/1/8//4/4/admin;00000000/0/0/-2/1/-2//0/0/admin");
    const double due = OwnLinesTotal(back, number);
    EXPECT_DOUBLE_EQ(due, 33);

    const QString saved = SaveDraft(back, {number, "2026-02-05", h.partySn, "100001", "100001", h.note, due, h.paid, 1});
    EXPECT_EQ(Text("select th_yfje||'/'||th_sfje||'/'||th_jsfs||'/'||th_qk from jxc_xsthd where gl_djh=?", {saved}),
              "-33/-33/1/0");
    ASSERT_TRUE(ApproveDocument(back, saved));
    EXPECT_EQ(StockAndReceivable(), before);
    ExpectSoundBooks();

    prompt->Answer(TAnswer::Yes);
    WithdrawSalesReturn(saved);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_EQ(StockAndReceivable(), afterSale);
    ExpectSoundBooks();
}

} // namespace
