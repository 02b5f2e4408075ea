/*
 * Checks the SQL that PreparePrintRows returns for a document and kind by opening it and reading
 * the rows, and checks the log row that LogDocumentPrint adds. The result depends on two settings
 * in Comm, the number of rows a sale is filled up to and the print order, so SetUp resets both
 * before each test. Filling works through a scratch table whose rows carry the operator's name.
 * Goods are created out of code order, and the tests then compare entry, code and name order.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/print/PrintRows.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <gtest/gtest.h>

namespace {

class PrintRowsTest : public TBooksFixture {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        Comm::Param_cs_dysx = "0";
        Comm::Param_cs_cs005.clear();
        for (const char* sn : {"0103", "0101", "0102"})
            AddGoods(sn, QString("商品") + sn);
    }

    // Each call reopens the one shared query, so a reference kept from an earlier call shows the
    // new rows. Read what is needed before calling again.
    TQuery& Rows(const QString& number, const QString& kind)
    {
        TQuery& q = F_DataModule->Q("Q_GoodsPrin");
        OpenQuery(q, PreparePrintRows(number, kind));
        return q;
    }

    // Starts again at the first row, so several fields can be read in turn from the same open
    // query.
    QStringList Column(TQuery& q, const QString& field)
    {
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.FieldByName(field).AsString();
        return values;
    }

    // Line i gets the quantity 1 + i and the goods alternate between 0103 and 0101. SaleOf(3)
    // therefore has quantities 1, 2, 3, and a quantity identifies its line.
    QString SaleOf(int lines)
    {
        TDoc doc{"2026-12-01"};
        for (int i = 0; i < lines; ++i)
            doc.lines.push_back({i % 2 ? "0101" : "0103", 1.0 + i, 2});
        return WriteSale(doc);
    }

    int TempRows() { return GetSqlValue("select count(*) from jxc_tempspxf where a_name=?", {Comm::OperatorName}).toInt(); }
};

TEST_F(PrintRowsTest, SaleIsFilledToWholePagesOfRows)
{
    struct TCase {
        int lines;
        int rows;
    };
    // With 10 rows to a page, 3 lines grow to 10, 10 stay as they are, 11 grow to 20, and a sale
    // without lines gets no filler at all.
    Comm::Param_cs_cs005 = "10";
    for (const TCase c : {TCase{3, 10}, TCase{10, 10}, TCase{11, 20}, TCase{0, 0}}) {
        TQuery& q = Rows(SaleOf(c.lines), "XS");
        EXPECT_EQ(q.RecordCount(), c.rows) << c.lines << " lines";
        const QStringList qty = Column(q, "ls_sl");
        // Filler rows follow the real ones here and have an empty quantity, not 0.
        for (int i = 0; i < q.RecordCount(); ++i)
            EXPECT_EQ(qty[i], i < c.lines ? QString::number(1 + i) : QString()) << c.lines << " lines, row " << i;
    }
}

TEST_F(PrintRowsTest, WithoutFillingThePlainLinesAndNoScratchRows)
{
    const QString sale = SaleOf(3);
    for (const QString off : {"0", ""}) {
        // The planted row shows whether the scratch table is touched. One is added in each pass
        // and none may be removed, so the count is 1 after "0" and 2 after the empty setting.
        ExecSqlText("insert into jxc_tempspxf (rid,a_name) values (7,?)", {Comm::OperatorName});
        Comm::Param_cs_cs005 = off;
        EXPECT_EQ(Rows(sale, "XS").RecordCount(), 3);
        EXPECT_EQ(TempRows(), off.isEmpty() ? 2 : 1); // left as they were
    }
}

TEST_F(PrintRowsTest, LinesFollowThePrintOrderParameter)
{
    ExecSqlText("update jxc_goods set g_name='乙' where g_sn='0103'");
    ExecSqlText("update jxc_goods set g_name='甲' where g_sn='0101'");
    TDoc doc{"2026-12-01"};
    doc.lines = {{"0103", 1, 1}, {"0101", 2, 1}, {"0102", 3, 1}};
    const QString sale = WriteSale(doc);
    Comm::Param_cs_dysx = "0";
    EXPECT_EQ(Column(Rows(sale, "XS"), "g_sn"), (QStringList{"0103", "0101", "0102"}));
    Comm::Param_cs_dysx = "1";
    EXPECT_EQ(Column(Rows(sale, "XS"), "g_sn"), (QStringList{"0101", "0102", "0103"}));
    Comm::Param_cs_dysx = "2";
    EXPECT_EQ(Column(Rows(sale, "XS"), "g_name"), (QStringList{"甲", "商品0102", "乙"})); // jia, shang, yi
    Comm::Param_cs_cs005 = "5";
    Comm::Param_cs_dysx = "1";
    // Three lines filled to five rows give two blank ones. They come first when sorting by goods
    // code, so mid(2) skips them.
    EXPECT_EQ(Column(Rows(sale, "XS"), "g_sn").mid(2), (QStringList{"0101", "0102", "0103"})); // blank rows sort first
    // A setting of 3 must give a statement without a sort clause, for sales and receipts alike.
    Comm::Param_cs_dysx = "3";
    EXPECT_FALSE(PreparePrintRows(sale, "XS").contains("order by"));
    EXPECT_FALSE(PreparePrintRows(WriteReceipt({"2026-12-01", "100001", {}, {{"0101", 1, 1}}}), "CJ").contains("order by"));
}

// By character code these names would sort in exactly the opposite order, so the test fails if the
// sort falls back to plain code points.
TEST_F(PrintRowsTest, NamesPrintInPinyinOrder)
{
    ExecSqlText("update jxc_goods set g_name='张三' where g_sn='0101'");
    ExecSqlText("update jxc_goods set g_name='白菜' where g_sn='0102'");
    ExecSqlText("update jxc_goods set g_name='阿姨' where g_sn='0103'");
    TDoc doc{"2026-12-01"};
    doc.lines = {{"0101", 1, 1}, {"0102", 2, 1}, {"0103", 3, 1}};
    Comm::Param_cs_dysx = "2";
    for (const QString& kind : {"XS", "CJ"}) {
        const QString number = kind == "XS" ? WriteSale(doc) : WriteReceipt(doc);
        EXPECT_EQ(Column(Rows(number, kind), "g_name"), (QStringList{"阿姨", "白菜", "张三"})) << kind.toStdString();
    }
}

TEST_F(PrintRowsTest, SaleRowsCarryGiftTextAndDiscountedPrice)
{
    const QString sale = SaleOf(1);
    // The gift text is appended to the goods name, and the printed price is 10 x 0.85 = 8.5.
    ExecSqlText("update jxc_lsxssp set t_zp='(赠)',ls_dj=10,ls_dzl=0.85 where gl_djh=?", {sale});
    TQuery& q = Rows(sale, "XS");
    EXPECT_EQ(q.FieldByName("g_name").AsString(), "商品0103(赠)");
    EXPECT_EQ(q.FieldByName("sj").AsString(), "8.5");
    EXPECT_EQ(q.FieldByName("gc_name").AsString(), "默认类别");
}

TEST_F(PrintRowsTest, LinesWhoseGoodsOrClassAreGoneStillPrintAndAddUpToTheTotal)
{
    TDoc doc{"2026-12-01"};
    doc.lines = {{"0101", 2, 10}, {"0102", 3, 10}, {"0103", 4, 10}};
    const QString receipt = WriteReceipt(doc);
    // This line is not in the header's total of 20 + 30 + 40 = 90. If it were printed, the amounts
    // would add up to 91.
    ExecSqlText("insert into jxc_jhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_zje,a_name,t_ph) values (?,'',1,1,1,'admin','')", {receipt});
    // A join that needs the goods or class record would drop these lines and the sum would fall
    // short. The line of the deleted goods prints with an empty name; the one with an unknown
    // class keeps its name.
    ExecSqlText("delete from jxc_goods where g_sn='0102'");
    ExecSqlText("update jxc_goods set gc_sn='9999' where g_sn='0103'");
    TQuery& q = Rows(receipt, "CJ");
    EXPECT_EQ(Column(q, "g_sn"), (QStringList{"0101", "0102", "0103"})); // the line without goods code is left out
    double total = 0;
    for (const QString& amount : Column(q, "jh_zje"))
        total += amount.toDouble();
    EXPECT_DOUBLE_EQ(total, Num("select j_yfje from jxc_jhd where gl_djh=?", {receipt}));
    EXPECT_EQ(Column(q, "g_name"), (QStringList{"商品0101", "", "商品0103"}));
}

TEST_F(PrintRowsTest, EveryPrintWritesItsLogRow)
{
    struct TCase {
        const char* kind;
        const char* note;
    };
    const TCase cases[] = {{"CJ", "打印采购进货单"}, {"CT", "打印采购退货单"}, {"XS", "打印商品销售单"}, {"XT", "打印顾客退货单"},
                           {"DB", "打印库存调拨单"}, {"PD", "打印库存盘点单"}, {"BS", "打印商品报损单"}, {"BY", "打印商品报溢单"},
                           {"JG", "打印产品加工单"}, {"SC", "打印生产入库单"}, {"ST", "打印生产退回单"}, {"LY", "打印部门领用单"},
                           {"LT", "打印部门退回单"}, {"PL", ""}};
    for (const TCase& c : cases) {
        const int before = Num("select count(*) from jxc_log");
        // No document has this number, so what counts is that the statement for each kind opens
        // without an error.
        EXPECT_NO_THROW(Rows("XX26120110001", c.kind)) << c.kind;
        // Opening the rows must not log anything itself: the count may rise by one only through
        // this call. PL gets a row too, with an empty note.
        LogDocumentPrint(QLatin1String(c.kind)); // once the print went out
        EXPECT_EQ(Num("select count(*) from jxc_log"), before + 1) << c.kind;
        EXPECT_EQ(Text("select log_note from jxc_log order by id desc limit 1"), c.note) << c.kind;
        EXPECT_EQ(Text("select a_name from jxc_log order by id desc limit 1"), "admin");
    }
    EXPECT_EQ(PreparePrintRows("XX26120110001", "ZZ"), "");
}

TEST_F(PrintRowsTest, StockAndProductionKindsReadTheirLines)
{
    AddWarehouse("100002", "分仓");
    Receipt({"2026-12-01", "100001", {}, {{"0101", 10, 5}, {"0102", 10, 5}}});
    EXPECT_EQ(Column(Rows(Transfer("2026-12-02", "100001", "100002", {{"0101", 2, 0}}), "DB"), "db_sl"), QStringList{"2"});
    // Of the 10 received, 2 have been transferred out, so counting 7 against a stock of 8 gives a
    // difference of -1.
    EXPECT_EQ(Column(Rows(StockCount("2026-12-02", "100001", {{"0101", 7, 0}}), "PD"), "cysl"), QStringList{"-1"});
    EXPECT_EQ(Column(Rows(Loss("2026-12-02", "100001", {{"0101", 1, 5}}), "BS"), "zje"), QStringList{"5"});
    EXPECT_EQ(Column(Rows(Surplus("2026-12-02", "100001", {{"0101", 1, 5}}), "BY"), "sl"), QStringList{"1"});
    const QString issue = DeptIssue("2026-12-02", "100001", {{"0102", 3, 0}});
    EXPECT_EQ(Column(Rows(issue, "LY"), "ly_sl"), QStringList{"3"});
    // There is one row for each material used: gname is the material, while g_name repeats the
    // finished product 0103 on both rows.
    TQuery& jg = Rows(Assembly("2026-12-03", "100001", {"0103", 2, 0}, {{"0101", 4, 0, -1, "100001"}, {"0102", 2, 0, -1, "100001"}}), "JG");
    EXPECT_EQ(Column(jg, "gname"), (QStringList{"商品0101", "商品0102"}));
    EXPECT_EQ(Column(jg, "g_name"), (QStringList{"商品0103", "商品0103"}));
    EXPECT_EQ(Column(jg, "ck_name").size(), 2);
}

} // namespace
