/*
 * Checks what staging, approving, scrapping and withdrawing an assembly write to the document, the
 * ledger, the stock and the plan. Most tests approve a few P through the fixture and compare whole
 * rows joined into one text, so a change in a single figure shows. The amounts follow from the
 * fixture's books, where one P costs 11. Settings in Comm and the basket tables are shared state,
 * so they are set or emptied before the step that reads them.
 */
#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documents/BilledDocumentBook.h"

namespace {

using TAssemblyPostingTest = TAssemblyTest;

// Gives need per product, price, cost per product, total need and total cost. For 4 P, material A
// reads 2/3/6/8/24: 2 x 3 = 6, 4 x 2 = 8 and 8 x 3 = 24. The query names no document, so the
// newest row of the material is the one returned.
QString MaterialFigures(const QString& table, const QString& material)
{
    return GetSqlValue(QStringLiteral("select pl_sl||'/'||pl_dj||'/'||pl_cb||'/'||pl_zsl||'/'||pl_zcb from %1 where "
                                      "pl_gsn=? order by id desc limit 1")
                           .arg(table),
                       {material});
}

TEST_F(TAssemblyPostingTest, APickStagesTheProductAtItsBillCostWithItsMaterials)
{
    StageBilledProduct(AssemblyBilledKind(), P, {4, 1.5, QString()});
    // The unit cost is 2 x 3 + 0.5 x 10 = 11, so 4 products come to 44, and the piece rate 1.5
    // gives 4 x 1.5 = 6.
    EXPECT_EQ(Text("select ts_dj||'/'||ts_sl||'/'||ts_zje||'/'||ts_je||'/'||ts_taxje||'/'||ghs_sn from jxc_tempspxf"),
              "11/4/44/1.5/6/1");
    EXPECT_EQ(MaterialFigures("jxc_scjgdpltmp", A), "2/3/6/8/24");
    EXPECT_EQ(MaterialFigures("jxc_scjgdpltmp", B), "0.5/10/5/2/20");

    // Nothing is staged by this call; it moves the line staged above, so the same figures must
    // turn up in the document tables.
    const QString number = Pick({});
    EXPECT_EQ(Text("select jg_sl||'/'||jg_cb||'/'||jg_zcb||'/'||jg_rgf||'/'||jg_zrgf||'/'||jg_bfsl||'/'||pl_flag "
                   "from jxc_scjgdlb where gl_djh=?", {number}),
              "4/11/44/1.5/6/0/1");
    EXPECT_EQ(MaterialFigures("jxc_scjgdpl", A), "2/3/6/8/24");
    // Counts can't be negative, so a sum of 0 proves that both staging tables were emptied by the
    // move.
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf") + Num("select count(*) from jxc_scjgdpltmp"), 0);
}

// With quantity decimals 2, 1.5 products taking 0.25 each need 0.38 (not
// 0.375): the material line, its ledger row and the stock row agree, and the
// stock check lists nothing.
TEST_F(TAssemblyPostingTest, AMaterialsNeedIsHeldToTheQuantityDecimals)
{
    // Set before the pick, so that staging and approval both work with two decimals.
    Comm::QtyDecimals = 2;
    AddGoods("R", "产品R");
    AddBillRow("R", A, 0.25, W2);
    const QString number = Approved({{"R", 1.5}});
    EXPECT_EQ(Text("select pl_zsl from jxc_scjgdpl where gl_djh=?", {number}), "0.38");
    EXPECT_EQ(Text("select gl_sl||'/'||gl_kc from jxc_goodslist where gl_djh=? and gl_flag='pl'", {number}), "-0.38/99.62");
    EXPECT_EQ(StockQty(A, W2), 99.62);
    EXPECT_TRUE(ListStockDifferences(QString(), QStringLiteral("-1")).empty());
    ExpectSoundBooks();
}

TEST_F(TAssemblyPostingTest, ApprovalMovesProductsInAndMaterialsOutOfTheirOwnWarehouse)
{
    const QString number = Approved({{P, 4}});
    // The inner query orders the rows before they are joined. The product comes first, then its
    // materials, and the 44 that enters equals the 24 and 20 that leave.
    EXPECT_EQ(Text("select group_concat(gl_flag||' '||g_sn||' '||ck_sn||' '||gl_sl||' '||gl_dj||' '||gl_zje||' '||ghs_name,"
                   "'; ') from (select * from jxc_goodslist where gl_djh=? order by id)", {number}),
              "jg P 100001 4 11 44 生产入库; pl A 100002 -8 3 -24 配料消耗; pl B 100002 -2 10 -20 配料消耗");
    EXPECT_EQ(StockQty(A, W2), 92);
    EXPECT_EQ(StockQty(B, W2), 18);
    EXPECT_EQ(StockQty(P, W1), 4);
    EXPECT_EQ(StockCost(P, W1), 11);
    // The last figure is 2 for A and B, from the fixture's receipt and this assembly, and 1 for P,
    // which only the assembly moved.
    EXPECT_EQ(Text("select group_concat(g_sn||' '||g_pjjj||' '||g_scjj||' '||g_cgpl,'; ') from "
                   "(select * from jxc_goods where g_sn in ('A','B','P') order by g_sn)"),
              "A 3 3 2; B 10 10 2; P 11 11 1");
    EXPECT_EQ(Text("select jg_status||'/'||jg_checker from jxc_scjgd where gl_djh=?", {number}), "1/admin");
    EXPECT_EQ(Num("select count(*) from jxc_scjgdpl where gl_djh=? and id2=id", {number}), 2);
    EXPECT_EQ(LastLog(), "增加已审核生产加工单" + number);
    ExpectSoundBooks();
}

TEST_F(TAssemblyPostingTest, ProductsJoinTheMovingAverageOfWhatIsInStock)
{
    // 6 at 12 and 4 at 11 make 72 + 44 = 116 for 10 products, hence the average of 11.6.
    ProductionReceipt("2021-03-01", W1, {{P, 6, 12}});
    Approved({{P, 4}});
    EXPECT_EQ(StockQty(P, W1), 10);
    EXPECT_EQ(StockCost(P, W1), 11.6);
    EXPECT_EQ(GoodsAvg(P), 11.6);
    ExpectSoundBooks();
}

// A plan's staged total is its quantity times its unit cost (an assembly's
// is what its materials cost as approval books them).
TEST_F(TAssemblyPostingTest, LineTotalsFollowTheTotalsRounding)
{
    AddGoods("M", "材料M", 0.333335);
    AddGoods("Q", "产品Q");
    AddBillRow("Q", "M", 1, W2);
    // Three Q take 3 x 0.333335 = 1.000005 of M. Setting "1" rounds that total to 1, and "0" keeps
    // the decimals.
    const struct {
        const char* zjews;
        const char* total;
    } cases[] = {{"1", "1"}, {"0", "1.000005"}};
    for (const auto& c : cases) {
        Comm::Param_cs_zjews = c.zjews;
        // The check below reads the table without a filter, so the line of the previous case has
        // to go first.
        ExecSqlText("delete from jxc_tempspxf");
        StageBilledProduct(PlanBilledKind(), "Q", {3, 0, QString()});
        EXPECT_EQ(Text("select ts_zje from jxc_tempspxf"), c.total) << c.zjews;
    }
}

TEST_F(TAssemblyPostingTest, ALineDialogRefusesMaterialsWithoutStockAndAsksAboutShortOnes)
{
    // B runs out first: 20 / 0.5 covers 40 products, and the 41st would need 20.5. A would last
    // for 100 / 2 = 50.
    EXPECT_EQ(BillShortMaterial(P, 41), B);
    EXPECT_EQ(BillShortMaterial(P, 40), QString());
    EXPECT_EQ(BillMaterialWithoutStock(P), QString());
    // C is never received, so it has no stock at all, which is a different answer from being
    // short.
    AddGoods("C", "材料C");
    AddBillRow(P, "C", 1, W1);
    EXPECT_EQ(BillMaterialWithoutStock(P), "C");
}

TEST_F(TAssemblyPostingTest, ScrapIsBoundByWhatWasMadeAndBlocksTheWithdrawalUntilRemoved)
{
    const QString number = Approved({{P, 4}});
    const qint64 line = qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {number}));
    EXPECT_EQ(RecordAssemblyScrap(line, 3), QString());
    EXPECT_EQ(Num("select jg_bfsl from jxc_scjgdlb where id=?", {line}), 3);
    EXPECT_EQ(Text("select gl_sl||' '||gl_dj||' '||gl_zje||' '||gl_kdrq||' '||ghs_name||' '||ck_sn from jxc_goodslist "
                   "where gl_flag='bf'"),
              "-3 11 -33 " + Today() + " 产品报废 100001");
    EXPECT_EQ(StockQty(P, W1), 1);
    EXPECT_EQ(GoodsQty(P), 1);
    EXPECT_EQ(GoodsAvg(P), 11);
    EXPECT_EQ(LastLog(), "增加报废产品" + number + "(P)");
    ExpectSoundBooks();

    // 3 of the 4 made are already scrapped, so 2 more would exceed what was made although 2 alone
    // is below 4.
    const struct {
        double qty;
        const char* refusal;
    } refused[] = {{2, "报废数量不能大于加工数量！"}, {-1, "报废数量不能小于0！"}, {0, "报废数量不能为0！"}};
    for (const auto& r : refused)
        EXPECT_EQ(RecordAssemblyScrap(line, r.qty), r.refusal) << r.qty;
    EXPECT_EQ(StockQty(P, W1), 1);

    // This one answer is set for both withdrawals of the test.
    prompt->Answer(TAnswer::Yes);
    WithdrawAssembly(number);
    EXPECT_EQ(prompt->LastText(), "该单据已经出现报废信息，不能取消审核！");
    EXPECT_NE(Comm::WithdrawResult, "ok");

    // Removal puts the 3 scrapped products back, and the same withdrawal that was refused above
    // then goes through.
    RemoveAssemblyScrap(number, P);
    EXPECT_EQ(StockQty(P, W1), 4);
    EXPECT_EQ(LastLog(), "删除报废产品" + number + "(P)");
    ExpectSoundBooks();
    WithdrawAssembly(number);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    EXPECT_EQ(StockQty(P, W1), 0);
    EXPECT_EQ(StockQty(A, W2), 100);
    EXPECT_EQ(StockQty(B, W2), 20);
    // The last figures fall back as well, from 2 to 1 for the materials and from 1 to 0 for P.
    EXPECT_EQ(Text("select group_concat(g_sn||' '||g_kc||' '||g_cgpl,'; ') from "
                   "(select * from jxc_goods where g_sn in ('A','B','P') order by g_sn)"),
              "A 100 1; B 20 1; P 0 0");
    ExpectSoundBooks();
}

