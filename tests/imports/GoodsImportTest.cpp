/*
 * Drives the goods import wizard page by page on the same five records in two file formats, and
 * judges the result mainly by what stands in the tables. ListWorkbook goes as far as the row list.
 * The tests then alter the staged columns in jxc_importchk or the staged rows in jxc_importdata,
 * start the import, and read jxc_goods and the tables around it through Column. The pages must be
 * taken in order, and changes to the staged tables belong between the listing and the import. The
 * last test takes the same path once for the screenshots.
 */
#include "ImportFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsWriter.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/TF_Spxxgl_Import.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QGroupBox>

namespace {

// The goods wizard on the LibreOffice workbooks: one .xlsx, one .xls.
class GoodsImportTest : public TImportFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The base SetUp registers the import windows, so it has to run before FormInstance asks
        // for one.
        TImportFixture::SetUp();
        wizard = &FormInstance(F_Spxxgl_Import);
        ActivateForm(*wizard);
    }

    // Pages 1 to 4 with the workbook read and the rows listed.
    void ListWorkbook(bool autoCode)
    {
        wizard->btnStartClick();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(wizard->SelectClass("1000"));
        wizard->btnClassNextClick();
        ASSERT_TRUE(wizard->ReadFile(FixtureFile(GetParam())));
        // Set before the next page is opened, because the row list already shows each row with its
        // code in brackets.
        wizard->chkAutoCode->setChecked(autoCode);
        wizard->btnFieldNextClick();
    }

    TF_Spxxgl_Import* wizard = nullptr;
};

// Joined with "|" in sheet order, as Column joins its rows, so that one comparison covers all
// fourteen titles. The field ids expected in the first test stand in the same order: the eighth
// title, 成本均价, belongs to the eighth id, g_pjjj.
const QString kTitles = "商品编号|商品名称|单位|规格型号|颜色|预设进价|预设售价|成本均价|成本总额|期初库存|商品条码|所在货架|备注|零售价";

TEST_P(GoodsImportTest, WorkbookMapsItselfAndImportsWithDerivedPrices)
{
    // Without automatic codes the rows keep the codes of the sheet, which the expectations below
    // name.
    ListWorkbook(false);
    EXPECT_EQ(wizard->fieldGroup->title(), "请选择要导入的字段（共14个字段）");
    EXPECT_EQ(Column("jxc_importchk", "i_excelfield"), kTitles);
    EXPECT_EQ(Column("jxc_importchk", "i_fieldid"),
              "g_sn|g_name|dw_name|gg_name|color_name|g_jj|g_sj|g_pjjj|g_hyj|g_kc|g_sptm|hj_name|g_bz|g_lsj");
    EXPECT_EQ(wizard->rowGroup->title(), "选择要导入的 商品资料（共5条记录）");
    // The row with the bad quantity is listed like the others; it is refused when the import runs.
    EXPECT_EQ(Column("jxc_importdata", "id_exceldata"), "[G001]O‘Brien 扳手|[G002]螺丝|[G003]垫片|[G004]坏数量|[G005]空行后");

    wizard->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入4条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    // The digit in front is id_image: 2 on an imported row, 3 on a failed one.
    EXPECT_EQ(Column("jxc_importdata", "id_image||id_status"),
              "2导入成功|2导入成功|2导入成功|3导入失败,期初库存不是数字!|2导入成功");
    const QString imported = "g_sn in ('G001','G002','G003','G005')";
    EXPECT_EQ(Column("jxc_goods", "g_sn", "g_sn like 'G%'"), "G001|G002|G003|G005");
    // total 100 / quantity 8 -> 12.5 over the 9 given; 5 x 3 -> 15; only a price or only an average fills the other.
    EXPECT_EQ(Column("jxc_goods", "g_pjjj||'/'||g_jj||'/'||g_hyj||'/'||g_kc", imported),
              "12.5/12.5/100/8|3/3/15/5|4/4/0/0|4/4/0/0");
    EXPECT_EQ(Column("jxc_goods", "g_name||'/'||g_bz||'/'||g_sptm||'/'||hj_name||'/'||dw_name", "g_sn='G001'"),
              "O‘Brien 扳手/含 ' 引号/6901234567892/一号架/把");
    EXPECT_EQ(Column("jxc_goods", "hj_name", "g_sn='G002'"), ""); // a mapped shelf column is taken as it is
    // Goods without an opening quantity still get their stock row, with 0 in it.
    EXPECT_EQ(Column("jxc_kcsp", "g_sn||':'||kc_sl||':'||ck_sn", imported), "G001:8:100001|G002:5:100001|G003:0:100001|G005:0:100001");
    EXPECT_EQ(Column("jxc_goodslist", "g_sn||':'||gl_flag||':'||gl_kdrq||':'||ghs_name", "g_sn='G001'"),
              "G001:qc:" + OpeningStockDate() + ":期初建账");
    EXPECT_EQ(Column("jxc_hjxx", "hj_name||hj_wz", "hj_name='一号架'"), "一号架默认位置");
    EXPECT_EQ(Column("jxc_dw", "dw_name", "dw_name in ('把','片')"), "把|片");
    EXPECT_EQ(Column("jxc_ggxh", "gg_name", "gg_name in ('10mm','M3')"), "10mm|M3");
    ExpectSoundBooks();

    // A second run refuses every row: the codes are taken.
    wizard->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入0条\r\n\r\n失败5条\r\n\r\n取消导入0条");
    // The fourth row fails on its quantity again and not on its code: the first run did not write
    // G004, so that code is still free.
    EXPECT_EQ(Column("jxc_importdata", "id_status"),
              "导入失败,商品编号已经存在!|导入失败,商品编号已经存在!|导入失败,商品编号已经存在!|导入失败,期初库存不是数字!|"
              "导入失败,商品编号已经存在!");
    ExpectNoPromptProblems();
}

