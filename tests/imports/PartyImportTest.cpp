/*
 * Tests the supplier and customer import wizards, which share TPartyImportWizard and are driven
 * the same way. ReadFile stages the columns of the sheet in jxc_importchk, the next page lists the
 * rows in jxc_importdata, and the import writes the parties with their types, areas and opening
 * balances. A test that changes which columns are taken does so between ReadFile and the next
 * page. The tests with a parameter run for both file formats; those on the plain fixture deal with
 * unreadable files, cancelled reading and screenshots.
 */
#include "FileBytes.h"
#include "ImportFixture.h"
#include "ShotDir.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/WorkProgress.h"
#include "imports/TF_Ghsgl_Import.h"
#include "imports/TF_Khgl_Import.h"
#include "kit/DataGrid.h"
#include "kit/GridModel.h"
#include "kit/Screenshot.h"
#include "kit/WindowRegistry.h"
#include <QCheckBox>
#include <QGroupBox>
#include <algorithm>
#include <vector>
#include "TestFiles.h"

namespace {

class PartyImportTest : public TImportFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        TImportFixture::SetUp();
        suppliers = &FormInstance(F_Ghsgl_Import);
        customers = &FormInstance(F_Khgl_Import);
    }
    // Takes a wizard as far as its row list. A failed ASSERT ends this helper only, and the
    // calling test goes on.
    void List(TPartyImportWizard& wizard, const QString& file)
    {
        ActivateForm(wizard);
        ASSERT_TRUE(wizard.ReadFile(FixtureFile(file)));
        wizard.btnNextClick();
    }
    // The extension without its dot; the tests put the name of their workbook in front.
    QString Ext() const { return QString::fromLatin1(GetParam()); }

    TF_Ghsgl_Import* suppliers = nullptr;
    TF_Khgl_Import* customers = nullptr;
};

TEST_P(PartyImportTest, SuppliersImportWithTheirOpeningPayableOnceOnly)
{
    List(*suppliers, "suppliers." + Ext());
    EXPECT_EQ(suppliers->fieldGroup->title(), "请选择要导入的字段（共8个字段）");
    EXPECT_EQ(suppliers->rowGroup->title(), "选择要导入的 供货商资料（共3条记录）");
    EXPECT_EQ(Column("jxc_importdata", "id_exceldata"), "华南五金|北方建材|东方‘商行");
    suppliers->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入2条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    // The status is read together with id_image, 2 for imported and 3 for failed. An amount that
    // is no number refuses the whole supplier, not just the balance.
    EXPECT_EQ(Column("jxc_importdata", "id_image||id_status"), "2导入成功|2导入成功|3导入失败,期初应付不是数字!");
    // The second supplier has no type. Without coalesce its null would blank the whole joined
    // text, name and area included.
    EXPECT_EQ(Column("jxc_ghsxx", "ghs_name||'/'||coalesce(gt_name,'')||'/'||z_name", "ghs_name in ('华南五金','北方建材')"),
              "华南五金/五金/广东|北方建材//河北");
    EXPECT_EQ(Column("jxc_ghstype", "gt_name", "gt_name='五金'"), "五金");
    EXPECT_EQ(Column("jxc_zone", "z_name", "z_name in ('广东','河北')"), "广东|河北");
    // The supplier's code is given by the import, so it is looked up by name before the balance
    // tables can be asked.
    const QString code = GetSqlValue("select ghs_sn from jxc_ghsxx where ghs_name='华南五金'");
    // The opening payable becomes a checked document of its own, and the running balance below
    // shows the same 1500.5.
    EXPECT_EQ(Column("jxc_ysyfk_dj", "k_djlx||':'||k_yfje||':'||k_check||':'||k_note", "k_ghskh='" + code + "' and k_type='ghs'"),
              "YF:1500.5:1:导入时应付款");
    EXPECT_EQ(Column("jxc_ysyfk", "k_ljje", "k_ghskh='" + code + "' and k_type='ghs'"), "1500.5");
    const QString other = GetSqlValue("select ghs_sn from jxc_ghsxx where ghs_name='北方建材'");
    // Column gives "" when there is no row, so a supplier without an opening payable has no
    // balance entry to show.
    EXPECT_EQ(Column("jxc_ysyfk", "k_ljje", "k_ghskh='" + other + "'"), "");

    suppliers->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入0条\r\n\r\n失败3条\r\n\r\n取消导入0条");
    // The third supplier was not stored by the first run, so it fails on its amount again and not
    // as a duplicate.
    EXPECT_EQ(Column("jxc_importdata", "id_status"), "导入失败,供货商已经存在!|导入失败,供货商已经存在!|导入失败,期初应付不是数字!");
    ExpectNoPromptProblems();
}

