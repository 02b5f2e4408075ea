#include "ImportFixture.h"
#include "datalayer/GoodsImport.h"
#include "datalayer/SqlFunctions.h"

namespace {

class GoodsImportRowTest : public TImportFixture {
protected:
    TSheetRows Sheet(const QStringList& titles, const QList<QStringList>& rows)
    {
        TSheetRows sheet;
        sheet.SetColumns(titles);
        for (const QStringList& r : rows)
            sheet.AddRow(r);
        return sheet;
    }
    std::map<QString, QString> Mapping(const QStringList& fields, const QStringList& titles)
    {
        std::map<QString, QString> m;
        for (int i = 0; i < fields.size(); ++i)
            m[fields[i]] = titles[i];
        return m;
    }
};

// An automatic code that some goods holds already is passed over: the row
// takes the next free one instead of being refused or failing.
TEST_F(GoodsImportRowTest, AnAutomaticCodeTakenIsPassedOver)
{
    AddGoods("20000005", "已有");
    const TSheetRows sheet = Sheet({"名称"}, {{"新商品"}});
    TGoodsImportRun run{.goodsClass = {2, "1000"}, .warehouseSn = "100001", .warehouseName = "默认仓库",
                        .runningCode = "20000005"};
    const TRowOutcome outcome = ImportGoodsRow(sheet, 0, Mapping({"g_name"}, {"名称"}), run);
    EXPECT_TRUE(outcome.imported) << outcome.refusal.toStdString();
    EXPECT_EQ(Column("jxc_goods", "g_sn||'='||g_name", "g_sn like '2000000%'"), "20000005=已有|20000006=新商品");
    EXPECT_EQ(run.runningCode, "20000007");
}

TEST_F(GoodsImportRowTest, ANumberCellThatIsNoNumberRefusesTheRowBeforeAnyWrite)
{
    const QStringList titles{"名称", "进价", "售价", "最低"};
    const struct {
        QStringList cells;
        const char* refusal;
    } cases[] = {{{"a", "x", "1", "1"}, "导入失败,预设进价不是数字!"},
                 {{"b", "1", "1元", "1"}, "导入失败,预设售价不是数字!"},
                 {{"c", "1", "1", "多"}, "导入失败,最低库存不是数字!"}};
    for (const auto& c : cases) {
        const TSheetRows sheet = Sheet(titles, {c.cells});
        TGoodsImportRun run{.goodsClass = {2, "1000"}, .warehouseSn = "100001", .runningCode = "20000001"};
        const TRowOutcome outcome =
            ImportGoodsRow(sheet, 0, Mapping({"g_name", "g_jj", "g_sj", "g_zdkc"}, titles), run);
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(outcome.refusal, c.refusal);
    }
    EXPECT_EQ(Column("jxc_goods", "g_sn", "g_sn like '2%'"), "");
}

} // namespace
