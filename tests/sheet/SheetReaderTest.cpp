#include "SheetFiles.h"
#include "datalayer/sql/DbError.h"
#include "sheet/CellText.h"
#include "sheet/SheetReader.h"
#include "TestFiles.h"
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <xlsxwriter.h>
#include <zlib.h>

namespace {

// What LibreOffice wrote into both fixtures: the first sheet "商品" (a sheet
// "AAA" follows it), a column without a title holding one number, an empty row.
const QStringList kColumns = {"商品编号", "商品名称", "单价", "数量", "日期", "备注", "F7"};
const QList<QStringList> kRows = {
    {"0001001", "O'Brien 扳手", "12.5", "100000000", "2024-03-05", "含 ' 引号", "7"},
    {"0001002", "螺丝", "0.0001", "3", "1999-12-31 13:45:30", "", ""},
    {"", "", "", "", "", "", ""},
    {"0001003", "垫片", "1234567.891", "-2.25", "", "第三行", ""},
};

// The workbook with its sheet's entry in the zip directory claiming 4 GB unpacked.
QByteArray ClaimingHugeSheet(QByteArray xlsx)
{
    const QByteArray entry = QByteArray("PK\x01\x02", 4);
    for (qsizetype at = xlsx.indexOf(entry); at >= 0; at = xlsx.indexOf(entry, at + 4)) {
        const int nameLength = uchar(xlsx[at + 28]) | uchar(xlsx[at + 29]) << 8;
        if (xlsx.mid(at + 46, nameLength) == "xl/worksheets/sheet1.xml")
            xlsx.replace(at + 24, 4, QByteArray("\xF0\xFF\xFF\xFF", 4));
    }
    return xlsx;
}

void PutU16(QByteArray& d, qsizetype at, quint16 v) { qToLittleEndian(v, d.data() + at); }
void PutU32(QByteArray& d, qsizetype at, quint32 v) { qToLittleEndian(v, d.data() + at); }
quint32 U32At(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }

// The workbook with its first sheet replaced by one whose rows are `unit`
// repeated to `length` bytes (cut to whole units) between head and tail,
// deflated as a real "zip bomb" is (a thousandfold): the new member is
// written after the others, the directory points to it.
QByteArray WithSheetXml(const QByteArray& xlsx, const QByteArray& rowsHead, const QByteArray& unit, qint64 length,
                        const QByteArray& rowsTail)
{
    const QByteArray head = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                            "spreadsheetml/2006/main\"><sheetData>" + rowsHead;
    const QByteArray tail = rowsTail + "</sheetData></worksheet>";
    const QByteArray chunk = unit.repeated((1 << 20) / unit.size());
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray packed;
    uLong crc = crc32(0, nullptr, 0);
    quint64 size = 0;
    const auto feed = [&](const QByteArray& in, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size()));
        size += quint64(in.size());
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        char out[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            packed.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    for (qint64 left = length - length % unit.size(); left > 0; left -= chunk.size())
        feed(chunk.left(qMin(left, qint64(chunk.size()))), Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&z);

    const qsizetype end = xlsx.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const qsizetype directory = U32At(xlsx, end + 16);
    const QByteArray name = "xl/worksheets/sheet1.xml";
    QByteArray local(30, '\0');
    PutU32(local, 0, 0x04034b50);
    PutU16(local, 4, 20);
    PutU16(local, 8, 8);
    PutU32(local, 14, quint32(crc));
    PutU32(local, 18, quint32(packed.size()));
    PutU32(local, 22, quint32(size));
    PutU16(local, 26, quint16(name.size()));
    QByteArray out = xlsx.left(directory) + local + name + packed;
    QByteArray dir = xlsx.mid(directory, end - directory);
    for (qsizetype at = 0; at + 46 <= dir.size();) {
        const int nameLength = uchar(dir[at + 28]) | uchar(dir[at + 29]) << 8;
        const int rest = nameLength + (uchar(dir[at + 30]) | uchar(dir[at + 31]) << 8)
            + (uchar(dir[at + 32]) | uchar(dir[at + 33]) << 8);
        if (dir.mid(at + 46, nameLength) == name) {
            PutU32(dir, at + 16, quint32(crc));
            PutU32(dir, at + 20, quint32(packed.size()));
            PutU32(dir, at + 24, quint32(size));
            PutU32(dir, at + 42, quint32(directory));
        }
        at += 46 + rest;
    }
    QByteArray endRecord = xlsx.mid(end);
    PutU32(endRecord, 16, quint32(out.size()));
    return out + dir + endRecord;
}

// One cell of `length` characters.
QByteArray WithHugeCell(const QByteArray& xlsx, qint64 length)
{
    return WithSheetXml(xlsx, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>", "a", length, "</t></is></c></row>");
}

// Rows of one small cell each, `length` bytes of them.
QByteArray WithManyRows(const QByteArray& xlsx, qint64 length)
{
    return WithSheetXml(xlsx, {}, "<row><c><v>1</v></c></row>", length, {});
}

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void ExpectLibreOfficeSheet(const TSheetTable& t, const std::string& what)
{
    EXPECT_EQ(t.name, "商品") << what;
    EXPECT_EQ(t.columns, kColumns) << what;
    EXPECT_EQ(t.rows, kRows) << what;
}

} // namespace

TEST(SheetReaderTest, LibreOfficeWorkbooksReadAlikeWhateverTheirNames)
{
    QTemporaryDir dir;
    struct TCase {
        const char* fixture;
        const char* savedAs;
        TExcelReader format;
    } cases[] = {
        {"lo-goods.xlsx", "goods.xlsx", TExcelReader::Xlsx},
        {"lo-goods.xls", "goods.xls", TExcelReader::Xls},
        {"lo-goods.xlsx", "named-as-old.xls", TExcelReader::Xlsx},
        {"lo-goods.xls", "named-as-new.xlsx", TExcelReader::Xls},
        {"lo-goods.xls", "no-extension", TExcelReader::Xls},
        {"lo-goods.xls", "进货单 (1).xls", TExcelReader::Xls},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.savedAs));
        WriteBytes(path, FileBytes(Fixture(QString::fromUtf8(c.fixture))));
        TExcelReader format = TExcelReader::None;
        ExpectLibreOfficeSheet(ReadSheetFile(path, &format), c.savedAs);
        EXPECT_EQ(format, c.format) << c.savedAs;
    }
}