TEST_P(PartyImportTest, CustomersTakeTheirTypeByNameAndUntickedColumnsStayOut)
{
    ActivateForm(*customers);
    ASSERT_TRUE(customers->ReadFile(FixtureFile("customers." + Ext())));
    // The operator unticks the opening receivable: it is not imported.
    ExecSqlText("update jxc_importchk set i_sele=0 where i_excelfield='期初应收'");
    // The mapping was changed before this step, so the listing and the import both see the column
    // as unticked.
    customers->btnNextClick();
    customers->btnImportClick();
    EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入2条\r\n\r\n失败0条\r\n\r\n取消导入0条");
    // The types are found by name and stored with their code as well. The second customer ends up
    // with 零售客户, the type with code 1000.
    EXPECT_EQ(Column("jxc_khxx", "kh_name||':'||kt_sn||':'||kt_name", "kh_name in ('张记超市','李家便利店')"),
              "张记超市:1001:一级|李家便利店:1000:零售客户");
    // With the column unticked, no customer gets a balance.
    EXPECT_EQ(Column("jxc_ysyfk", "k_ljje", "k_type='kh'"), "");
    // A customer type that is not in the list is not added to it; supplier types are treated
    // differently, as the test on typed texts shows.
    EXPECT_EQ(Column("jxc_khtype", "kt_name", "kt_name='不存在类型'"), "");
}

TEST_P(PartyImportTest, UntickingAllUnticksEveryRowAndDisablesImport)
{
    List(*suppliers, "suppliers." + Ext());
    // click() acts as the operator's mouse would, so the box's own handling runs. The box starts
    // ticked, so the first click clears it and the second sets it again.
    suppliers->chkAll->click();
    EXPECT_FALSE(suppliers->btnImport->isEnabled());
    EXPECT_EQ(Column("jxc_importdata", "id_sele"), "0|0|0");
    suppliers->chkAll->click();
    EXPECT_TRUE(suppliers->btnImport->isEnabled());
    EXPECT_EQ(Column("jxc_importdata", "id_sele"), "1|1|1");
}

// A column is imported when ticked with a field: unticking clears the field,
// choosing a field ticks the column.
TEST_P(PartyImportTest, TickAndFieldOfAColumnGoTogether)
{
    ActivateForm(*customers);
    ASSERT_TRUE(customers->ReadFile(FixtureFile("customers." + Ext())));
    TGridModel& model = customers->fieldGrid->Model();
    // Grid columns are looked up by field name, so the test does not depend on their order.
    const int tick = model.ColumnOfField("i_sele");
    const int field = model.ColumnOfField("i_fieldid");
    // Rows count from 0, so row 3 is the fourth column of the sheet. The change goes through the
    // model, as an edit in the grid does.
    ASSERT_TRUE(model.setData(model.index(3, tick), Qt::Unchecked, Qt::CheckStateRole)); // 期初应收
    // The tick and the field are read as one text: "0" is unticked with an empty field, "1kh_note"
    // is ticked with that field.
    EXPECT_EQ(Column("jxc_importchk", "i_sele||i_fieldid", "i_excelfield='期初应收'"), "0");
    ASSERT_TRUE(model.setData(model.index(3, field), "kh_note", Qt::EditRole));
    EXPECT_EQ(Column("jxc_importchk", "i_sele||i_fieldid", "i_excelfield='期初应收'"), "1kh_note");
    const std::map<QString, QString> mapping = ImportMapping();
    // The column now points to kh_note, so nothing is left to feed kh_lwje and the mapping does
    // not hold it at all.
    EXPECT_EQ(mapping.count("kh_lwje"), 0u);
    EXPECT_EQ(mapping.at("kh_note"), "备注"); // of two columns for a field, the later
}

