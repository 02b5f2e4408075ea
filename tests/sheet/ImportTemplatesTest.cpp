/*
 * Checks the import templates that WriteMissingImportTemplates puts into the templates' folder of
 * the home: what they contain, that existing ones are left alone, and that links are not followed.
 * The files are read back with ReadSheetFile, the reader's own entry point, and their titles
 * compared with the field map in jxc_import. The last test feeds descriptions directly to
 * ParseImportTemplates, without touching the disk.
 */
#include "LinkTrap.h"
#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include "sheet/ImportTemplates.h"
#include "sheet/SheetReader.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

class ImportTemplatesTest : public TTestHome {};

// Each template is a workbook whose header the imports read: the master-data
// ones carry exactly the captions of their field map, so they map themselves.
TEST_F(ImportTemplatesTest, TheShippedTemplatesAreWrittenIntoTheHomeAndMapThemselves)
{
    WriteMissingImportTemplates();
    // Ordered by id because the titles are compared as a list, where the order of columns counts
    // as much as their names.
    const auto captions = [](const char* table) {
        QStringList list;
        TQuery& q = OpenSelect("select i_fieldname from jxc_import where i_tablename=? order by id", {table});
        for (q.First(); !q.Eof(); q.Next())
            list << q.Fields(0).AsString();
        q.Close();
        return list;
    };
    // The first three take their titles from the database, so a caption changed there without the
    // template fails here; the others are spelled out.
    const std::pair<const char*, QStringList> expected[] = {
        {"商品信息模板.xlsx", captions("jxc_goods")},
        {"供货商模板.xlsx", captions("jxc_ghsxx")},
        {"客户模板.xlsx", captions("jxc_khxx")},
        {"配料模板.xlsx", {"商品编号", "数量"}},
        {"采购进货单模板.xlsx", {"商品编号", "商品名称", "单价", "数量", "备注"}},
        {"商品销售单模板.xlsx", {"商品编号", "商品名称", "单价", "折扣", "数量", "备注"}},
        {"库存盘点模板.xlsx", {"盘点数量", "商品编号"}},
        {"库存调拨单模板.xlsx", {"商品编号", "商品名称", "单位", "规格型号", "单价", "数量"}},
    };
    for (const auto& [file, titles] : expected) {
        const QString path = AppPaths::File(QStringLiteral("模板文件/") + QString::fromUtf8(file));
        ASSERT_TRUE(QFileInfo::exists(path)) << file;
        // Starts as None, so that the check below proves the reader recognised the content as
        // xlsx.
        TExcelReader format = TExcelReader::None;
        const TSheetTable t = ReadSheetFile(path, &format);
        EXPECT_EQ(format, TExcelReader::Xlsx) << file;
        EXPECT_EQ(t.columns, titles) << file;
        EXPECT_TRUE(t.rows.isEmpty()) << file;
    }
}

TEST_F(ImportTemplatesTest, ATemplateTheUserChangedIsKept)
{
    const QString path = AppPaths::File(QStringLiteral("模板文件/客户模板.xlsx"));
    WriteMissingImportTemplates();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Not a workbook at all, so the file survives the second call only if it is left alone
    // whatever it holds.
    f.write("the user's own");
    f.close();
    WriteMissingImportTemplates();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "the user's own");
}

// A link another clerk left in the home in place of a template (to nothing:
// one to a file is a template there) or of the templates' folder is never
// written through: the template is not made, the folder refused by name.
TEST_F(ImportTemplatesTest, ALinkInPlaceOfATemplateOrItsFolderIsNeverWrittenThrough)
{
    // The block ends the first trap before the folder is removed and a second trap takes the
    // folder's own place.
    const QString folder = AppPaths::File(QStringLiteral("模板文件"));
    {
        QDir().mkpath(folder);
        // QFileInfo::exists() follows links and reports false for one that leads nowhere, so a
        // check by existence alone would take this template for missing and write through the
        // link.
        const TLinkTrap trap(folder + QStringLiteral("/客户模板.xlsx"), TLinkTrap::TVictim::Nothing);
        WriteMissingImportTemplates();
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/供货商模板.xlsx")).isFile()) << "the others are made";
    }
    // The real folder has to go first, as the next link is placed at the same path.
    QDir(folder).removeRecursively();
    const TLinkTrap trap(folder, TLinkTrap::TVictim::Folder);
    try {
        WriteMissingImportTemplates();
        ADD_FAILURE() << "written";
    } catch (const EDbError& e) {
        // The message must name the folder by its full path, so the user can find the link.
        EXPECT_EQ(e.Message(), QStringLiteral("文件夹 ") + folder
                                   + QStringLiteral(" 不是真正的文件夹，而是一个链接（可能是其他用户放置的），本系统不向它写入"));
    }
    EXPECT_TRUE(trap.Untouched()) << trap.Now();
    EXPECT_TRUE(trap.LinkStands());
}

TEST_F(ImportTemplatesTest, ADescriptionLineWithoutTitlesIsRefused)
{
    // One bad line refuses the whole text: a.xlsx is complete, but b.xlsx has a sheet name and no
    // title after it.
    EXPECT_THROW(ParseImportTemplates("# note\n\na.xlsx|A|x\nb.xlsx|B\n"), EDbError);
    // Notes and blank lines are skipped and the spaces around each part are dropped, so one entry
    // with the titles x and y remains.
    const auto parsed = ParseImportTemplates("# note\n\n a.xlsx | A | x | y \n");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].titles, (QStringList{"x", "y"}));
}