// A NUL inside an .xls text cell would cut the text short ("00" for
// "00␀1003"): the cell cannot be read, so that its row is refused, never
// taken for another code.
TEST(SheetReaderTest, AnXlsTextHoldingANulIsUnreadable)
{
    QTemporaryDir dir;
    QByteArray xls = FileBytes(Fixture("lo-goods.xls"));
    const qsizetype at = xls.indexOf("0001003");
    ASSERT_GE(at, 0);
    xls[at + 2] = '\0';
    const QString path = dir.filePath("nul.xls");
    WriteBytes(path, xls);
    QList<QStringList> expected = kRows;
    expected[3][0] = UnreadableCell("含空字符");
    EXPECT_EQ(ReadSheetFile(path).rows, expected);
}

// Written as other libraries write: prefixed elements, inline strings in runs,
// formula, boolean, error and ISO-date cells, the 1904 calendar. An error
// cannot be read as a value.
TEST(SheetReaderTest, CellsOfEveryKindReadAsText)
{
    const TSheetTable t = ReadSheetFile(Fixture("sdk-style.xlsx"));
    EXPECT_EQ(t.name, "导入");
    EXPECT_EQ(t.columns, (QStringList{"编号", "名称", "日期", "合计", "停用"}));
    EXPECT_EQ(t.rows, (QList<QStringList>{{"007", "D'Arcy 茶", "2023-03-06", "12", "TRUE"},
                                          {"008", "空", "2024-03-05", UnreadableCell("#DIV/0!"), "FALSE"}}));
}