// Both wizards store the cells as typed, with quotes, apostrophes, slashes,
// parentheses and a note of 200 characters (only a name's apostrophe becomes
// "‘"); of two 备注 columns the last is read, even when empty; a new supplier
// type is listed in the very form the supplier keeps.
TEST_P(PartyImportTest, TextsAreStoredAsTypedAndTheLastOfTwoNoteColumnsIsRead)
{
    // The pattern has 18 characters; 20 times that is 360, cut to 200.
    const QString note = QStringLiteral("长备注'含\"引号/斜杠(括号)-减号").repeated(20).left(200);
    // The columns from the third on, as title>field. %1 takes the prefix of the party's fields and
    // %2 the type column, which has a field for suppliers but none for customers.
    const QString fields = "联系人>%1lxr|联系电话>%1tele|%2|所属地区>z_name|联系地址>%1address|备注>%1note|备注9>%1note";
    // The second party ends in an empty note because its last note column is empty, whatever the
    // earlier one says.
    const QString kept = "5\"屏 显示器/D'Arcy/010-8888/9999/华北(京)/北京市 A-1/2 (东门)/" + note + "|"
                         "O‘Brien 商行/Ann-Marie/(021)6666//上海 1/F/";
    struct {
        TPartyImportWizard* wizard;
        QString prefix, table, typeField;
    } kinds[] = {{suppliers, "ghs_", "jxc_ghsxx", "供货商类型>gt_name"}, {customers, "kh_", "jxc_khxx", "供货商类型>"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table.toStdString());
        List(*k.wizard, "parties-as-typed." + Ext());
        // Skips the first two columns. The start is counted from the lowest id, so it does not
        // matter at which number the ids of a run begin.
        EXPECT_EQ(Column("jxc_importchk", "i_excelfield||'>'||i_fieldid", "id>(select min(id)+1 from jxc_importchk)"),
                  fields.arg(k.prefix, k.typeField));
        k.wizard->btnImportClick();
        EXPECT_EQ(TakeSummary(), "导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入2条\r\n\r\n失败0条\r\n\r\n取消导入0条");
        const QString p = k.prefix;
        // The condition leaves out the row with id 1, so that just the two imported parties are
        // compared.
        EXPECT_EQ(Column(k.table, p + "name||'/'||" + p + "lxr||'/'||" + p + "tele||'/'||z_name||'/'||" + p + "address||'/'||"
                                      + p + "note", "id>1"),
                  kept);
    }
    EXPECT_EQ(Column("jxc_ghsxx", "gt_name", "id>1"), "O'Neil 类型|O'Neil 类型");
    // Both suppliers name this type, yet it is listed once. Its apostrophe stays straight, unlike
    // the one in a party's name.
    EXPECT_EQ(Column("jxc_ghstype", "gt_name", "gt_name like 'O%'"), "O'Neil 类型");
    EXPECT_EQ(Column("jxc_zone", "z_name", "z_name like '华北%'"), "华北(京)");
}

