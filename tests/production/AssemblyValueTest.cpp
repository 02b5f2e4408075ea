/*
 * Follows the money through an assembly: materials leave at the average of the warehouse they lie
 * in, and the product enters at the sum they gave up, so the stock value stays the same. The
 * fixture holds A at two averages, which makes a posting at the goods' overall average visible.
 * Further tests cover costs that change between staging and approval, plans that bring old costs,
 * scrap, and documents that must be refused with the ledger and status untouched.
 */
#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include "production/PlanBook.h"

namespace {

// A's second warehouse holds it at a dearer average: 100 at 3.00 in W2 and
// 100 at 5.00 in W3 make the goods' average 4.00. With B's 20 at 10.00 the
// firm holds stock worth 1000.
class TAssemblyValueTest : public TAssemblyTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates A, which the receipt below needs.
        TAssemblyTest::SetUp();
        AddWarehouse(W3, QStringLiteral("三号仓库"));
        Receipt({"2021-03-01", W3, "", {{A, 100, 5}}});
    }

    static inline const QString W3 = QStringLiteral("100003");

    QString LedgerRows(const QString& number)
    {
        return Text("select group_concat(gl_flag||' '||g_sn||' '||ck_sn||' '||gl_sl||' '||gl_dj||' '||gl_zje,'; ') from "
                    "(select * from jxc_goodslist where gl_djh=? order by id)",
                    {number});
    }
    // The same five figures as in the posting tests, but read for one document, with one row
    // expected for the material.
    QString Material(const QString& number, const QString& materialSn)
    {
        return Text("select pl_sl||'/'||pl_dj||'/'||pl_cb||'/'||pl_zsl||'/'||pl_zcb from jxc_scjgdpl where gl_djh=? and "
                    "pl_gsn=?",
                    {number, materialSn});
    }
    QString ProductCost(const QString& number)
    {
        return Text("select jg_cb||'/'||jg_zcb from jxc_scjgdlb where gl_djh=?", {number});
    }
};

TEST_F(TAssemblyValueTest, MaterialsLeaveAtTheirOwnWarehousesAverageAndTheProductCostsWhatTheyGaveUp)
{
    ASSERT_EQ(GoodsAvg(A), 4);
    EXPECT_EQ(StockValue(), 1000);
    // A leaves W2 at 3 although the goods' average is 4: 8 x 3 = 24 plus 2 x 10 = 20 makes 44, or
    // 11 for each of the 4 products.
    const QString number = Approved({{P, 4}});
    EXPECT_EQ(LedgerRows(number), "jg P 100001 4 11 44; pl A 100002 -8 3 -24; pl B 100002 -2 10 -20");
    EXPECT_EQ(ProductCost(number), "11/44");
    EXPECT_EQ(Material(number, A), "2/3/6/8/24");
    EXPECT_EQ(StockValue(), 1000);
    ExpectSoundBooks();

    // A said to leave at the goods' average, 32, while its warehouse gave up 24:
    // the books' check tells.
    ExecSqlText("update jxc_goodslist set gl_dj=4,gl_zje=-32 where gl_djh=? and g_sn='A'", {number});
    // The expected message names the ledger row by its id, so the id is read from the table.
    const QString row = Text("select id from jxc_goodslist where gl_djh=? and g_sn='A'", {number});
    // One altered row breaks two rules. The materials now add up to 32 + 20 = 52 against 44 for
    // the product, and A's row no longer matches 8 at its warehouse's average of 3. The list
    // comparison also fixes the order of the two messages and that there are no others.
    EXPECT_EQ(CheckLedgerInvariants(), QStringList({"单据" + number + "：产品入库金额 44，配料消耗金额 52",
                                                    "单据" + number + "商品A仓库100002：第 " + row
                                                        + " 行按结存均价出库 -24，记录为 -32"}));
}