TEST(SheetReaderTest, UnreadableFilesAreRefusedWithAMessageNamingTheTrouble)
{
    QTemporaryDir dir;
    const QByteArray xlsx = FileBytes(Fixture("lo-goods.xlsx"));
    const QByteArray xls = FileBytes(Fixture("lo-goods.xls"));
    const QByteArray random = RandomBytes(4096, 16);
    struct TCase {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty.xlsx", QByteArray(), "文件“empty.xlsx”是空的，没有可导入的数据。"},
        {"random.xls", random, "文件“random.xls”不是 Excel 工作簿（.xls 或 .xlsx），无法读取。"},
        {"text.xls", "商品编号,数量\n1,2\n", "文件“text.xls”不是 Excel 工作簿（.xls 或 .xlsx），无法读取。"},
        {"half.xlsx", xlsx.left(xlsx.size() / 2), "文件“half.xlsx”不完整或已损坏，无法读取。"},
        {"half.xls", xls.left(xls.size() / 2), "文件“half.xls”不完整或已损坏，无法读取。"},
        {"magic.xlsx", xlsx.left(4) + random, "文件“magic.xlsx”不完整或已损坏，无法读取。"},
        {"magic.xls", xls.left(8) + random, "文件“magic.xls”不完整或已损坏，无法读取。"},
        {"bomb.xlsx", ClaimingHugeSheet(xlsx), "文件“bomb.xlsx”不完整或已损坏，无法读取。"},
        {"locked.xls", FileBytes(Fixture("lo-locked.xls")),
         "文件“locked.xls”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。"},
        {"locked.xlsx", FileBytes(Fixture("lo-locked.xlsx")),
         "文件“locked.xlsx”设有打开密码，无法读取。请在 Excel 中取消密码后再导入。"},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        WriteBytes(path, c.bytes);
        try {
            ReadSheetFile(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
    try {
        ReadSheetFile(dir.filePath("missing.xlsx"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const EDbError& e) {
        EXPECT_EQ(e.Message(), "无法打开文件“missing.xlsx”。");
    }
}

// A small workbook unpacking to a gigantic cell or a flood of rows is refused
// before it is unpacked whole, with little memory (its message and the memory
// show it; a time bound would break on a loaded machine): past the unpacked
// limit, under it (31 MiB) by a packing no workbook reaches, and a cell longer
// than Excel's by its length as it is unpacked; a cell as long as Excel allows
// still reads.
TEST(SheetReaderTest, AZipBombIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QByteArray xlsx = FileBytes(Fixture("lo-goods.xlsx"));
    const char* const tooLarge = "文件“bomb.xlsx”解压后过大或压缩比异常，不是可以导入的工作簿，无法读取。";
    const char* const cellTooLong =
        "文件“bomb.xlsx”中有超过 32767 个字符的单元格（Excel 单元格的上限），不是可以导入的工作簿，无法读取。";
    const struct {
        const char* name;
        QByteArray file;
        const char* shown;
    } bombs[] = {
        {"a cell longer than Excel's", WithHugeCell(xlsx, 600000), cellTooLong},
        {"a 31 MiB cell", WithHugeCell(xlsx, 31LL << 20), tooLarge},
        {"a 512 MiB cell", WithHugeCell(xlsx, 512LL << 20), tooLarge},
        {"31 MiB of rows", WithManyRows(xlsx, 31LL << 20), tooLarge},
    };
    const QString bomb = dir.filePath("bomb.xlsx");
    for (const auto& b : bombs) {
        SCOPED_TRACE(b.name);
        WriteBytes(bomb, b.file);
        EXPECT_LT(QFileInfo(bomb).size(), 1 << 20);
        const long before = PeakMemoryKiB();
        try {
            ReadSheetFile(bomb);
            ADD_FAILURE() << "the bomb was read";
        } catch (const EDbError& e) {
            EXPECT_EQ(e.Message(), b.shown);
        }
        EXPECT_LT(PeakMemoryKiB() - before, 100 * 1024);
    }

    const QString longest = dir.filePath("longest.xlsx");
    WriteBytes(longest, WithHugeCell(xlsx, 32767));
    EXPECT_EQ(ReadSheetFile(longest).columns.value(0).size(), 32767) << "the long cell is the only title";
}

// Damaged copies of real workbooks (cut anywhere, bytes overwritten) either read
// or throw the reader's error: never a crash, a hang or another exception.
TEST(SheetReaderTest, DamagedWorkbooksNeverCrashTheReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged");
    QRandomGenerator gen(1616);
    for (const char* fixture : {"lo-goods.xlsx", "lo-goods.xls"}) {
        const QByteArray good = FileBytes(Fixture(fixture));
        for (int round = 0; round < 300; ++round) {
            QByteArray bad = good;
            if (round % 3 == 0) {
                bad.truncate(gen.bounded(int(good.size())));
            } else {
                for (int n = gen.bounded(1, 16); n > 0; --n)
                    bad[gen.bounded(int(bad.size()))] = char(gen.bounded(256));
            }
            WriteBytes(path, bad);
            try {
                ReadSheetFile(path);
            } catch (const EDbError&) {
            }
        }
    }
}

TEST(SheetReaderTest, NumbersReadWithoutExponentAndDatesAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xlsx");
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "数值");
    const auto format = [book](const char* code) {
        lxw_format* f = workbook_add_format(book);
        format_set_num_format(f, code);
        return f;
    };
    worksheet_write_string(sheet, 0, 0, "值", nullptr);
    struct TCase {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {12.5, nullptr, "12.5"},
        {100000000, nullptr, "100000000"},
        {1e15, nullptr, "1000000000000000"},
        {123456789012345678.0, nullptr, "123456789012346000"},
        {0.000001, nullptr, "0.000001"},
        {-0.1, "0.00", "-0.1"},
        {0.1 + 0.2, nullptr, "0.3"},
        {1234.5, "#,##0.00_);[Red](#,##0.00)", "1234.5"},
        {45356, "[Magenta]0", "45356"},
        {45356, "0.00E+00", "45356"},
        {45356, "yyyy-mm-dd", "2024-03-05"},
        {45356, "yyyy\"年\"m\"月\"d\"日\"", "2024-03-05"},
        {45356.75, "yyyy-mm-dd hh:mm:ss", "2024-03-05 18:00:00"},
        {45356.0, "m/d/yy h:mm", "2024-03-05"},
        {0.5, "hh:mm:ss", "12:00:00"},
        {1.25, "[h]:mm", "1900-01-01 06:00:00"},
        {60, "yyyy-mm-dd", "1900-02-28"},
        {61, "yyyy-mm-dd", "1900-03-01"},
        {1, "yyyy-mm-dd", "1900-01-01"},
    };
    int row = 1;
    for (const TCase& c : cases)
        worksheet_write_number(sheet, lxw_row_t(row++), 0, c.value, c.format ? format(c.format) : nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    const TSheetTable t = ReadSheetFile(path);
    ASSERT_EQ(t.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.rows[int(i)].value(0), QString::fromUtf8(cases[i].text))
            << cases[i].value << " " << (cases[i].format ? cases[i].format : "");
}

TEST(SheetReaderTest, FormatCodesTellDatesTimesAndNumbersApart)
{
    const std::pair<const char*, TNumberKind> cases[] = {
        {"General", TNumberKind::Number},
        {"@", TNumberKind::Number},
        {"0.00%", TNumberKind::Number},
        {"\"day \"0", TNumberKind::Number},
        {"[$-804]yyyy年m月d日", TNumberKind::Date},
        {"mmm", TNumberKind::Date},
        {"h:mm AM/PM", TNumberKind::Time},
        {"[ss]", TNumberKind::Time},
        {"[Red]0.00;[Blue]-0.00", TNumberKind::Number},
        {"\\d0", TNumberKind::Number},
    };
    for (auto [code, kind] : cases)
        EXPECT_EQ(NumberKindOfFormat(QString::fromUtf8(code)), kind) << code;
}

TEST(SheetReaderTest, UntitledAndRepeatedColumnsGetNamesOfTheirOwnAndTrailingBlankRowsGo)
{
    const TSheetTable t = SheetTableFromRows("S", {{"名称", " 名称 ", "", "f3", "x"}, {"a"}, {}, {"b", "", "", "", "", "", "z"}, {"", ""}, {}});
    EXPECT_EQ(t.columns, (QStringList{"名称", "名称2", "F3", "f34", "x", "F6", "F7"}));
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows[2], (QStringList{"b", "", "", "", "", "", "z"}));
    EXPECT_TRUE(SheetTableFromRows("S", {{}, {""}}).columns.isEmpty());

    QStringList wide(300);
    wide[299] = "far right";
    const TSheetTable w = SheetTableFromRows("S", {{"a"}, wide});
    EXPECT_EQ(w.columns.size(), 255);
    EXPECT_EQ(w.rows[0].size(), 255);
}

// Formula cells read as the results LibreOffice saved with them, in both
// formats: numbers, strings (Latin and Chinese, and empty), a date by the
// cell's format, a boolean; an error result is an unreadable cell, never an
// empty one.
TEST(SheetReaderTest, FormulaCellsReadTheirSavedResults)
{
    const QList<QStringList> expected = {
        {"G1", "商品G1", "10", "1", "2", "公式备注"},
        {"G2", "商品G2", "2.5", "0.9", "4", "2024-03-05"},
        {"G3", "商品G3", UnreadableCell("#DIV/0!"), "1", "1", "坏价"},
        {"G1", "", "3", "TRUE", UnreadableCell("#N/A"), "坏数量"},
    };
    for (const char* file : {"sales-formulas.xls", "sales-formulas.xlsx"}) {
        const TSheetTable t = ReadSheetFile(TestFiles(QStringLiteral("imports/fixtures/") + QLatin1String(file)));
        EXPECT_EQ(t.columns, (QStringList{"商品编号", "商品名称", "单价", "折扣", "数量", "备注"})) << file;
        EXPECT_EQ(t.rows, expected) << file;
    }
}


// A long string result of an .xls formula runs on over continuation records.
TEST(SheetReaderTest, LongFormulaStringsOfXlsReadWhole)
{
    const TSheetTable t = ReadSheetFile(TestFiles(QStringLiteral("imports/fixtures/long-formula.xls")));
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows[0], (QStringList{QString("长").repeated(5000), QString("ab").repeated(6000) + "长"}));
}

// Formulas saved without their results (fixtures/make_no_result.py) cannot be
// read; they show why, so that they are never taken for empty cells.
TEST(SheetReaderTest, FormulasSavedWithoutResultsAreUnreadable)
{
    const TSheetTable t = ReadSheetFile(Fixture("no-result.xlsx"));
    EXPECT_EQ(t.rows, (QList<QStringList>{{UnreadableCell("无计算结果"), UnreadableCell("无计算结果")}, {"垫片", "3"}}));
}