TEST_P(PartyImportTest, SummaryShowsWithNoProgressOverIt)
{
    List(*suppliers, "suppliers." + Ext());
    // The import is handed over as a function because the real message boxes must be in place
    // before it starts.
    const TSummarySight sight = SummaryInSight([this] { suppliers->btnImportClick(); });
    EXPECT_EQ(sight.summary, "导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入2条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    EXPECT_EQ(sight.progress, "");
    ExpectNoPromptProblems();
}

// The values are extensions, not file names, since the tests read different workbooks. Each
// workbook must hold the same rows in both formats.
INSTANTIATE_TEST_SUITE_P(Workbooks, PartyImportTest, ::testing::Values("xlsx", "xls"));

// Files that are no workbook give a clear message and write nothing.
TEST_F(TImportFixture, BrokenFilesGiveAMessageAndWriteNothing)
{
    auto& wizard = FormInstance(F_Khgl_Import);
    ActivateForm(wizard);
    // The truncated file is made from the first half of a readable workbook, so it begins like a
    // real one and breaks off later.
    const QByteArray good = FileBytes(FixtureFile("customers.xlsx"));
    const QByteArray noise = RandomBytes(4096, 16);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } files[] = {
        {"truncated.xlsx", good.left(good.size() / 2), "文件“truncated.xlsx”不完整或已损坏，无法读取。"},
        {"empty.xlsx", QByteArray(), "文件“empty.xlsx”是空的，没有可导入的数据。"},
        {"random.xls", noise, "文件“random.xls”不是 Excel 工作簿（.xls 或 .xlsx），无法读取。"},
        {"locked.xlsx", FileBytes(TestFiles(QStringLiteral("sheet/fixtures/lo-locked.xlsx"))),
         "文件“locked.xlsx”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。"},
        {"locked.xls", FileBytes(TestFiles(QStringLiteral("sheet/fixtures/lo-locked.xls"))),
         "文件“locked.xls”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。"},
    };
    // Taken after the window is activated, so that whatever opening it may write is not counted
    // against the reading.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    for (const auto& f : files) {
        // Written under the name in the table, because the messages quote the file name.
        const QString path = HomeDir() + "/" + f.name;
        WriteBytes(path, f.bytes);
        // Cleared for each file, so that exactly one message per file can be demanded.
        prompt->Clear();
        EXPECT_FALSE(wizard.ReadFile(path)) << f.name;
        EXPECT_EQ(prompt->Texts(), QStringList{QString::fromUtf8(f.message)}) << f.name;
        // A refused file must not open the way to the next page.
        EXPECT_FALSE(wizard.btnNext->isEnabled());
    }
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
}

// Reading a workbook reports how far it came; the operator's 取消 stops it
// with nothing read and nothing to say.
TEST_F(TImportFixture, ReadingReportsItsProgressAndStopsWhenCancelled)
{
    for (const char* file : {"customers.xlsx", "customers.xls"}) {
        SCOPED_TRACE(file);
        std::vector<int> reported;
        TSheetRows rows;
        QString refusal;
        {
            // Returning true lets the reading go on. The braces end this scope before the next one
            // sets up its own callback.
            const TWorkProgressScope scope([&reported](int permille) {
                reported.push_back(permille);
                return true;
            });
            ASSERT_TRUE(ReadImportSheet(FixtureFile(file), rows, nullptr, refusal));
        }
        EXPECT_FALSE(reported.empty());
        // Equal values in a row are allowed; the progress just must not go back.
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        {
            const TWorkProgressScope scope([](int) { return false; });
            // Returning false cancels at the first report. rows still holds the sheet from the
            // successful read, so the count of 0 below shows that a cancelled read also empties
            // what it was given.
            EXPECT_FALSE(ReadImportSheet(FixtureFile(file), rows, nullptr, refusal));
        }
        // An empty refusal is how a cancelled read differs from an unreadable file, which comes
        // with a text to show.
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(rows.RowCount(), 0);
    }
}

TEST_F(TImportFixture, PartyWizardPagesAt1024x768)
{
    const QString dir = ShotDir("imports");
    // The casts give both windows one common type, which the loop's list needs.
    for (TPartyImportWizard* wizard : {static_cast<TPartyImportWizard*>(&FormInstance(F_Ghsgl_Import)),
                                       static_cast<TPartyImportWizard*>(&FormInstance(F_Khgl_Import))}) {
        // The list above has already created both windows, so the global pointer can be compared
        // here.
        const bool supplier = wizard == F_Ghsgl_Import;
        ActivateForm(*wizard);
        wizard->resize(1024, 768);
        // One wizard reads an .xlsx and the other an .xls, so the pictures cover both formats.
        ASSERT_TRUE(wizard->ReadFile(FixtureFile(supplier ? "suppliers.xlsx" : "customers.xls")));
        // The object name goes into the file name and keeps the pictures of the two wizards apart.
        ASSERT_TRUE(SaveScreenshot(*wizard, dir + wizard->objectName() + "_1.png"));
        wizard->btnNextClick();
        wizard->btnImportClick();
        ASSERT_TRUE(SaveScreenshot(*wizard, dir + wizard->objectName() + "_2.png"));
    }
}

} // namespace
