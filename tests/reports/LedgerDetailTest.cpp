/*
 * Tests the ledger detail window, which lists each stock movement with inflow and outflow in
 * separate columns. The tests post documents through the fixture, open the window and read its
 * rows through the helpers Rows and Find or straight from its query. The query has one cursor,
 * shared by the helpers, the Locate calls and the withdrawal, so the order in which they run
 * matters. Price rights and the goods code handed over by another window are globals that have to
 * be set before the window opens.
 */
#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "reports/TF_Jxcmx.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

class LedgerDetailTest : public TReportsFixture {
protected:
    // One row of the list by its number and kind in words: inflow and outflow quantity and amount.
    struct TRow {
        QString dnote;
        double rksl, rkje, cksl, ckje;
        QString warehouse;
    };
    // Copies the whole result and leaves the query's cursor at the end, so a test that needs a
    // current row must call Locate after this. The doubles cannot carry a null; blanks have to be
    // checked on the query's fields.
    static std::vector<TRow> Rows(TF_Jxcmx& w)
    {
        std::vector<TRow> rows;
        TQuery& q = w.Query();
        for (q.First(); !q.Eof(); q.Next())
            rows.push_back({q.FieldByName("dnote").AsString(), q.FieldByName("rksl").AsFloat(),
                            q.FieldByName("rkje").AsFloat(), q.FieldByName("cksl").AsFloat(),
                            q.FieldByName("ckje").AsFloat(), q.FieldByName("ck_name").AsString()});
        return rows;
    }
    // Returns the first match, or null if there is none. The pointer goes into the given vector:
    // with a temporary, as in Find(Rows(w), ...), it is valid to the end of that expression and
    // must not be stored.
    static const TRow* Find(const std::vector<TRow>& rows, const QString& dnote)
    {
        for (const TRow& r : rows)
            if (r.dnote == dnote)
                return &r;
        return nullptr;
    }
};

TEST_F(LedgerDetailTest, EachMovementStandsOnItsSideShownPositive)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 3, 5}}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    // A sale of a negative quantity is listed as a customer's return: 1 on the inflow side with
    // amount 9, not -1 among the outflows.
    Sale({"2021-03-04", "100001", "200001", {{"0101", -1, 9}}});
    // One transfer makes two rows, out of the first warehouse and into the second, so the six
    // documents here give seven rows.
    Transfer("2021-03-05", "100001", "100002", {{"0101", 2, 5}});
    Loss("2021-03-06", "100001", {{"0101", 1, 5}});
    const std::vector<TRow> rows = Rows(Open(F_Jxcmx));
    const struct {
        const char* dnote;
        double rksl, rkje, cksl, ckje;
        const char* warehouse;
    } cases[] = {
        {"采购入库单", 20, 100, 0, 0, "主仓库"}, {"采购退货单", 0, 0, 3, 15, "主仓库"},
        {"商品销售单", 0, 0, 4, 36, "主仓库"},   {"顾客退货单", 1, 9, 0, 0, "主仓库"},
        {"库存调拨出库", 0, 0, 2, 10, "主仓库"}, {"库存调拨入库", 2, 10, 0, 0, "分仓"},
        {"商品报损", 0, 0, 1, 5, "主仓库"},
    };
    // Equal counts, together with finding each distinct kind below, prove that each kind appears
    // exactly once.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const auto& c : cases) {
        const TRow* r = Find(rows, c.dnote);
        ASSERT_NE(r, nullptr) << c.dnote;
        EXPECT_DOUBLE_EQ(r->rksl, c.rksl) << c.dnote;
        EXPECT_DOUBLE_EQ(r->rkje, c.rkje) << c.dnote;
        EXPECT_DOUBLE_EQ(r->cksl, c.cksl) << c.dnote;
        EXPECT_DOUBLE_EQ(r->ckje, c.ckje) << c.dnote;
        EXPECT_EQ(r->warehouse, c.warehouse) << c.dnote;
    }
    EXPECT_EQ(F_Jxcmx->grid->FooterText("gl_djh"), "记录数：7");
    // In: 20 received, 1 returned by the customer and 2 transferred make 23. Out: 3 returned, 4
    // sold, 2 transferred and 1 lost make 10.
    EXPECT_DOUBLE_EQ(F_Jxcmx->grid->Sum("rksl"), 23);
    EXPECT_DOUBLE_EQ(F_Jxcmx->grid->Sum("cksl"), 10);
    // A sheet has no band row: the export names each 数量 and 金额 by its band.
    const QStringList captions = F_Jxcmx->grid->ExportCaptions();
    for (const char* c : {"上期数量", "入库数量", "出库数量", "结存数量", "入库金额", "出库金额"})
        EXPECT_TRUE(captions.contains(c)) << c << ": " << captions.join(' ').toStdString();
}