// Codes are given out twice, once for the list and once for the import, and the two can differ:
// the last row is listed as code(5) but stored as code(1), being the second goods imported.
TEST_P(GoodsImportTest, AutomaticCodesRunOnAndNamesMayBeRefused)
{
    // Read before the listing, so that the expected codes can be counted on from it.
    const qint64 first = GetNextGoodsSn("2").toLongLong();
    const auto code = [first](int n) { return QString::number(first + n); };
    ListWorkbook(true);
    // One code per sheet row, the empty row's too.
    EXPECT_EQ(Column("jxc_importdata", "substr(id_exceldata,1,10)"),
              QStringList({"[" + code(0) + "]", "[" + code(1) + "]", "[" + code(3) + "]", "[" + code(4) + "]",
                           "[" + code(5) + "]"}).join('|'));
    // Takes the name of the second row after the listing, so the clash is met by the import
    // itself.
    AddGoods("X1", "螺丝");
    wizard->chkUniqueName->setChecked(true);
    // The staged text begins with a code made at run time, hence the match on its end.
    ExecSqlText("update jxc_importdata set id_sele=0 where id_exceldata like '%垫片'");
    wizard->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入2条\r\n\r\n失败2条\r\n\r\n取消导入1条");
    // The unticked row has no status. Without coalesce the null would swallow its id_image too,
    // and the 1 would be lost.
    EXPECT_EQ(Column("jxc_importdata", "id_image||coalesce(id_status,'')"),
              "2导入成功|3导入失败,商品名称已经存在!|1|3导入失败,期初库存不是数字!|2导入成功");
    // Imported codes run on one per imported goods.
    EXPECT_EQ(Column("jxc_goods", "g_sn||'='||g_name", "g_name in ('O‘Brien 扳手','空行后')"),
              code(0) + "=O‘Brien 扳手|" + code(1) + "=空行后");
}

TEST_P(GoodsImportTest, UntickedColumnsAreNotImported)
{
    ListWorkbook(false);
    // Changed after the listing and still obeyed, so the import goes by jxc_importchk as it stands
    // when the button is pressed. The tick and the field are cleared together, as the field page
    // keeps them.
    ExecSqlText("update jxc_importchk set i_sele=0,i_fieldid='' where i_excelfield in ('成本总额','备注')");
    wizard->btnImportClick();
    // With the total left out, the average of the sheet counts: 8 x 9 = 72, where the first test
    // gets 100 / 8 = 12.5. The word null tells an untouched note from an empty one.
    EXPECT_EQ(Column("jxc_goods", "g_pjjj||'/'||g_hyj||'/'||coalesce(g_bz,'null')", "g_sn='G001'"), "9/72/null");
}

// Once the rows are written the progress is gone: the summary is not read
// under "please wait".
TEST_P(GoodsImportTest, SummaryShowsWithNoProgressOverIt)
{
    ListWorkbook(false);
    const TSummarySight sight = SummaryInSight([this] { wizard->btnImportClick(); });
    EXPECT_EQ(sight.summary, "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入4条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    EXPECT_EQ(sight.progress, "");
    ExpectNoPromptProblems();
}

// Both workbooks must hold the same rows, since the tests share one set of expected values.
INSTANTIATE_TEST_SUITE_P(Workbooks, GoodsImportTest, ::testing::Values("goods.xlsx", "goods.xls"));

// Built on the plain fixture, so it runs once and not once per workbook; it has to fetch the
// wizard itself.
TEST_F(TImportFixture, GoodsWizardPagesAt1024x768)
{
    auto& wizard = FormInstance(F_Spxxgl_Import);
    ActivateForm(wizard);
    wizard.resize(1024, 768);
    const QString dir = ShotDir("imports");
    ASSERT_TRUE(SaveScreenshot(wizard, dir + "TF_Spxxgl_Import_1.png"));
    wizard.btnStartClick();
    ASSERT_TRUE(SaveScreenshot(wizard, dir + "TF_Spxxgl_Import_2.png"));
    wizard.btnClassNextClick();
    ASSERT_TRUE(wizard.ReadFile(FixtureFile("goods.xlsx")));
    ASSERT_TRUE(SaveScreenshot(wizard, dir + "TF_Spxxgl_Import_3.png"));
    wizard.btnFieldNextClick();
    wizard.btnImportClick();
    ASSERT_TRUE(SaveScreenshot(wizard, dir + "TF_Spxxgl_Import_4.png"));
}

} // namespace