TEST_F(TAssemblyPostingTest, APlanRecordsWhatItsApprovedAssembliesMade)
{
    AddPlan("D-01");
    Approved({{P, 6, "D-01"}});
    EXPECT_EQ(Text("select jg_ddh from jxc_scjgdlb"), "D-01");
    EXPECT_EQ(PlanProgress(), "6/12/3");
    // Spaces around the order number don't keep it from matching the plan. 6 + 6 = 12 products
    // exceed the 10 planned, so progress stops at 10/20/5.
    const QString second = Approved({{P, 6, " D-01 "}});
    EXPECT_EQ(PlanProgress(), "10/20/5");
    prompt->Answer(TAnswer::Yes);
    WithdrawAssembly(second);
    EXPECT_EQ(Comm::WithdrawResult, "ok");
    // Taking 6 off the capped 10 would leave 4; the right answer is the 6 the first assembly made.
    EXPECT_EQ(PlanProgress(), "6/12/3");
}

TEST_F(TAssemblyPostingTest, AnApprovalThatWouldLoseLinesIsRefusedAndAnApprovedOneIsNotPostedTwice)
{
    const QString number = Save(Pick({{P, 4}}));
    ExecSqlText("update jxc_scjgd set u_sn='999999' where gl_djh=?", {number});
    EXPECT_EQ(PostAssembly(number), "单据" + number + "的经办人“999999”不存在，不能审核！");
    // The handler is put right first, so that the next refusal can come only from the warehouse.
    ExecSqlText("update jxc_scjgd set u_sn='100001' where gl_djh=?", {number});
    ExecSqlText("update jxc_scjgdpl set ck_sn='999999' where gl_djh=? and pl_gsn='B'", {number});
    EXPECT_EQ(PostAssembly(number), "单据" + number + "的配料仓库“999999”不存在，不能审核！");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 0);
    EXPECT_EQ(Text("select jg_status from jxc_scjgd where gl_djh=?", {number}), "0");

    ExecSqlText("update jxc_scjgdpl set ck_sn=? where gl_djh=?", {W2, number});
    EXPECT_EQ(PostAssembly(number), QString());
    EXPECT_EQ(PostAssembly(number), "单据" + number + "已经审核记账，不能重复审核！");
    // One product row and two material rows; a second posting would have doubled them.
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 3);
}

} // namespace