TEST_F(LedgerDetailTest, RowsAreListedByWarehouseGoodsDateAndEntry)
{
    // Entered first but dated last, so a list in plain order of entry would fail. Within one
    // warehouse, goods and day the order of entry does decide: the receipt of March 2 stands
    // before the sale of that day.
    Receipt({"2021-03-05", "100001", "300001", {{"0102", 1, 2}}});
    Receipt({"2021-03-02", "100001", "300001", {{"0102", 2, 2}, {"0101", 5, 5}}});
    Sale({"2021-03-02", "100001", "200001", {{"0101", 1, 9}}});
    Transfer("2021-03-03", "100001", "100002", {{"0101", 2, 5}});
    TF_Jxcmx& w = Open(F_Jxcmx);
    QStringList listed;
    TQuery& q = w.Query();
    for (q.First(); !q.Eof(); q.Next())
        listed << QStringList{q.FieldByName("ck_name").AsString(), q.FieldByName("g_sn").AsString(),
                              q.FieldByName("gl_kdrq").AsString().left(10), q.FieldByName("dnote").AsString()}
                      .join(' ');
    EXPECT_EQ(listed, QStringList({"主仓库 0101 2021-03-02 采购入库单", "主仓库 0101 2021-03-02 商品销售单",
                                   "主仓库 0101 2021-03-03 库存调拨出库", "主仓库 0102 2021-03-02 采购入库单",
                                   "主仓库 0102 2021-03-05 采购入库单", "分仓 0101 2021-03-03 库存调拨入库"}));
}

TEST_F(LedgerDetailTest, AtCostTheSalesShowTheirCost)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    TF_Jxcmx& w = Open(F_Jxcmx);
    // Switching to cost must reload the rows, so they are read after the click. The sale then
    // shows 4 * 5 = 20 instead of 4 * 9 = 36, while the receipt keeps its 100.
    w.chkCbj->click();
    const std::vector<TRow> rows = Rows(w);
    const TRow* sale = Find(rows, "商品销售单");
    ASSERT_NE(sale, nullptr);
    EXPECT_DOUBLE_EQ(sale->ckje, 20);
    EXPECT_DOUBLE_EQ(Find(rows, "采购入库单")->rkje, 100);
}

TEST_F(LedgerDetailTest, WithoutTheCostRightOnlySalesShowAnOutflowPrice)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    PurchaseReturn({"2021-03-02", "100001", "300001", {{"0101", 3, 5}}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    UsePriceRights(false, true);
    TF_Jxcmx& w = Open(F_Jxcmx);
    // Read before the Locate below, since walking the rows would move the cursor away from the
    // purchase return.
    const std::vector<TRow> rows = Rows(w);
    ASSERT_TRUE(w.Query().Locate("dnote", {"采购退货单"}));
    EXPECT_TRUE(w.Query().FieldByName("ckje").IsNull()); // blank, not a price of 0
    EXPECT_TRUE(w.Query().FieldByName("ckdj").IsNull());
    EXPECT_DOUBLE_EQ(Find(rows, "采购退货单")->cksl, 3);
    EXPECT_DOUBLE_EQ(Find(rows, "商品销售单")->ckje, 36);
    // The inflow amount column is hidden as a whole, but the outflow column has to stay for the
    // sales; there the cost amounts are blanked row by row.
    EXPECT_FALSE(w.grid->ColumnVisible("rkje"));
    EXPECT_TRUE(w.grid->ColumnVisible("ckje"));
    EXPECT_FALSE(w.chkCbj->isVisible());
}

TEST_F(LedgerDetailTest, WithoutTheSaleRightCustomersReturnsComeInBlankUnlessAtCost)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    SalesReturn({"2021-03-04", "100001", "200001", {{"0101", 1, 9}}});
    UsePriceRights(true, false);
    TF_Jxcmx& w = Open(F_Jxcmx);
    // The null checks need the return as the current row, so they come before the calls of Rows,
    // which move the cursor.
    ASSERT_TRUE(w.Query().Locate("dnote", {"顾客退货单"}));
    EXPECT_TRUE(w.Query().FieldByName("rkdj").IsNull()); // blank, not the price it was sold at
    EXPECT_TRUE(w.Query().FieldByName("rkje").IsNull());
    EXPECT_DOUBLE_EQ(Find(Rows(w), "顾客退货单")->rksl, 1);
    EXPECT_DOUBLE_EQ(Find(Rows(w), "采购入库单")->rkje, 100);
    w.chkCbj->click();
    EXPECT_DOUBLE_EQ(Find(Rows(w), "顾客退货单")->rkje, 5); // at cost: the return's cost
}

