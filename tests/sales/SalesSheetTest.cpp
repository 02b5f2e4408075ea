#include "BooksFixture.h"
#include "datalayer/imports/SheetImport.h"
#include "documentwindow/DocumentLineImport.h"
#include <QLatin1String>
#include <cmath>
#include "TestFiles.h"

namespace {

class SalesSheetTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        for (const char* g : {"G1", "G2", "G3"})
            AddGoods(g);
    }
};

// The sales lines template: code, name, price, discount rate, quantity, note.
const TLineImportColumns kSalesColumns{0, 1, 2, 4, 5, 3, true};

// The sales lines sheet as LibreOffice writes it, in both formats, checked and
// staged: a zero or empty rate is full price, a negative price refuses its
// row, the amount is quantity × price × rate.
TEST_F(SalesSheetTest, LibreOfficeSheetsStageWithTheirRates)
{
    for (const char* file : {"sales-lines.xls", "sales-lines.xlsx"}) {
        SCOPED_TRACE(file);
        TSheetRows rows;
        ASSERT_TRUE(ReadImportSheet(TestFiles(QStringLiteral("imports/fixtures/") + QLatin1String(file)), rows));
        ASSERT_EQ(rows.RowCount(), 6);
        EXPECT_EQ(StageImportRows(rows, kSalesColumns), 3);
        EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||ghs_sn||'/'||ts_note||'/'||ts_dj||'/'||ts_dzl"
                       "||'/'||ts_sl||'/'||ts_zje||'/'||t_ph as x from jxc_tempspxf where a_name='admin' order by id)")
                      .toStdString(),
                  "G1/0/可顺利导入/10/1/2/20/零折扣;G2/1/商品名称和编号不一致/8.5/0.9/1/7.65/;G3/0/可顺利导入/0/1/3/0/空价;"
                  "NONE/2/商品不存在/5/1/1/5/;G1/2/单价不能为负数/-1/1/1/-1/负价;G2/2/数量不能为零或负数/6/0.8/0/0/");
    }
}

// Prices, quantities and codes worked out by formulas stage their saved
// results, read alike from both formats; a cell whose formula gave an error
// refuses its row with the column and what the sheet shows.
TEST_F(SalesSheetTest, FormulaCellsStageTheirResultsAndErrorsRefuseTheirRows)
{
    for (const char* file : {"sales-formulas.xls", "sales-formulas.xlsx"}) {
        SCOPED_TRACE(file);
        TSheetRows rows;
        ASSERT_TRUE(ReadImportSheet(TestFiles(QStringLiteral("imports/fixtures/") + QLatin1String(file)), rows));
        EXPECT_EQ(StageImportRows(rows, kSalesColumns), 2);
        EXPECT_EQ(Text("select group_concat(x,';') from (select g_sn||'/'||ghs_sn||'/'||ts_note||'/'||ts_dj||'/'||ts_dzl"
                       "||'/'||ts_sl||'/'||ts_zje||'/'||t_ph as x from jxc_tempspxf where a_name='admin' order by id)")
                      .toStdString(),
                  "G1/0/可顺利导入/10/1/2/20/公式备注;G2/0/可顺利导入/2.5/0.9/4/9/2024-03-05;"
                  "G3/2/“单价”列的值无法读取（#DIV/0!）/0/1/1/0/坏价;G1/2/“数量”列的值无法读取（#N/A）/3/1/0/0/坏数量");
    }
}

// A purchase template has no rate: the amount follows the rounding settings
// and a negative price is no refusal there.
TEST_F(SalesSheetTest, TemplatesWithoutARateKeepFullPrice)
{
    const TImportedLine line = CheckImportRow({"G1", "商品G1", "-2", "3", ""});
    EXPECT_EQ(line.status, 0);
    EXPECT_EQ(line.rate, 1);
    EXPECT_EQ(line.amount, -6);
}

// The pseudo goods that balances a document's total is no line to import,
// in the sales template and the purchase one.
TEST_F(SalesSheetTest, ThePseudoGoodsIsRefused)
{
    for (const TLineImportColumns& columns : {kSalesColumns, TLineImportColumns{}}) {
        const TImportedLine line = CheckImportRow({"00000000", "优惠商品", "50", "1", "", "1"}, columns);
        EXPECT_EQ(line.status, 2);
        EXPECT_EQ(line.statusText, QStringLiteral("优惠商品不能导入"));
    }
}

// Numbers the books cannot hold refuse the row with their reason, in a
// template with a rate and one without; the staged amount stays finite.
TEST_F(SalesSheetTest, NumbersTheBooksCannotHoldRefuseTheRow)
{
    const struct {
        const char *price, *qty, *rate, *why;
    } cases[] = {
        {"1e308", "1", "1", "单价超出允许范围"},   {"1", "1e308", "1", "数量超出允许范围"},
        {"1", "1", "1e308", "折扣超出允许范围"},   {"1e20", "1e20", "1", "数量超出允许范围"},
        {"NaN", "1", "1", "单价不是数字"},         {"1", "nan", "1", "数量不是数字"},
        {"-inf", "1", "1", "单价超出允许范围"},    {"1", "1", "inf", "折扣超出允许范围"},
        {"99999999999", "99999999999", "99999", "金额超出允许范围"},
    };
    for (const auto& c : cases) {
        for (const bool withRate : {true, false}) {
            if (!withRate && QLatin1String(c.rate) != QLatin1String("1"))
                continue;
            SCOPED_TRACE(std::string(c.price) + " " + c.qty + " " + c.rate + (withRate ? " sales" : " purchase"));
            const TImportedLine line =
                CheckImportRow({"G1", "商品G1", c.price, c.qty, "", withRate ? c.rate : ""},
                               withRate ? kSalesColumns : TLineImportColumns{});
            EXPECT_EQ(line.status, 2);
            EXPECT_EQ(line.statusText, QString::fromUtf8(c.why));
            EXPECT_TRUE(std::isfinite(line.amount) && std::isfinite(line.price) && std::isfinite(line.qty));
        }
    }
    // The largest numbers one cell may hold still multiply into the books.
    const TImportedLine line = CheckImportRow({"G1", "商品G1", "99999999999", "99999999999", ""});
    EXPECT_EQ(line.status, 0) << line.statusText.toStdString();
}

} // namespace
