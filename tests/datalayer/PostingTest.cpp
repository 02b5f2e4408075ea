/*
 * Writes purchase and sales documents and their returns into test books, approves them, and
 * compares the rows that posting leaves in the ledger, stock, goods, balance, price-memory and log
 * tables. The Write helpers store a document unapproved so that a test can alter or balance it
 * first; Receipt, Sale and the two return helpers also approve it. Balancing has to come before
 * approval, because approval copies the document's lines and totals into the books. Refused or
 * failed approvals are checked by comparing database checksums, and many tests end with
 * ExpectSoundBooks.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QByteArray>
#include <QDate>

namespace {

// Approval stamps the current day whatever date the document carries, so approval and price-memory
// dates are compared with this.
QString Today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

class PostingTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddGoods("G1", "螺丝");
        AddGoods("G2", "螺母");
    }

    // One ledger row's columns, by name, as text.
    QString Cell(const QString& docNo, const QString& goodsSn, const QString& column)
    {
        // The column text is spliced into the statement, so callers may pass a whole SQL
        // expression that joins several columns with slashes. When a document has several lines of
        // the same goods, only the first ledger row is read.
        return Text("select " + column + " from jxc_goodslist where gl_djh=? and g_sn=? order by id limit 1",
                    {docNo, goodsSn});
    }
};

TEST_F(PostingTest, PurchaseReceiptWritesEveryRow)
{
    // Each line is goods, quantity and price; after the lines come the amount due, the amount paid
    // and the settlement mode. Here 10 x 5 + 4 x 2.5 = 60, paid in full. The empty third field
    // leaves the supplier at the default 100001.
    const QString no = Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}, {"G2", 4, 2.5}}, 60, 60, 1});
    struct TCell {
        const char* column;
        const char* value;
    };
    const TCell cells[] = {
        {"gl_flag", "cj"},   {"gl_kdrq", "2026-01-05"}, {"g_name", "螺丝"},       {"dw_name", "个"},
        {"gl_dj", "5"},      {"gl_sl", "10"},           {"gl_zje", "50"},         {"gl_lr", "0"},
        {"gl_sysl", "10"},   {"ghs_sn", "100001"},      {"ghs_name", "普通供货商"}, {"ck_sn", "100001"},
        {"ck_name", "主仓库"}, {"u_name", "默认员工"},    {"a_name", "admin"},      {"gl_checker", "admin"},
        {"gl_fdmc", ""},     {"gl_dqkc", "0"},          {"gl_sqsl", "0"},         {"gl_sqje", "0"},
        {"gl_kc", "10"},     {"gl_pjjj", "5"},          {"gl_kczje", "50"},
    };
    for (const TCell& c : cells)
        EXPECT_EQ(Cell(no, "G1", c.column), QString::fromUtf8(c.value)) << c.column;
    // The approval date is today, while gl_kdrq keeps the document's own date.
    EXPECT_EQ(Cell(no, "G1", "gl_chkrq"), Today());
    EXPECT_DOUBLE_EQ(StockQty("G1"), 10);
    EXPECT_DOUBLE_EQ(StockCost("G1"), 5);
    EXPECT_DOUBLE_EQ(GoodsQty("G2"), 4);
    EXPECT_DOUBLE_EQ(GoodsAvg("G2"), 2.5);
    EXPECT_EQ(Text("select g_scjj||'/'||ghs_sn||'/'||g_cgpl from jxc_goods where g_sn='G1'"), "5/100001/1");
    EXPECT_EQ(Text("select k_type||'/'||k_djlx||'/'||k_djtxt||'/'||k_yfje||'/'||k_sfje||'/'||k_ljje||'/'||k_flag||'/'"
                   "||k_rq||'/'||k_fkfs||'/'||u_sn from jxc_ysyfk where gl_djh=?",
                   {no}),
              "ghs/CJ/采购进货单/60/60/0/1/2026-01-05//100001");
    EXPECT_EQ(Text("select j_status||'/'||j_checker||'/'||j_chkrq from jxc_jhd where gl_djh=?", {no}),
              "1/admin/" + Today());
    EXPECT_EQ(LastLog(), "进货单" + no + "通过审核，共2种商品");
    ExpectSoundBooks();
}

TEST_F(PostingTest, SettlementModeDecidesTheBalance)
{
    // Mode 1 leaves due minus paid on the supplier's balance, so 100 less 60 adds 40. The other
    // two cases are fully paid and add nothing, so the running balance stays 40 to the end.
    const struct {
        int settle;
        double due, paid, balance, owed;
    } cases[] = {{1, 100, 60, 40, 100}, {0, 60, 60, 0, 60}, {1, 100, 100, 0, 100}};
    double expected = 0;
    for (const auto& c : cases) {
        // Ten pieces at a tenth of the amount due make the line total agree with the document
        // total.
        const QString no = Receipt({"2026-01-05", "100001", "", {{"G1", 10, c.due / 10}}, c.due, c.paid, c.settle});
        expected += c.balance;
        EXPECT_DOUBLE_EQ(SupplierBalance(), expected);
        EXPECT_DOUBLE_EQ(Num("select k_yfje from jxc_ysyfk where gl_djh=?", {no}), c.owed);
    }
    ExpectSoundBooks();
}

TEST_F(PostingTest, BalancingWithPseudoGoodsLine)
{
    // The lines add up to 100 but 90 is settled, so balancing adds a line for goods 00000000 with
    // amount -10 and neither quantity nor price.
    const QString no = WriteReceipt({"2026-01-05", "100001", "", {{"G1", 10, 10}}, 100, 90, 0});
    BalancePurchaseDoc(no, 90, 100);
    EXPECT_EQ(Text("select jh_zje||'/'||jh_sl||'/'||jh_dj||'/'||a_name from jxc_jhsp where gl_djh=? and g_sn='00000000'",
                   {no}),
              "-10/0/0/admin");
    ASSERT_TRUE(ApprovePurchaseReceipt(no));
    EXPECT_EQ(Text("select k_yfje||'/'||k_sfje from jxc_ysyfk where gl_djh=?", {no}), "90/90");
    EXPECT_DOUBLE_EQ(SupplierBalance(), 0);
    EXPECT_EQ(Text("select gl_zje from jxc_goodslist where gl_djh=? and g_sn='00000000'", {no}), "-10");
    // The pseudo goods reach the ledger but must not get a stock row, and the log's goods count
    // leaves them out.
    EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn='00000000'"), "0");
    EXPECT_EQ(LastLog(), "进货单" + no + "通过审核，共1种商品");
    // Balancing again replaces the earlier discount line; if it added a second one, the result
    // would be "-10,-5".
    BalancePurchaseDoc(no, 95, 100);
    EXPECT_EQ(Text("select group_concat(jh_zje) from jxc_jhsp where gl_djh=? and g_sn='00000000'", {no}), "-5");
    ExpectSoundBooks();
}

TEST_F(PostingTest, SpreadBalancingAddsUpExactly)
{
    // With "0" the difference is spread over the goods lines instead of going to a pseudo goods
    // line.
    Comm::Param_cs_xsjgts = "0";
    const struct {
        const char* name;
        std::vector<TLine> lines;
        double due, paid;
        std::vector<double> amounts;
        const char* prices;
        double header;
    } cases[] = {
        {"two lines", {{"G1", 10, 6}, {"G2", 4, 10}}, 100, 90, {55, 35}, "5.5,8.75", 90},
        {"three lines with a remainder", {{"G1", 3, 50.0 / 3}, {"G2", 1, 30}, {"G1", 7, 20.0 / 7}}, 100, 90,
         {46.67, 26.67, 16.66}, "15.557,26.67,2.38", 90},
        {"a line below the share keeps its amount", {{"G1", 10, 6}, {"G2", 1, 4}}, 64, 54, {55, 4}, "5.5,4", 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = WriteReceipt({"2026-01-05", "100001", "", c.lines, c.due, c.paid, 0});
        BalancePurchaseDoc(no, c.paid, c.due);
        // Rows are read in id order, the order in which the lines were written, so that amounts
        // match the case table.
        TStatement st(F_DataModule->ADOConn, "select jh_zje from jxc_jhsp where gl_djh=? order by id");
        st.Bind({no});
        for (double amount : c.amounts) {
            ASSERT_TRUE(st.Step());
            EXPECT_NEAR(st.Value(0).toDouble(), amount, 1e-9);
        }
        EXPECT_EQ(Text("select group_concat(jh_dj) from (select jh_dj from jxc_jhsp where gl_djh=? order by id)", {no}),
                  c.prices);
        // Both header amounts become the sum of the adjusted lines. That is 59 rather than the
        // requested 54 when a small line kept its amount.
        EXPECT_EQ(Text("select j_yfje||'/'||j_sfje from jxc_jhd where gl_djh=?", {no}),
                  QString::number(c.header) + "/" + QString::number(c.header));
    }
}

TEST_F(PostingTest, SalesSpreadSkipsGiftLines)
{
    Comm::Param_cs_xsjgts = "0";
    // The zero-amount line is marked as a gift below and takes no share. The difference of 5 is
    // therefore halved between 60 and 40, giving 57.5 and 37.5.
    const QString no = WriteSale({"2026-01-05", "100001", "", {{"G1", 1, 0}, {"G1", 6, 10}, {"G2", 4, 10}}, 100, 95, 0});
    ExecSqlText("update jxc_lsxssp set t_zp='赠品' where gl_djh=? and ls_zje=0", {no});
    BalanceSalesDoc(no, 95, 100);
    EXPECT_EQ(Text("select group_concat(ls_zje) from (select ls_zje from jxc_lsxssp where gl_djh=? order by id)", {no}),
              "0,57.5,37.5");
    EXPECT_EQ(Text("select ls_yfje||'/'||ls_sfje from jxc_lsxsd where gl_djh=?", {no}), "95/95");
    // Switching the mode makes the next difference, 95 to 90, a separate pseudo goods line and
    // leaves the spread lines alone.
    Comm::Param_cs_xsjgts = "1";
    BalanceSalesDoc(no, 90, 95);
    EXPECT_EQ(Text("select ls_zje||'/'||ls_dzl||'/'||ls_cbj from jxc_lsxssp where gl_djh=? and g_sn='00000000'", {no}),
              "-5/1/0");
}

// 3 at 2.00 less 10% and 1 at 5.00, settled 10.00 of 10.40: each line bears 0.20.
TEST_F(PostingTest, SalesSpreadLeavesLinesThatAddUpAndTheQuotedPricesRemembered)
{
    Comm::Param_cs_xsjgts = "0";
    Receipt({"2026-01-05", "100001", "", {{"G1", 10, 1}, {"G2", 10, 1}}});
    const QString no = WriteSale({"2026-01-06", "100001", "", {{"G1", 3, 2}, {"G2", 1, 5}}, 10.4, 10, 1});
    // The discount rate is set directly on the stored line: 3 x 2 x 0.9 = 5.4, which with the 5.00
    // line makes the 10.40 due.
    ExecSqlText("update jxc_lsxssp set ls_dzl=0.9,ls_zje=5.4 where gl_djh=? and g_sn='G1'", {no});
    BalanceSalesDoc(no, 10, 10.4);
    EXPECT_EQ(Text("select group_concat(ls_zje) from (select ls_zje from jxc_lsxssp where gl_djh=? order by id)", {no}),
              "5.2,4.8");
    // After spreading, quantity x price x rate, rounded to cents, must still equal each line's
    // amount.
    EXPECT_EQ(Text("select count(*) from jxc_lsxssp where gl_djh=? and round(ls_sl*ls_dj*ls_dzl,2)<>ls_zje", {no}), "0");
    ASSERT_TRUE(ApproveSales(no));
    // The price memory keeps the quoted 2 and 5, not the prices lowered by the spread, such as
    // 5.2/3 = 1.73.
    EXPECT_EQ(Text("select group_concat(kb_dj) from (select kb_dj from jxc_khbj where kh_sn='100001' order by g_sn)"),
              "2,5");
}

TEST_F(PostingTest, PurchaseReturnNegatesTheLines)
{
    Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}}, 50, 0, 1});
    const QString no = PurchaseReturn({"2026-01-06", "100001", "", {{"G1", 2, 6}}, 12, 0, 1});
    // A purchase return is stored with positive figures and posted negated: 2 at 6 becomes -2 and
    // -12. The stock value is the remaining quantity times the rounded average, 8 x 5.17 = 41.36.
    EXPECT_EQ(Cell(no, "G1", "gl_flag||'/'||gl_sl||'/'||gl_zje||'/'||gl_sysl||'/'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje"),
              "ct/-2/-12/2/8/5.17/41.36");
    EXPECT_DOUBLE_EQ(StockQty("G1"), 8);
    EXPECT_DOUBLE_EQ(GoodsAvg("G1"), 5.17);
    // The return takes back the purchase count that the receipt had raised, but leaves the last
    // purchase price at 5 rather than 6.
    EXPECT_EQ(Text("select g_cgpl||'/'||g_scjj from jxc_goods where g_sn='G1'"), "0/5");
    EXPECT_EQ(Text("select k_djlx||'/'||k_djtxt||'/'||k_yfje||'/'||k_ljje from jxc_ysyfk where gl_djh=?", {no}),
              "CT/采购退货单/-12/38");
    EXPECT_DOUBLE_EQ(SupplierBalance(), 38);
    EXPECT_EQ(LastLog(), "采购退货单" + no + "通过审核，共1种商品");
    ExpectSoundBooks();
}

TEST_F(PostingTest, SaleWritesCostProfitStockAndPriceMemory)
{
    Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}}});
    const QString no = WriteSale({"2026-01-06 09:30:00", "100001", "", {{"G1", 3, 12.5}}, 37.5, 30, 1});
    // The gift mark has to be on the line before approval, since posting appends it to the goods
    // name in the ledger.
    ExecSqlText("update jxc_lsxssp set t_zp='(赠)' where gl_djh=?", {no});
    ASSERT_TRUE(ApproveSales(no));
    // The cost comes from the average price, 3 x 5 = 15, so the profit is 37.5 - 15 = 22.5.
    EXPECT_EQ(Cell(no, "G1", "gl_flag||'/'||g_name||'/'||gl_sl||'/'||gl_zje||'/'||gl_cbj||'/'||gl_zcb||'/'||gl_lr"),
              "xs/螺丝(赠)/3/37.5/5/15/22.5");
    EXPECT_EQ(Cell(no, "G1", "gl_kdrq||'/'||ghs_name||'/'||gl_fdmc||'/'||gl_kc||'/'||gl_pjjj"),
              "2026-01-06 09:30:00/普通客户//7/5");
    EXPECT_EQ(Text("select kc_sl||'/'||kc_xssl from jxc_kcsp where g_sn='G1'"), "7/3");
    EXPECT_EQ(Text("select g_kc||'/'||g_xspl from jxc_goods where g_sn='G1'"), "7/1");
    EXPECT_DOUBLE_EQ(CustomerBalance(), 7.5);
    EXPECT_EQ(Text("select kb_dj||'/'||kb_note||'/'||kb_date from jxc_khbj where kh_sn='100001' and g_sn='G1'"),
              "12.5/最近交易价/" + Today());
    EXPECT_EQ(LastLog(), "审核销售单" + no + "，共1种商品");
    Sale({"2026-01-07", "100001", "", {{"G1", 1, 13}}});
    // A later sale overwrites the remembered price, so the customer still has one row for these
    // goods.
    EXPECT_EQ(Text("select group_concat(kb_dj) from jxc_khbj where g_sn='G1'"), "13");
    ExpectSoundBooks();
}

TEST_F(PostingTest, SaleIntoAnEmptyWarehouseCreatesANegativeStockRow)
{
    // No stock row exists to supply a cost, so the sale takes the average price from the goods
    // record. The new row starts at -3 pieces, worth -3 x 4 = -12.
    ExecSqlText("update jxc_goods set g_pjjj=4 where g_sn='G2'");
    const QString no = Sale({"2026-01-06", "100001", "", {{"G2", 3, 10}}});
    EXPECT_EQ(Text("select kc_sl||'/'||kc_cbj||'/'||kc_xssl from jxc_kcsp where g_sn='G2'"), "-3/4/3");
    EXPECT_EQ(Cell(no, "G2", "gl_kc||'/'||gl_pjjj||'/'||gl_kczje"), "-3/4/-12");
    ExpectSoundBooks();
}

TEST_F(PostingTest, DiscountLineOfASaleCarriesItsAmountAsProfit)
{
    const QString no = WriteSale({"2026-01-06", "100001", "", {{"G1", 1, 10}}, 10, 8, 0});
    BalanceSalesDoc(no, 8, 10);
    ASSERT_TRUE(ApproveSales(no));
    // The discount line has no cost, so its whole -2 counts as negative profit.
    EXPECT_EQ(Cell(no, "00000000", "gl_zje||'/'||gl_lr"), "-2/-2");
    EXPECT_EQ(LastLog(), "审核销售单" + no + "，共1种商品");
}

TEST_F(PostingTest, EmptyPriceMemoryCountsAsMissing)
{
    // This remembered row has no price. The sale must add its own row beside it, and the price
    // lookup must skip the empty one and return 9.
    ExecSqlText("insert into jxc_khbj (g_sn,kh_sn,kb_note) values ('G1','100001','报价')");
    Sale({"2026-01-06", "100001", "", {{"G1", 1, 9}}});
    EXPECT_EQ(Text("select count(*) from jxc_khbj where g_sn='G1'"), "2");
    EXPECT_EQ(GetCustomerPrice("100001", "G1"), "9");
}

TEST_F(PostingTest, SalesReturnRaisesStockAndLowersSoldQuantity)
{
    Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}}});
    Sale({"2026-01-06", "100001", "", {{"G1", 4, 10}}, 40, 0, 1});
    const QString no = SalesReturn({"2026-01-07", "100001", "", {{"G1", 1, 10}}, 10, 0, 1});
    // Quantity, amount, cost and profit are all negated: -10 less -5 gives a profit of -5. Stock
    // goes 10 - 4 + 1 = 7.
    EXPECT_EQ(Cell(no, "G1", "gl_flag||'/'||gl_sl||'/'||gl_zje||'/'||gl_zcb||'/'||gl_lr||'/'||gl_sysl||'/'||gl_kc"),
              "xt/-1/-10/-5/-5/1/7");
    // The stock row's sold quantity falls from 4 to 3, while the goods record's g_xspl below rises
    // to 2, as the return line is counted as well.
    EXPECT_EQ(Text("select kc_sl||'/'||kc_xssl from jxc_kcsp where g_sn='G1'"), "7/3");
    EXPECT_EQ(Text("select g_kc||'/'||g_xspl from jxc_goods where g_sn='G1'"), "7/2");
    EXPECT_EQ(Text("select count(*) from jxc_khbj where kb_dj=10"), "1");
    EXPECT_DOUBLE_EQ(CustomerBalance(), 30);
    EXPECT_EQ(LastLog(), "顾客退货单" + no + "通过审核，共1种商品");
    ExpectSoundBooks();
}

// A whole-sale return copies the sale's discount line of the pseudo goods:
// it reaches the ledger and the receivable, never the stock.
TEST_F(PostingTest, SalesReturnKeepsThePseudoGoodsOutOfStock)
{
    Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}}});
    const QString sale = WriteSale({"2026-01-06", "100001", "", {{"G1", 2, 10}}, 20, 18, 0});
    BalanceSalesDoc(sale, 18, 20);
    ASSERT_TRUE(ApproveSales(sale));
    const QString no = WriteSalesReturn({"2026-01-07", "100001", "", {{"G1", 2, 10}}, 18, 18, 1});
    // The discount line is inserted directly, standing for the copy of the sale's -2. Posting a
    // return negates it, so the ledger shows +2 with quantity 0.
    ExecSqlText("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,th_dzl,th_zhje,a_name,th_cbj,th_zcb) "
                "values (?,'00000000',0,0,-2,1,-2,?,0,0)",
                {no, Comm::OperatorName});
    ASSERT_TRUE(ApproveSalesReturn(no));
    EXPECT_EQ(Cell(no, "00000000", "gl_sl||'/'||gl_zje"), "0/2");
    EXPECT_EQ(Text("select count(*) from jxc_kcsp where g_sn='00000000'"), "0");
    EXPECT_EQ(Text("select g_kc||'/'||g_xspl from jxc_goods where g_sn='00000000'"), "0/0");
    EXPECT_EQ(Text("select kc_sl from jxc_kcsp where g_sn='G1'"), "10");
    EXPECT_EQ(LastLog(), "顾客退货单" + no + "通过审核，共1种商品");
    // Both documents are settled in full at 18, so nothing may remain on the customer's balance.
    EXPECT_DOUBLE_EQ(CustomerBalance(), 0);
    ExpectSoundBooks();
}

TEST_F(PostingTest, TwoLinesOfOneGoodsAreEachPosted)
{
    // Each line updates the totals in turn: the purchase count reaches 2 and the average is (50 +
    // 70) / 20 = 6. The log counts lines, not distinct goods, and so reports 2.
    const QString no = Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}, {"G1", 10, 7}}});
    EXPECT_EQ(Text("select g_cgpl||'/'||g_kc||'/'||g_pjjj from jxc_goods where g_sn='G1'"), "2/20/6");
    EXPECT_EQ(LastLog(), "进货单" + no + "通过审核，共2种商品");
    ExpectSoundBooks();
}

TEST_F(PostingTest, RefusesDocumentsNamingMissingRows)
{
    const struct {
        const char* name;
        const char* damage;
        const char* message; // after "单据" + number
    } cases[] = {
        {"goods", "delete from jxc_goods where g_sn='G2'", "中的商品“G2”不存在，不能审核！"},
        {"warehouse", "update jxc_jhd set ck_sn='999999'", "的仓库“999999”不存在，不能审核！"},
        {"supplier", "update jxc_jhd set ghs_sn='999999'", "的供货商“999999”不存在，不能审核！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = WriteReceipt({"2026-01-05", "100001", "", {{"G1", 10, 5}, {"G2", 1, 1}}});
        // The damage happens after the document is written but before approval, so approval itself
        // has to notice the missing row.
        ExecSqlText(c.damage);
        // Taken after the damage, so any difference later can only come from the refused approval.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        EXPECT_FALSE(ApprovePurchaseReceipt(no));
        EXPECT_EQ(prompt->LastText(), "单据" + no + QString::fromUtf8(c.message));
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
        // Removing the document lets the next case start with a single receipt, which matters
        // because the header updates have no where clause. Only the goods case also damages master
        // data, so only G2 is added again.
        ExecSqlText("delete from jxc_jhd");
        ExecSqlText("delete from jxc_jhsp");
        if (QString(c.name) == "goods")
            AddGoods("G2");
    }
    // The third field names the customer, here one that does not exist.
    const QString sale = WriteSale({"2026-01-05", "100001", "999999", {{"G1", 1, 5}}});
    EXPECT_FALSE(ApproveSales(sale));
    EXPECT_EQ(prompt->LastText(), "单据" + sale + "的客户“999999”不存在，不能审核！");
    EXPECT_FALSE(ApproveSalesReturn("XT26010599999"));
    EXPECT_EQ(prompt->LastText(), "单据XT26010599999不存在，不能审核！");
}

TEST_F(PostingTest, RefusesPostingTwice)
{
    const QString no = Receipt({"2026-01-05", "100001", "", {{"G1", 10, 5}}});
    // A second approval would double stock and balance, so the refusal must leave the checksum
    // unchanged.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_FALSE(ApprovePurchaseReceipt(no));
    EXPECT_EQ(prompt->LastText(), "单据" + no + "已经审核记账，不能重复审核！");
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

TEST_F(PostingTest, FailureMidwayLeavesEverythingAsBefore)
{
    Receipt({"2026-01-04", "100001", "", {{"G1", 10, 5}}, 50, 20, 1});
    const QString no = WriteReceipt({"2026-01-05", "100001", "", {{"G1", 10, 7}, {"G2", 2, 3}}, 76, 0, 1});
    // The trigger makes the ledger insert fail inside the approval. It is created before the
    // checksum is taken so that it does not itself count as a change.
    ExecSqlText("create trigger t_fail before insert on jxc_goodslist begin select raise(abort,'disk full'); end");
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_THROW(ApprovePurchaseReceipt(no), EDbError);
    // Posting is all or nothing: whatever was written before the failing insert must be undone,
    // and the document must stay unapproved.
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    EXPECT_EQ(Text("select j_status from jxc_jhd where gl_djh=?", {no}), "0");
    ExecSqlText("drop trigger t_fail");
    EXPECT_TRUE(ApprovePurchaseReceipt(no));
    // The same document can be approved once the obstacle is gone. The first receipt left 50 - 20
    // = 30 and this one adds 76, making 106.
    EXPECT_DOUBLE_EQ(SupplierBalance(), 106);
    ExpectSoundBooks();
}

TEST_F(PostingTest, CustomerPriceProposal)
{
    AddCustomer("C3", "三级客户", "1003");
    ExecSqlText("update jxc_goods set g_sj=10,g_sj3=8 where g_sn='G1'");
    ExecSqlText("update jxc_goods set g_sj=10 where g_sn='G2'");
    ExecSqlText("insert into jxc_khbj (g_sn,kh_sn,kb_dj) values ('G1','100001',12.5),('G1','C3',11)");
    const struct {
        const char *levels, *lastPrice, *customer, *goods, *price;
    } cases[] = {
        {"1", "1", "C3", "G1", "8"},        {"1", "1", "C3", "G2", "10"},       {"1", "1", "100001", "G1", "12.5"},
        {"1", "1", "100001", "G2", "10"},   {"1", "0", "C3", "G1", "8"},        {"1", "0", "100001", "G1", "10"},
        {"0", "1", "C3", "G1", "11"},       {"0", "0", "C3", "G1", "10"},       {"1", "1", "NONE", "NONE", "0"},
    };
    for (const auto& c : cases) {
        Comm::Param_cs_cs013 = c.levels;
        Comm::Param_cs_xsdj = c.lastPrice;
        EXPECT_EQ(GetCustomerPrice(c.customer, c.goods), c.price) << c.levels << c.lastPrice << c.customer << c.goods;
    }
    Comm::Param_cs_cs013 = "1";
    EXPECT_EQ(GetCustomerTypeSn("C3"), "1003");
    // An unknown customer counts as type 1000, and so does every customer asked about below once
    // levels are switched off.
    EXPECT_EQ(GetCustomerTypeSn("NONE"), "1000");
    Comm::Param_cs_cs013 = "0";
    EXPECT_EQ(GetCustomerTypeSn("C3"), "1000");
}

} // namespace
