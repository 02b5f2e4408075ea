/*
 * Drives the bill import window through its three steps: reading a workbook, testing the rows, and
 * adding the good ones to a product's bill. Tested rows wait in jxc_tempspxf with a verdict, and
 * the import moves the accepted ones into jxc_plxx. The same rows are tried as xlsx and xls.
 */
#include "ImportFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/TF_Spxxgl_PlImport.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"

namespace {

class BillImportTest : public TImportFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TImportFixture::SetUp();
        for (const char* sn : {"M001", "M002", "M003", "P001"})
            AddGoods(sn);
        // P001 starts with one material, so the import must add to a bill that already has lines.
        ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,a_name,ck_sn) values ('P001','M003',1,'admin','100001')");
        Comm::ModeFlag = "P001";
        window = &FormInstance(F_Spxxgl_PlImport);
        ActivateForm(*window);
    }

    TF_Spxxgl_PlImport* window = nullptr;
};

// bom: M001 2 | M002 (empty) | M003 0 | P001 1 | NONE 3 | M001 1.5
TEST_P(BillImportTest, RowsAreTestedThenAddedThroughTheBillRules)
{
    ASSERT_TRUE(window->ReadFile(FixtureFile(GetParam())));
    window->btnNextClick();
    EXPECT_EQ(Column("jxc_tempspxf", "g_sn||':'||ts_dzl||':'||ts_note", "a_name='admin'"),
              "M001:0:可顺利导入|M002:2:数量不能为空|M003:2:数量不能为零或负数|P001:2:商品不能作为自身的配料|NONE:2:商品不存在|"
              "M001:2:该配料在前面的行中已有");
    window->btnImportClick();
    // The product is not its own material, and a material comes into the bill once: the review said so.
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共6条记录\r\n\r\n成功导入1条\r\n\r\n失败5条");
    // M003 keeps its seeded 1 because its zero row was refused; M001 gets 2, not 3.5, as the
    // repeated row is not summed.
    EXPECT_EQ(Column("jxc_plxx", "pl_gsn||':'||pl_sl||':'||ck_sn", "g_sn='P001'"), "M003:1:100001|M001:2:100001");
    EXPECT_EQ(Column("jxc_tempspxf", "g_sn", "a_name='admin'"), "");
    ExpectNoPromptProblems();
}

INSTANTIATE_TEST_SUITE_P(Workbooks, BillImportTest, ::testing::Values("bom.xlsx", "bom.xls"));

// Runs once, outside the workbook parameters, so it cannot call GetParam.
TEST_F(BillImportTest, NothingReadIsRefusedAndPagesLookRight)
{
    // Must come before ReadFile, while there are no rows to import.
    window->btnImportClick();
    EXPECT_EQ(prompt->Texts(), QStringList{"模板中没有数据，不能进行导入操作！"});
    window->resize(1024, 768);
    const QString dir = ShotDir("imports");
    ASSERT_TRUE(window->ReadFile(FixtureFile("bom.xlsx")));
    ASSERT_TRUE(SaveScreenshot(*window, dir + "TF_Spxxgl_PlImport_1.png"));
    window->btnNextClick();
    ASSERT_TRUE(SaveScreenshot(*window, dir + "TF_Spxxgl_PlImport_2.png"));
}

} // namespace
