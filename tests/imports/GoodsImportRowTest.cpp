#include "ImportFixture.h"
#include "datalayer/imports/GoodsImport.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/imports/PartyImport.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/SqlFunctions.h"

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
    TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .warehouseName = "默认仓库",
                        .runningCode = "20000005"};
    const TRowOutcome outcome = ImportGoodsRow(sheet, 0, Mapping({"g_name"}, {"名称"}), run);
    EXPECT_TRUE(outcome.imported) << outcome.refusal.toStdString();
    EXPECT_EQ(Column("jxc_goods", "g_sn||'='||g_name", "g_sn like '2000000%'"), "20000005=已有|20000006=新商品");
    EXPECT_EQ(run.runningCode, "20000007");
}

// The class the wizard chose, deleted or moved away by another clerk since,
// takes no goods, nor does a class created since that took its code: every
// row is refused, saying why, and nothing is written.
TEST_F(GoodsImportRowTest, AClassGoneSinceItWasChosenRefusesTheRows)
{
    const TSheetRows sheet = Sheet({"名称", "库存"}, {{"幽灵商品", "2"}});
    const auto addClass = [](const QString& name) {
        ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_key,gc_cid,gc_sn,gc_jm) values (?,1,40,40,'1009','')",
                    {name});
    };
    addClass("临时");
    const TGoodsClassRef chosen = GoodsClassOfSn("1009");
    ExecSqlText("delete from jxc_goodsclass where gc_sn='1009'");
    for (const char* meanwhile : {"deleted", "replaced under its code"}) {
        SCOPED_TRACE(meanwhile);
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        TGoodsImportRun run{.goodsClass = {40, chosen.sn, chosen.id}, .warehouseSn = "100001",
                            .warehouseName = "默认仓库", .runningCode = "40000001"};
        const TRowOutcome outcome = ImportGoodsRow(sheet, 0, Mapping({"g_name", "g_kc"}, {"名称", "库存"}), run);
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(outcome.refusal, "导入失败,所选商品类别已不存在!");
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
        addClass("替代");
    }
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
        TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .runningCode = "20000001"};
        const TRowOutcome outcome =
            ImportGoodsRow(sheet, 0, Mapping({"g_name", "g_jj", "g_sj", "g_zdkc"}, titles), run);
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(outcome.refusal, c.refusal);
    }
    EXPECT_EQ(Column("jxc_goods", "g_sn", "g_sn like '2%'"), "");
}

// A mapped cell that cannot be read refuses the row, naming its column and
// what the sheet shows; the retail price is never imported, so its cell may be unreadable.
TEST_F(GoodsImportRowTest, AnUnreadableMappedCellRefusesTheRow)
{
    const QStringList titles{"名称", "进价", "零售价"};
    const std::map<QString, QString> mapping = Mapping({"g_name", "g_jj", "g_lsj"}, titles);
    TSheetRows sheet = Sheet(titles, {{"坏进价", "#DIV/0!", "1"}, {"坏零售价", "2", "#N/A"}});
    sheet.MarkUnreadable(0, 1);
    sheet.MarkUnreadable(1, 2);
    TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .runningCode = "20000001"};
    EXPECT_EQ(ImportGoodsRow(sheet, 0, mapping, run).refusal, "导入失败,“进价”列的值无法读取（#DIV/0!）");
    EXPECT_TRUE(ImportGoodsRow(sheet, 1, mapping, run).imported);
    EXPECT_EQ(Column("jxc_goods", "g_name", "g_sn like '2%'"), "坏零售价");
}

