/*
 * Runs a spreadsheet import against the test database. ListImportRows puts rows on a list in
 * jxc_importdata, RunImport calls a writer with row numbers, and the tests read back the units
 * written, the marks on the list and the returned counts. Sheet and list hold the same names in
 * the same order, because the writer finds its cell by row number while the marks belong to the
 * list. The last two tests check the column mapping and the cell readers without a run.
 */
#include "TestHome.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

// The run on a writer of its own: each row adds a unit named by its cell and
// refuses a row whose number cell is not a number, after having written.
class SheetImportTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        sheet.SetColumns({"name", "qty"});
        for (const char* name : {"u1", "u2", "u3", "u4", "u5"})
            sheet.AddRow({name, "1"});
        ListImportRows({"u1", "u2", "u3", "u4", "u5"}, true);
    }

    TRowOutcome Write(int row)
    {
        // The insert precedes the number check, so a refused row has already written its unit;
        // Units() stays free of it only if RunImport undoes that row.
        ExecSqlText("insert into jxc_dw (dw_sn,dw_name) values ('x',?)", {sheet.Cell(row, "name")});
        double qty = 0;
        if (!ImportNumber(sheet.Cell(row, "qty"), qty))
            return TRowOutcome::Refused("导入失败,数量不是数字!");
        return TRowOutcome::Imported();
    }

    QString Units() { return GetSqlValue("select group_concat(dw_name,',') from (select dw_name from jxc_dw where dw_sn='x' order by id)"); }
    QString Marks()
    {
        // A null makes the whole || term null and group_concat skips nulls, so without coalesce a
        // row with no status would vanish instead of showing as a bare 1.
        return GetSqlValue("select group_concat(id_image||coalesce(id_status,''),' ') from (select * from jxc_importdata order by id)");
    }

    TSheetRows sheet;
    const std::vector<int> rows{0, 1, 2, 3, 4};
};

TEST_F(SheetImportTest, RefusedRowsLeaveNothingAndTheRunGoesOn)
{
    sheet = {};
    sheet.SetColumns({"name", "qty"});
    // An empty quantity reads as 0 and would be imported; u3 stays out because its tick is cleared
    // below, and its mark remains 1.
    for (const QStringList& r : {QStringList{"u1", "2"}, {"u2", "abc"}, {"u3", ""}, {"u4", "1e999"}, {"u5", " 3 "}})
        sheet.AddRow(r);
    ExecSqlText("update jxc_importdata set id_sele=0 where id_exceldata='u3'");
    const TImportCounts c = RunImport(rows, [this](int r) { return Write(r); });
    EXPECT_EQ(Units(), "u1,u5");
    EXPECT_EQ(Marks(), "2导入成功 3导入失败,数量不是数字! 1 3导入失败,数量不是数字! 2导入成功");
    EXPECT_EQ(c.total, 5);
    EXPECT_EQ(c.imported, 2);
    EXPECT_EQ(c.cancelled, 1);
    EXPECT_EQ(c.refused, 2);
    EXPECT_EQ(ImportSummary(c), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入2条\r\n\r\n失败2条\r\n\r\n取消导入1条");
    EXPECT_EQ(ImportSummary(c, false), "导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入2条\r\n\r\n失败2条");
}

TEST_F(SheetImportTest, CancelKeepsTheRowsDoneAndLeavesTheRestUntouched)
{
    // Returning false at two rows done stops the run after u2; the summary then counts 5 - 2 = 3
    // rows as not imported.
    const TImportCounts c = RunImport(rows, [this](int r) { return Write(r); }, [](int done, int) { return done < 2; });
    EXPECT_TRUE(c.stopped);
    EXPECT_EQ(c.imported, 2);
    EXPECT_EQ(Units(), "u1,u2");
    EXPECT_EQ(Marks(), "2导入成功 2导入成功 1 1 1");
    EXPECT_EQ(ImportSummary(c), "导入已取消\r\n\r\n共5条记录\r\n\r\n成功导入2条\r\n\r\n失败0条\r\n\r\n取消导入0条"
                                "\r\n\r\n未导入3条");
}

TEST_F(SheetImportTest, ADatabaseErrorStopsAtItsRowWithTheRowsBeforeComplete)
{
    const auto write = [this](int r) {
        const TRowOutcome outcome = Write(r);
        // The unit of u3 is already inserted when this statement throws, so the run must drop that
        // insert yet keep u1 and u2 with their marks.
        if (r == 2)
            ExecSqlText("insert into no_such_table values (1)");
        return outcome;
    };
    EXPECT_THROW(RunImport(rows, write), EDbError);
    EXPECT_EQ(Units(), "u1,u2");
    EXPECT_EQ(Marks(), "2导入成功 2导入成功 1 1 1");
}

TEST_F(SheetImportTest, ColumnsMapByCaptionAndOnlyTickedMappedColumnsCount)
{
    // All four captions count, though 电话 finds no field: its entry 电话=0 is an empty field id
    // followed by a cleared tick.
    EXPECT_EQ(ListImportFields({"客户名称", "电话", "期初应收", "备注"}, "jxc_khxx"), 4);
    EXPECT_EQ(GetSqlValue("select group_concat(i_excelfield||'='||i_fieldid||i_sele,' ') from jxc_importchk"),
              "客户名称=kh_name1 电话=0 期初应收=kh_lwje1 备注=kh_note1");
    ExecSqlText("update jxc_importchk set i_sele=0 where i_excelfield='期初应收'");
    ExecSqlText("update jxc_importchk set i_fieldid='kh_tele',i_sele=1 where i_excelfield='电话'");
    const std::map<QString, QString> expected{{"kh_name", "客户名称"}, {"kh_tele", "电话"}, {"kh_note", "备注"}};
    EXPECT_EQ(ImportMapping(), expected);
}

TEST_F(SheetImportTest, CellsReadAsNumbersAndTexts)
{
    // The eleven digits of 99999999999 still pass, while 1e11, greater by one, is refused.
    const struct {
        const char* cell;
        bool ok;
        double value;
    } numbers[] = {{"", true, 0}, {"  ", true, 0}, {"12.5", true, 12.5}, {" -3 ", true, -3}, {"1,000", false, 0},
                   {"abc", false, 0}, {"nan", false, 0}, {"inf", false, 0},
                   {"99999999999", true, 99999999999}, {"1e11", false, 0}, {"-1e308", false, 0}};
    for (const auto& n : numbers) {
        // No case expects -1, so a blank cell passes only if ImportNumber writes the 0 itself.
        double v = -1;
        EXPECT_EQ(ImportNumber(n.cell, v), n.ok) << n.cell;
        if (n.ok)
            EXPECT_EQ(v, n.value) << n.cell;
    }
    // A sales line's discount rate: 0, empty or not a number is full price.
    const std::pair<const char*, double> rates[] = {{"0", 1},   {"", 1},      {"0.00", 1}, {"九折", 1},
                                                    {"0.9", 0.9}, {" 0.85 ", 0.85}, {"1", 1}};
    for (const auto& [cell, rate] : rates)
        EXPECT_EQ(ImportDiscountRate(cell), rate) << cell;
    EXPECT_EQ(ImportText("  O'Brien 's  "), "O‘Brien ‘s");
    EXPECT_EQ(ImportText("abcdef", 3), "abc");
}

} // namespace