TEST_F(TAssemblyValueTest, APendingDocumentIsCostedAtItsApproval)
{
    const QString number = Save(Pick({{P, 4}}));
    EXPECT_EQ(ProductCost(number), "11/44") << "staged at what approval books that day, not the goods' average";
    // W2 now holds 100 at 3 and 100 at 7, an average of 5. Approval must use it: 2 x 5 + 0.5 x 10
    // = 15 for one P and 60 for 4.
    Receipt({Today(), W2, "", {{A, 100, 7}}});
    EXPECT_EQ(PostAssembly(number), QString());
    EXPECT_EQ(LedgerRows(number), "jg P 100001 4 15 60; pl A 100002 -8 5 -40; pl B 100002 -2 10 -20");
    // Approval rewrites the material line too, which was staged at a price of 3.
    EXPECT_EQ(Material(number, A), "2/5/10/8/40");
    // The 1000 at the start plus the 700 just received; the assembly itself adds nothing.
    EXPECT_EQ(StockValue(), 1700);
    ExpectSoundBooks();
}

TEST_F(TAssemblyValueTest, ScrapLeavesAtTheProductsAverageInItsOwnWarehouse)
{
    const QString number = Approved({{P, 4}});
    // P now lies in two warehouses, 4 at 11 and 6 at 20, so the goods' average is 164 / 10 = 16.4.
    // Scrap from W1 must still leave at 11, making 3 x 11 = 33.
    ProductionReceipt(Today(), W3, {{P, 6, 20}});
    ASSERT_EQ(GoodsAvg(P), 16.4);
    const double before = StockValue();
    EXPECT_EQ(RecordAssemblyScrap(qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {number})), 3), QString());
    EXPECT_EQ(Text("select gl_dj||' '||gl_zje from jxc_goodslist where gl_flag='bf'"), "11 -33");
    EXPECT_EQ(StockValue(), before - 33);
    ExpectSoundBooks();
}

TEST_F(TAssemblyValueTest, AnAssemblyImportedFromAPlanIsCostedAfresh)
{
    // The plan was costed when A stood at 5 and B at 10: P 15.
    AddPlan("D-01");
    // The plan's figures agree with each other: A costs 2 x 5 = 10 and B 0.5 x 10 = 5 for one P,
    // so 15 each and 150 for 10.
    ExecSqlText("update jxc_planlb set jg_cb=15,jg_zcb=150");
    ExecSqlText("update jxc_planpl set pl_dj=5,pl_cb=10,pl_zcb=100 where pl_gsn='A'");
    ExecSqlText("update jxc_planpl set pl_dj=10,pl_cb=5,pl_zcb=50 where pl_gsn='B'");
    const TStockSaved imported = ImportPlanIntoAssembly("PL2612010001", Today());
    ASSERT_EQ(imported.refusal, QString());
    EXPECT_EQ(ProductCost(imported.number), "15/150") << "the plan's costs, a proposal";
    // The import has already filled the draft, so it is saved directly, without a pick.
    const QString number = Save(imported.number);
    EXPECT_EQ(PostAssembly(number), QString());
    // 20 of A at 3 and 5 of B at 10 make 110, or 11 for one P, in place of the plan's 15.
    EXPECT_EQ(LedgerRows(number), "jg P 100001 10 11 110; pl A 100002 -20 3 -60; pl B 100002 -5 10 -50");
    EXPECT_EQ(StockValue(), 1000);
    EXPECT_EQ(PlanProgress(), "10/20/5");
    ExpectSoundBooks();
}

TEST_F(TAssemblyValueTest, AMaterialTakenFromTheWarehouseItsOwnProductEntersIsRefused)
{
    AddGoods("S", "半成品S");
    AddBillRow("S", A, 1, W2);
    AddBillRow(P, "S", 1, W1);
    // The first line brings 2 S into W1, and the 2 P would take 2 S from that same W1. The
    // quantity would suffice, yet the document is refused.
    const QString number = Save(Pick({{"S", 2}, {P, 2}}));
    EXPECT_EQ(PostAssembly(number), "单据" + number + "中的配料“S”是本单据生产并入同一仓库的产品，不能审核！");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {number}), 0);
    EXPECT_EQ(Text("select jg_status from jxc_scjgd where gl_djh=?", {number}), "0");
}