// Every number column, one absurd cell at a time: the row is refused with the
// column's reason and nothing reaches the books.
TEST_F(GoodsImportRowTest, NumbersTheBooksCannotHoldRefuseTheRow)
{
    const QStringList fields{"g_name", "g_pjjj", "g_hyj", "g_kc", "g_jj", "g_sj", "g_sj1",
                             "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_zdkc"};
    const QStringList captions{"", "成本均价", "成本总额", "期初库存", "预设进价", "预设售价", "一级价格",
                               "二级价格", "三级价格", "四级价格", "五级价格", "最低库存"};
    const std::pair<const char*, const char*> cells[] = {
        {"1e308", "超出允许范围!"}, {"1e20", "超出允许范围!"}, {"-inf", "超出允许范围!"},
        {"1e400", "超出允许范围!"}, {"NaN", "不是数字!"}};
    for (int f = 1; f < fields.size(); ++f) {
        for (const auto& [cell, reason] : cells) {
            QStringList row(fields.size(), QStringLiteral("1"));
            row[0] = QStringLiteral("巨") + fields[f];
            row[f] = QString::fromLatin1(cell);
            TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .runningCode = "20000001"};
            const TRowOutcome outcome = ImportGoodsRow(Sheet(fields, {row}), 0, Mapping(fields, fields), run);
            EXPECT_FALSE(outcome.imported) << fields[f].toStdString() << " " << cell;
            EXPECT_EQ(outcome.refusal, QStringLiteral("导入失败,") + captions[f] + QString::fromUtf8(reason))
                << fields[f].toStdString() << " " << cell;
        }
    }
    // A total over a tiny quantity gives an average that cannot be multiplied
    // (a quantity the quantity decimals hold).
    Comm::QtyDecimals = 6;
    const QStringList tiny{"g_name", "g_hyj", "g_kc"};
    TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .runningCode = "20000001"};
    const TRowOutcome outcome =
        ImportGoodsRow(Sheet(tiny, {{"微", "90000000000", "0.000001"}}), 0, Mapping(tiny, tiny), run);
    EXPECT_EQ(outcome.refusal, "导入失败,成本均价超出允许范围!");
    EXPECT_EQ(Column("jxc_goods", "g_sn", "g_sn like '2%'"), "");
    EXPECT_EQ(Column("jxc_kcsp", "g_sn", "g_sn like '2%'"), "");
}

// An opening stock past the quantity decimals enters held to them, as the
// running stock keeps it: the goods, its stock row and its opening row carry
// one figure, and the stock check and a synchronisation find nothing.
TEST_F(GoodsImportRowTest, TheOpeningStockEntersHeldToTheQuantityDecimals)
{
    const QStringList titles{"名称", "期初库存", "成本均价"};
    const struct {
        int decimals;
        const char* cell;
        const char* held; // g_kc/kc_sl/gl_sl/gl_kc
    } cases[] = {{2, "1.23456", "1.23/1.23/1.23/1.23"},
                 {2, "1.235", "1.24/1.24/1.24/1.24"},
                 {3, "1.23456", "1.235/1.235/1.235/1.235"}};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row);
        Comm::QtyDecimals = c.decimals;
        const QString name = QStringLiteral("期初") + QString::number(++row);
        TGoodsImportRun run{.goodsClass = {2, "1000", GoodsClassOfSn("1000").id}, .warehouseSn = "100001", .warehouseName = "默认仓库",
                            .runningCode = QString::number(20000000 + row)};
        const TRowOutcome outcome = ImportGoodsRow(Sheet(titles, {{name, c.cell, "2"}}), 0,
                                                   Mapping({"g_name", "g_kc", "g_pjjj"}, titles), run);
        ASSERT_TRUE(outcome.imported) << outcome.refusal.toStdString();
        EXPECT_EQ(Text("select g.g_kc||'/'||k.kc_sl||'/'||l.gl_sl||'/'||l.gl_kc from jxc_goods g join jxc_kcsp k on "
                       "k.g_sn=g.g_sn join jxc_goodslist l on l.g_sn=g.g_sn where g.g_name=?",
                       {name}),
                  c.held);
    }
    ExpectNothingToCheckOrSynchronise(TodayText());
    ExpectSoundBooks();
}

// A party's opening amount the books cannot hold refuses the row with the reason.
TEST_F(GoodsImportRowTest, AnAbsurdOpeningAmountRefusesThePartyRow)
{
    const QStringList titles{"名称", "期初"};
    const std::pair<const char*, const char*> cases[] = {{"1e308", "导入失败,期初应付超出允许范围!"},
                                                         {"NaN", "导入失败,期初应付不是数字!"}};
    for (const auto& [cell, refusal] : cases) {
        const TRowOutcome outcome = ImportPartyRow(TPartyKind::Supplier, Sheet(titles, {{"巨额供货商", cell}}), 0,
                                                   Mapping({"ghs_name", "ghs_lwje"}, titles));
        EXPECT_EQ(outcome.refusal, QString::fromUtf8(refusal)) << cell;
    }
    EXPECT_EQ(Column("jxc_ghsxx", "ghs_name", "ghs_name='巨额供货商'"), "");
}

} // namespace
