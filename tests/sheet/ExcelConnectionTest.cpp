/*
 * Checks that a workbook opened with OpenExcelFile can be queried by SQL as a table, named after
 * its first sheet with a "$" added, until it is closed or another open fails. The tests read
 * through the data module's Q_Excel query, as well as through statements of their own on the same
 * connection, XLSConn.
 */
#include "SheetFiles.h"
#include "TestHome.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"
#include "sheet/XlsxWriter.h"
#include <gtest/gtest.h>

class ExcelConnectionTest : public TTestHome {
protected:
    // Gives the first column of the first row; the marker text keeps a query that found nothing
    // apart from one that found an empty cell.
    QString Cell(const QString& sql, const QVariantList& params = {})
    {
        TStatement st(F_DataModule->XLSConn, sql);
        st.Bind(params);
        return st.Step() ? st.Text(0) : QStringLiteral("<no row>");
    }
};

// The imports list the tables, take the first as the sheet and run their SQL on it.
TEST_F(ExcelConnectionTest, TheFirstSheetBecomesATableTheImportsSqlReads)
{
    for (const char* fixture : {"lo-goods.xlsx", "lo-goods.xls"}) {
        SCOPED_TRACE(fixture);
        OpenExcelFile(Fixture(fixture));
        const QStringList tables = ExcelTableNames();
        ASSERT_EQ(tables, QStringList{"商品$"});
        const QString sheet = tables.first();

        TQuery& excel = F_DataModule->Q("Q_Excel");
        // The condition is never true, so the query yields the column names without fetching a
        // row.
        excel.Open("select * from [" + sheet + "] where 1>2");
        ASSERT_EQ(excel.FieldCount(), 7);
        EXPECT_EQ(excel.FieldName(0), "商品编号");
        // The seventh column has no title in the sheet and is named by its position.
        EXPECT_EQ(excel.FieldName(6), "F7");
        excel.Close();

        excel.Open("select * from [" + sheet + "] ");
        ASSERT_EQ(excel.RecordCount(), 4);
        EXPECT_EQ(excel.FieldByName("商品名称").AsString(), "O'Brien 扳手");
        EXPECT_EQ(excel.FieldByName("单价").AsString(), "12.5");
        EXPECT_EQ(excel.FieldByName("数量").AsString(), "100000000");
        EXPECT_EQ(excel.FieldByName("日期").AsString(), "2024-03-05");
        excel.Next();
        // An empty cell arrives as NULL, not as an empty string.
        EXPECT_TRUE(excel.FieldByName("备注").IsNull());
        excel.Next();
        EXPECT_TRUE(excel.FieldByName("商品编号").IsNull()); // the empty row between data rows stays
        excel.Close();

        // The apostrophe in the name needs no escaping as it is bound, and the code keeps its
        // leading zeros because it is read as text.
        EXPECT_EQ(Cell("select 商品编号 from [" + sheet + "] where 商品名称=?", {"O'Brien 扳手"}), "0001001");
        CloseExcelFile();
        EXPECT_FALSE(F_DataModule->XLSConn.Connected());
    }
}

TEST_F(ExcelConnectionTest, AnUnreadableFileLeavesNothingOfTheLastOne)
{
    OpenExcelFile(Fixture("lo-goods.xlsx"));
    ASSERT_EQ(ExcelTableNames().size(), 1);
    const QString locked = HomeDir() + "/locked.xlsx";
    // Copied into the home under a short name, since the message quotes the file's name.
    WriteBytes(locked, FileBytes(Fixture("lo-locked.xlsx")));
    try {
        OpenExcelFile(locked);
        ADD_FAILURE() << "an encrypted workbook was opened";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Message(), "文件“locked.xlsx”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。");
    }
    EXPECT_FALSE(F_DataModule->XLSConn.Connected());
    EXPECT_EQ(F_DataModule->ExcelReader(), TExcelReader::None);
    // The sheet of the first workbook had this very name, so a table left over from it would let
    // the query succeed.
    EXPECT_THROW(F_DataModule->Q("Q_Excel").Open("select * from [商品$]"), EDbError);
}

TEST_F(ExcelConnectionTest, AHeaderOnlySheetIsATableWithoutRows)
{
    const QString path = HomeDir() + "/header.xlsx";
    // Titles but no data rows: the table must still exist, and count to 0 instead of failing.
    WriteXlsx(path, "Sheet1", {"商品编号", "商品名称", "单价", "数量", "备注"}, {});
    OpenExcelFile(path);
    EXPECT_EQ(ExcelTableNames(), QStringList{"Sheet1$"});
    EXPECT_EQ(Cell("select count(*) from [Sheet1$]"), "0");
}