// A bill quantity of 999,999,999 for 999,999,999 products of a material at
// 20,000 comes to 2e22, beyond what numeric(28,6) holds.
TEST_F(TAssemblyValueTest, FiguresBeyondTheBooksAreRefusedWithNothingWritten)
{
    // numeric(28,6) leaves 22 digits before the point, so a total has to stay below 1e22.
    AddGoods("M", "材料M", 20000);
    AddGoods("Q", "产品Q");
    AddBillRow("Q", "M", 999999999, W2);
    Receipt({Today(), W2, "", {{"M", 1, 20000}}});
    const TBilledEntry huge{999999999, 0, QString()};

    EXPECT_EQ(StageBilledProduct(AssemblyBilledKind(), "Q", huge), kBilledOutOfRange);
    EXPECT_EQ(Num("select count(*) from jxc_tempspxf") + Num("select count(*) from jxc_scjgdpltmp"), 0);

    // A single Q needs 999,999,999 of M, worth about 2e13, which fits, so there is a valid line to
    // try the changes on.
    const QString number = Pick({{"Q", 1}});
    const qint64 line = qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {number}));
    // Taken before the refused changes, so that the material rows can be compared with it
    // afterwards.
    const QString written = Text("select group_concat(pl_zsl||'/'||pl_zcb) from jxc_scjgdpl");
    // The same change is tried on the unsaved line and, after Save, on the pending one, using the
    // line id throughout.
    EXPECT_EQ(ChangeOwnProduct(AssemblyBilledKind(), line, number, huge), kBilledOutOfRange);
    const QString saved = Save(number);
    EXPECT_EQ(ChangePendingProduct(AssemblyBilledKind(), line, saved, huge), kBilledOutOfRange);
    EXPECT_EQ(Text("select jg_sl from jxc_scjgdlb where id=?", {line}), "1");
    EXPECT_EQ(Text("select group_concat(pl_zsl||'/'||pl_zcb) from jxc_scjgdpl"), written);

    // Lines written beyond the range by an older program are not approved.
    ExecSqlText("update jxc_scjgdlb set jg_sl=999999999 where id=?", {line});
    // This is 999,999,999 squared, the need that matches the quantity set above. Direct updates
    // put the figures past the checks of staging and changing, leaving approval to refuse them.
    ExecSqlText("update jxc_scjgdpl set pl_zsl=999999998000000001 where gl_djh=?", {saved});
    EXPECT_EQ(PostAssembly(saved), "单据金额超出允许范围，不能审核！");
    EXPECT_EQ(Num("select count(*) from jxc_goodslist where gl_djh=?", {saved}), 0);
    EXPECT_EQ(Text("select jg_status from jxc_scjgd where gl_djh=?", {saved}), "0");

    // So is the import of such a plan.
    ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_status,a_name) values ('PL2612010009','D-09',?,1,'admin')",
                {Today()});
    // The unit cost is 999,999,999 x 20,000 = 19,999,999,980,000, which fits by itself; multiplied
    // by the quantity it does not.
    ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl,jg_cb,a_name) values "
                "('PL2612010009','Q',999999999,0,19999999980000,'admin')");
    ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,ck_sn,a_name) values "
                "('PL2612010009','Q','M',999999999,20000,19999999980000,?,'admin')",
                {W2});
    EXPECT_EQ(ImportPlanIntoAssembly("PL2612010009", Today()).refusal, "单据金额超出允许范围，不能导入！");
    // The one line left is the Q picked earlier, so the refused import added none.
    EXPECT_EQ(Num("select count(*) from jxc_scjgdlb"), 1);
}

} // namespace
