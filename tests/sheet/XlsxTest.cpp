/*
 * Round-trips small workbooks through the writer and the reader inside a temporary directory that
 * is deleted when each test ends. Three of the tests write a sheet and compare the text table that
 * comes back. The fourth looks into the zipped XML instead, because text read back cannot tell a
 * number cell from a string cell. Failures in either direction have to surface as EDbError.
 */
#include "datalayer/sql/DbError.h"
#include "sheet/XlsxReader.h"
#include "sheet/XlsxWriter.h"
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include "sheet/ZipReader.h"

namespace {

QByteArray Part(const QString& path, const QString& part) { return TZipReader(path).Read(part); }

} // namespace

TEST(XlsxTest, WrittenSheetReadsBackAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    // The cells mix text, a double, an integer and a null value, and the reader returns text for
    // each: 12.5 gives "12.5", 3 gives "3", null an empty string. As a number "00000000" would
    // shrink to 0, and "a&b<c>" survives only if it is escaped in the XML.
    WriteXlsx(path, QStringLiteral("商品列表"), {QStringLiteral("商品编号"), QStringLiteral("数量"), QStringLiteral("备注")},
        {{QStringLiteral("00000000"), 12.5, QStringLiteral("优惠")},
         {QStringLiteral("10010001"), qlonglong(3), QVariant()},
         {QStringLiteral("10010002"), -0.1, QStringLiteral("a&b<c>")}});

    EXPECT_EQ(XlsxSheetNames(path), QStringList{QStringLiteral("商品列表")});
    const TSheetTable t = ReadXlsx(path);
    EXPECT_EQ(t.columns, (QStringList{QStringLiteral("商品编号"), QStringLiteral("数量"), QStringLiteral("备注")}));
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("00000000"), QStringLiteral("12.5"), QStringLiteral("优惠")}));
    EXPECT_EQ(t.rows[1], (QStringList{QStringLiteral("10010001"), QStringLiteral("3"), QString()}));
    EXPECT_EQ(t.rows[2], (QStringList{QStringLiteral("10010002"), QStringLiteral("-0.1"), QStringLiteral("a&b<c>")}));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

TEST(XlsxTest, NumbersAreNumberCellsAndCodesStayText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xlsx"));
    // The titles take row 1, so the single data row lies in A2 and B2.
    WriteXlsx(path, QStringLiteral("S"), {QStringLiteral("a"), QStringLiteral("b")}, {{QStringLiteral("007"), 42.25}});
    const QString xml = QString::fromUtf8(Part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The number cell carries its value; the code is a shared string (t="s").
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"B2\"><v>42.25</v></c>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<c r=\"A2\" t=\"s\">"))) << xml.toStdString();
}

TEST(XlsxTest, SheetsAreFoundByNameAndErrorsThrow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.xlsx"));
    {
        // Rows go to the sheet added last, so each AddRow must follow its own AddSheet, and Save
        // comes after both sheets. The block destroys the writer before the file is read.
        TXlsxWriter w(path);
        w.AddSheet(QStringLiteral("一"), {QStringLiteral("x")});
        w.AddRow({1.0});
        // Brackets are not allowed in a sheet name, so each becomes an underscore, and the sheet
        // must then be asked for by that changed name.
        w.AddSheet(QStringLiteral("二[备份]"), {QStringLiteral("y"), QStringLiteral("z")});
        w.AddRow({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("beyond the header")});
        w.Save();
    }
    EXPECT_EQ(XlsxSheetNames(path), (QStringList{QStringLiteral("一"), QStringLiteral("二_备份_")}));
    // A cell beyond the titles gets a column of its own, named by its position.
    const TSheetTable t = ReadXlsx(path, QStringLiteral("二_备份_"));
    EXPECT_EQ(t.columns, (QStringList{QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("F3")}));
    EXPECT_EQ(t.rows, (QList<QStringList>{{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("beyond the header")}}));
    EXPECT_THROW(ReadXlsx(path, QStringLiteral("三")), EDbError);

    const QString notZip = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    EXPECT_THROW(ReadXlsx(notZip), EDbError);
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_THROW(WriteXlsx(dir.filePath(QStringLiteral("missing/dir/x.xlsx")), QStringLiteral("S"), {}, {}), EDbError);
}

TEST(XlsxTest, SparseCellsLandInTheirColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sparse.xlsx"));
    // Null cells must not shift "only c" to the left, and the empty row must keep its place
    // between the others. Every row comes back filled up to the three titles.
    WriteXlsx(path, QStringLiteral("S"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {{QVariant(), QVariant(), QStringLiteral("only c")}, {}, {QStringLiteral("after blank")}});
    const TSheetTable t = ReadXlsx(path);
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows[0], (QStringList{QString(), QString(), QStringLiteral("only c")}));
    EXPECT_EQ(t.rows[1], (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(t.rows[2], (QStringList{QStringLiteral("after blank"), QString(), QString()}));
}