TEST_F(LedgerDetailTest, WithdrawalRemovesTheDocumentsRowsAndKeepsTheBooksSound)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    const QString second = Receipt({"2021-03-02", "100001", "300001", {{"0101", 5, 8}, {"0102", 5, 2}}});
    Sale({"2021-03-03", "100001", "200001", {{"0101", 4, 9}}});
    TF_Jxcmx& w = Open(F_Jxcmx);
    // Four rows: one line of the first receipt, two of the second and one of the sale. Withdrawing
    // the second receipt takes both its lines and leaves two.
    ASSERT_EQ(w.Query().RecordCount(), 4);
    // The withdrawal acts on the current row's document, so the cursor must be on the receipt
    // before the handler is called.
    ASSERT_TRUE(w.Query().Locate("gl_djh", {second}));
    // The answer is queued beforehand because the handler asks its question while it runs.
    prompt->Answer(TAnswer::Yes);
    w.btn_UnChkClick();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消当前选中的已审核单据：" + second + "，确认吗？");
    EXPECT_FALSE(Values(*w.grid, "gl_djh").contains(second));
    EXPECT_EQ(w.Query().RecordCount(), 2);
    EXPECT_TRUE(Comm::WithdrawResult.isEmpty());
    ExpectSoundBooks();
    // The sale's running balance shows the re-walked figure.
    ASSERT_TRUE(w.Query().Locate("dnote", {"商品销售单"}));
    // The first receipt's 20 less the 4 sold gives 16; with the withdrawn 5 still counted it would
    // be 21.
    EXPECT_DOUBLE_EQ(w.Query().FieldByName("gl_kc").AsFloat(), 16);
    // No answer "No": nothing changes.
    const int before = w.Query().RecordCount();
    prompt->Answer(TAnswer::No);
    w.btn_UnChkClick();
    EXPECT_EQ(w.Query().RecordCount(), before);
}

TEST_F(LedgerDetailTest, RowsOfNoStockDocumentAreNotWithdrawn)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}}});
    // Gives the ledger row a document number that belongs to no stock document. The handler must
    // then return before asking, so no answer is queued.
    ExecSqlText("update jxc_goodslist set gl_djh='YS21030110001'");
    TF_Jxcmx& w = Open(F_Jxcmx);
    ASSERT_EQ(w.Query().RecordCount(), 1);
    w.btn_UnChkClick();
    EXPECT_TRUE(prompt->Texts().isEmpty());
    EXPECT_EQ(w.Query().RecordCount(), 1);
}

TEST_F(LedgerDetailTest, OpenedForOneGoodsFromTheStockQuery)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 20, 5}, {"0102", 3, 2}}});
    ExecSqlText("update jxc_goods set g_name='0101' where g_sn='0102'"); // equal text in another column counts too
    // This code begins with 0101 and would be listed by a partial match, which makes it the proof
    // that the hand-over searches exactly.
    AddGoods("01011", "大米二");
    Receipt({"2021-03-02", "100001", "300001", {{"01011", 1, 5}}});
    // Must be set before opening, which takes the code over into the keyword, ticks the exact
    // search and empties the global again.
    Comm::LedgerGoodsSn = "0101";
    TF_Jxcmx& w = Open(F_Jxcmx);
    EXPECT_TRUE(Comm::LedgerGoodsSn.isEmpty());
    EXPECT_EQ(w.tKey->text(), "0101");
    EXPECT_TRUE(w.chkJq->isChecked());
    EXPECT_EQ(Values(*w.grid, "g_sn"), QStringList({"0101", "0102"}));
    // Opened again with nothing handed over, the window lists all three ledger rows, 01011
    // included.
    Open(F_Jxcmx);
    EXPECT_EQ(F_Jxcmx->Query().RecordCount(), 3);
}

TEST_F(LedgerDetailTest, OpeningViewIgnoresTheDatesAndMayHideZeroRows)
{
    // Opening rows are written straight into the ledger, dated far outside the month. One holds 10
    // at 5, the other a quantity of 0, so that the option for zero rows has something to hide.
    ExecSqlText("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,gl_dj,gl_sl,gl_zje,ck_sn,ck_name) "
                "values ('qc','','2019-01-01','0101','大米','0101',5,10,50,'100001','默认仓库'),"
                "('qc','','2019-01-01','0102','面粉','0102',2,0,0,'100001','默认仓库')");
    TF_Jxcmx& w = Open(F_Jxcmx);
    EXPECT_TRUE(w.Query().IsEmpty()); // outside the month, and zero openings never show among the movements
    // isVisibleTo asks whether the box would show if its window did, so the check does not depend
    // on the window being on screen.
    EXPECT_FALSE(w.chkZero->isVisibleTo(&w));
    w.chkQcjz->click();
    EXPECT_TRUE(w.chkZero->isVisibleTo(&w));
    EXPECT_EQ(Values(*w.grid, "g_sn"), QStringList({"0101", "0102"}));
    EXPECT_EQ(Values(*w.grid, "dnote"), QStringList({"期初数", "期初数"}));
    // This click turns the zero rows off; the row of 0102 goes and the 10 of 0101 stay.
    w.chkZero->click();
    EXPECT_EQ(Values(*w.grid, "g_sn"), QStringList({"0101"}));
}

} // namespace
