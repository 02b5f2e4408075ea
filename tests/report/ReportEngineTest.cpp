/*
 * Checks the report engine from template to output: templates built in code are written to XML and
 * read back, filled with variables and rows, laid out by Prepare, and exported as PDF, PNG and
 * HTML. Small builders assemble bands and objects, and two lookups find by object name what landed
 * on a prepared page and where. Variables have to be set after LoadFromFile, because loading
 * discards the earlier ones. Positions are in millimetres from the corner of the page, so they
 * include the margins.
 */
#include "ReportSamples.h"
#include "datalayer/sql/DbError.h"
#include "report/ReportText.h"
#include <QFile>
#include <QImage>
#include <QIODevice>
#include <QPointF>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TReportObject Text(const QString& name, const QRectF& rect, const QString& text)
{
    TReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    return o;
}

// Only a MasterData band is bound to a dataset here, so a test must register its rows under the
// name frxDBDataset1 for them to print. Other kinds keep the default dataset.
TReportBand Band(TBandKind kind, double height, std::vector<TReportObject> objects = {})
{
    TReportBand b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    if (kind == TBandKind::MasterData)
        b.dataset = "frxDBDataset1";
    return b;
}

// An A4 list: 10 mm margins, title 30, column header 7, rows 6.5, summary 20, page footer 6.
TReportTemplate A4List()
{
    TReportTemplate t;
    t.bands.push_back(Band(TBandKind::ReportTitle, 30, {Text("Title", {0, 0, 190, 10}, "[comName]")}));
    t.bands.push_back(Band(TBandKind::ColumnHeader, 7, {Text("HName", {0, 0, 100, 7}, "商品名称"), Text("HQty", {100, 0, 40, 7}, "数量")}));
    t.bands.push_back(Band(TBandKind::MasterData, 6.5,
                           {Text("Name", {0, 0, 100, 6.5}, "[frxDBDataset1.\"g_name\"]"),
                            Text("Qty", {100, 0, 40, 6.5}, "[frxDBDataset1.\"jh_sl\"]")}));
    t.bands.push_back(Band(TBandKind::ReportSummary, 20, {Text("Total", {0, 0, 140, 6}, "合计：[SUM(<frxDBDataset1.\"jh_sl\">)]")}));
    // TotalPages is known only once the whole report is laid out, so the footer of page 1 depends
    // on what follows it.
    t.bands.push_back(Band(TBandKind::PageFooter, 6, {Text("PageNo", {0, 0, 190, 6}, "第[Page]页 共[TotalPages]页")}));
    return t;
}

// Gives one text per printed copy of the object, in page order. A row object therefore yields as
// many entries as there are rows on the page, and an object that was not printed yields an empty
// list.
std::vector<QString> TextsOf(const TPreparedPage& page, const QString& objectName)
{
    std::vector<QString> texts;
    for (const TPreparedObject& o : page.objects)
        if (o.source->name == objectName)
            texts.push_back(o.text);
    return texts;
}

// Takes the first copy of the object on the page. The result -1 means it is not there, which
// cannot be mistaken for a printed position inside the margins.
double TopOf(const TPreparedPage& page, const QString& objectName)
{
    for (const TPreparedObject& o : page.objects)
        if (o.source->name == objectName)
            return o.rect.top();
    return -1;
}

TEST(ReportTemplateTest, XmlKeepsEveryPropertyOfEveryObjectKind)
{
    TReportTemplate t;
    t.page = {241, 140, 8, 6, 8, 5};
    t.variables = {{"title", "商品报损单"}, {"empty", ""}};
    // The quotes, the ampersand and the angle brackets have to survive XML escaping in both
    // directions.
    TReportObject text = Text("Memo1", {1.5, 2, 30, 6.5}, "单号：[frxDBDataset1.\"gl_djh\"] & <b>");
    text.format = "￥#,0.00";
    text.font = {"Noto Serif CJK SC", 12.5, true, true, true};
    text.hAlign = Qt::AlignRight;
    text.vAlign = Qt::AlignBottom;
    text.frame = FrameLeft | FrameBottom;
    text.frameWidth = 0.5;
    text.wordWrap = true;
    text.autoShrink = true;
    text.color = QColor("#336699");
    text.fill = QColor("#eeeeee");
    TReportObject line{TObjectKind::Line, "Line1", {0, 5, 100, 0}};
    TReportObject rect{TObjectKind::Rect, "Rect1", {0, 0, 50, 20}};
    TReportObject picture{TObjectKind::Picture, "Pic1", {0, 0, 20, 20}, "picture/[frxDBDataset1.\"g_sn\"].jpg"};
    TReportObject barcode{TObjectKind::Barcode, "Code1", {0, 0, 40, 15}, "[frxDBDataset1.\"tm_code\"]"};
    barcode.barcode = TBarcodeType::Ean13;
    barcode.showText = false;
    TReportBand master = Band(TBandKind::MasterData, 7.5, {text, line, rect, picture, barcode});
    master.columns = 3;
    master.stretch = true;
    TReportBand group = Band(TBandKind::GroupHeader, 6);
    group.condition = "[frxDBDataset1.\"id\"]";
    t.bands = {Band(TBandKind::ReportTitle, 20), group, master, Band(TBandKind::PageFooter, 5)};

    // Comparing whole templates catches a property lost in writing or in reading, as long as the
    // value set above differs from its default.
    const TReportTemplate back = TReportTemplate::FromXml(t.ToXml());
    EXPECT_EQ(back, t);
}

// A missing file is not an error: the report is reset, with its variables and file name gone, and
// still prepares to one blank page. A file that is there but holds no template raises EDbError.
TEST(ReportTemplateTest, MissingFileGivesEmptyReportAndUnreadableFileRaises)
{
    TReport report;
    report.SetVariable("comName", "旧值");
    EXPECT_NO_THROW(report.LoadFromFile("/nonexistent/report/none.fr3"));
    EXPECT_TRUE(report.Template().IsEmpty());
    EXPECT_TRUE(report.FileName().isEmpty());
    EXPECT_FALSE(report.HasVariable("comName"));
    const TPreparedReport prepared = report.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    EXPECT_TRUE(prepared.pages[0].objects.empty());

    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.fr3");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html>not a template</html>");
    // Closing flushes the buffered bytes; without it the load below could find an empty file.
    f.close();
    EXPECT_THROW(report.LoadFromFile(bad), EDbError);
}

TEST(ReportTemplateTest, LoadingDiscardsVariablesSetBeforeAndTakesTheTemplatesOwn)
{
    QTemporaryDir dir;
    TReportTemplate t = A4List();
    t.variables = {{"title", "商品报溢单"}};
    // The folder report does not exist yet in the fresh temporary folder, so this also needs
    // SaveFile to create it.
    t.SaveFile(dir.filePath("report/x.fr3"));
    TReport report;
    report.SetVariable("comName", "先设的值");
    report.LoadFromFile(dir.filePath("report/x.fr3"));
    EXPECT_EQ(report.FileName(), dir.filePath("report/x.fr3"));
    EXPECT_FALSE(report.HasVariable("comName"));
    // The template stores the name as title; asking for TITLE shows that the lookup ignores case.
    EXPECT_EQ(report.Variable("TITLE").toString(), "商品报溢单");
}

// The designer never saves a template the program would refuse to read back:
// past its bound of 1 MB it says why, and what stood there stays.
TEST(ReportTemplateTest, ATemplatePastItsBoundIsNotSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report/x.fr3");
    TReportTemplate t = A4List();
    t.SaveFile(path);
    // Read back from disk before t is changed, so it stands for the file's content and not for the
    // template in memory.
    const TReportTemplate saved = TReportTemplate::LoadFile(path);
    // 1 << 20 is 1,048,576 characters, and the markup around them takes the file past 1 MB.
    t.bands.front().objects.push_back(Text("Huge", {0, 0, 100, 10}, QString(1 << 20, QLatin1Char('x'))));
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. Its start
    // and end are fixed, while the size printed between them is left open.
    try {
        t.SaveFile(path);
        ADD_FAILURE() << "saved";
    } catch (const EDbError& e) {
        EXPECT_TRUE(e.Message().startsWith("无法保存报表模板：" + path + "（大小为 ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith("，超过了报表模板的上限 1 MB）")) << e.Message().toStdString();
    }
    EXPECT_EQ(TReportTemplate::LoadFile(path), saved);
}

// A value is inserted once and not parsed again: the [ckName] inside Note stays as typed, while
// the [ckName] of the template is replaced. The unknown name prints as nothing, which leaves the
// two bars side by side, and quotes in a value are kept.
TEST(ReportTextTest, VariablesPrintExactlyAsSet)
{
    TReportTemplate t;
    t.bands.push_back(Band(TBandKind::ReportTitle, 10, {Text("V", {0, 0, 100, 10}, "备注：[Note]|[missing]|[ckName]")}));
    TReport report;
    report.SetTemplate(t);
    report.SetVariable("Note", "it's \"quoted\" [ckName] + 1");
    report.SetVariable("ckName", "'总仓'");
    const TPreparedReport prepared = report.Prepare();
    EXPECT_EQ(TextsOf(prepared.pages[0], "V"), std::vector<QString>{"备注：it's \"quoted\" [ckName] + 1||'总仓'"});
}

TEST(ReportTextTest, DisplayFormats)
{
    struct TCase {
        QVariant value;
        QString format;
        QString expected;
    };
    // A # drops a digit that is not needed, so 0 under "#" prints nothing and 0.5 under "#.00"
    // prints ".50", while a 0 in the format forces the digit. 0.125 is exact in binary, so "0.13"
    // shows that halves round away from zero. Text that reads as a number is formatted like one,
    // other text passes unchanged, and null prints empty. Without a format "0.30" keeps its last
    // zero.
    const TCase cases[] = {
        {1234.5, "#,0.00", "1,234.50"},
        {-1234567.891, "#,0.00", "-1,234,567.89"},
        {QString("1234.5"), "￥#,0.00", "￥1,234.50"},
        {0.125, "0.00", "0.13"},
        {2.5, "#,0.##", "2.5"},
        {3.0, "#,0.##", "3"},
        {0.0, "#", ""},
        {0.5, "#.00", ".50"},
        {12.0, "0.00元", "12.00元"},
        {1234.5, "", "1234.5"},
        {QString("0.30"), "", "0.30"},
        {QString("abc"), "#,0.00", "abc"},
        {QVariant(), "#,0.00", ""},
        {1.0, "#,0.00;-#,0.00", "1.00"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FormatReportValue(c.value, c.format), c.expected) << c.value.toString().toStdString() << " " << c.format.toStdString();
}

TEST(ReportTextTest, ItemsAreRecognisedAndUnknownBracketsStayVariables)
{
    using K = TTextItem::TKind;
    const TParsedText p = ParseReportText("A[Page#]/[TotalPages][ds.\"f\"][<ds.\"g\">][SUM(<ds.\"h\">)][COUNT(ds)][x y][unclosed");
    // The ten items are the literal A, Page, the literal slash, TotalPages, two fields, Sum,
    // Count, a variable and the unclosed rest. The count is asserted first because the lines below
    // index into the list.
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[0].kind, K::Literal);
    EXPECT_EQ(p[1].kind, K::Page);
    EXPECT_EQ(p[3].kind, K::TotalPages);
    EXPECT_EQ(p[4].kind, K::Field);
    // A field is recognised with or without the angle brackets, and only the name after the dot is
    // kept.
    EXPECT_EQ(p[4].field, "f");
    EXPECT_EQ(p[5].field, "g");
    EXPECT_EQ(p[6].kind, K::Sum);
    EXPECT_EQ(p[6].field, "h");
    EXPECT_EQ(p[7].kind, K::Count);
    EXPECT_EQ(p[8].kind, K::Variable);
    EXPECT_EQ(p[8].text, "x y");
    EXPECT_EQ(p[9].kind, K::Literal);
    // A bracket that is never closed stays literal text, with the bracket itself included.
    EXPECT_EQ(p[9].text, "[unclosed");
}

TEST(ReportPaginationTest, RowsThatDoNotFitMoveOnWithHeadersRepeatedAndSummaryLast)
{
    // Page 1 holds 271 mm below the margins and above the footer: title 30 + header 7 + 36 rows;
    // page 2 takes the header again and the other 9 rows, then the summary.
    TReport report;
    report.SetTemplate(A4List());
    report.SetDataset("frxDBDataset1", PurchaseLines(45));
    report.SetVariable("comName", "华联商贸");
    const TPreparedReport prepared = report.Prepare();
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(TextsOf(prepared.pages[0], "Name").size(), 36u);
    EXPECT_EQ(TextsOf(prepared.pages[1], "Name").size(), 9u);
    EXPECT_EQ(TextsOf(prepared.pages[0], "HName").size(), 1u);
    EXPECT_EQ(TextsOf(prepared.pages[1], "HName").size(), 1u);
    EXPECT_DOUBLE_EQ(TopOf(prepared.pages[1], "HName"), 10);
    EXPECT_TRUE(TextsOf(prepared.pages[1], "Title").empty());
    EXPECT_TRUE(TextsOf(prepared.pages[0], "Total").empty());
    EXPECT_EQ(TextsOf(prepared.pages[1], "Total"), std::vector<QString>{"合计：174"});
    EXPECT_EQ(TextsOf(prepared.pages[0], "PageNo"), std::vector<QString>{"第1页 共2页"});
    EXPECT_EQ(TextsOf(prepared.pages[1], "PageNo"), std::vector<QString>{"第2页 共2页"});
    // The footer is held at the bottom margin, at 281, although the rows and the summary of page 2
    // end far above it.
    EXPECT_DOUBLE_EQ(TopOf(prepared.pages[1], "PageNo"), 297 - 10 - 6);
    EXPECT_EQ(prepared.table.header, (QStringList{"商品名称", "数量"}));
    // The table runs across page breaks: all 45 rows are in it, and the repeated column header is
    // not added as a row.
    ASSERT_EQ(prepared.table.rows.size(), 45u);
    EXPECT_EQ(prepared.table.rows[44], (QStringList{"农夫山泉550ml", "3"}));
}

TEST(ReportPaginationTest, SummaryThatDoesNotFitTakesTheLastRowAlong)
{
    TReport report;
    report.SetTemplate(A4List());
    report.SetDataset("frxDBDataset1", PurchaseLines(36)); // the rows fill page 1 to the last millimetre
    const TPreparedReport prepared = report.Prepare();
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(TextsOf(prepared.pages[0], "Name").size(), 35u);
    // The totals never stand alone: the last row, under its column header, goes with them.
    EXPECT_EQ(TextsOf(prepared.pages[1], "Name"), std::vector<QString>{PurchaseLines(36)->Value(35, 3).toString()});
    EXPECT_DOUBLE_EQ(TopOf(prepared.pages[1], "HName"), 10);
    // Page 2 starts at 10, the header takes 7 and the moved row 6.5, which puts the summary at
    // 23.5.
    EXPECT_DOUBLE_EQ(TopOf(prepared.pages[1], "Total"), 23.5);
}

// One page holds three groups. Sums cover the scope of the band they stand in: group, page or
// whole report. Line numbers start again at 1 in each group.
TEST(ReportPaginationTest, GroupsPageSumsLineNumbersAndBlankRows)
{
    auto rows = std::make_shared<TTableDataset>(QStringList{"id", "g_name", "sl"});
    rows->AddRow({1, "甲", 2});
    rows->AddRow({1, "乙", 3});
    rows->AddRow({2, "丙", 4});
    // A row of nulls forms a group of its own, since its id differs from 2. It prints no line
    // number and adds 0 to the sums, yet COUNT still counts it.
    rows->AddRow({QVariant(), QVariant(), QVariant()});
    TReportTemplate t;
    // The header prints above its rows but shows their total, 2 + 3 = 5 for the first group, so
    // the sum must look ahead to the end of the group.
    TReportBand header = Band(TBandKind::GroupHeader, 6, {Text("G", {0, 0, 50, 6}, "组[frxDBDataset1.\"id\"]:[SUM(frxDBDataset1.\"sl\")]")});
    header.condition = "[frxDBDataset1.\"id\"]";
    t.bands = {header,
               Band(TBandKind::MasterData, 6, {Text("L", {0, 0, 10, 6}, "[Line]"), Text("N", {10, 0, 40, 6}, "[frxDBDataset1.\"g_name\"]")}),
               Band(TBandKind::GroupFooter, 6, {Text("F", {0, 0, 50, 6}, "小计[SUM(<frxDBDataset1.\"sl\">)] [COUNT(frxDBDataset1)]行")}),
               Band(TBandKind::ReportSummary, 6, {Text("S", {0, 0, 50, 6}, "[SUM(frxDBDataset1.\"sl\")]")}),
               Band(TBandKind::PageFooter, 6, {Text("P", {0, 0, 50, 6}, "本页[SUM(frxDBDataset1.\"sl\")]")})};
    TReport report;
    report.SetTemplate(t);
    report.SetDataset("frxDBDataset1", rows);
    // The page's objects point into the template the prepared report holds.
    const TPreparedReport prepared = report.Prepare();
    const TPreparedPage& page = prepared.pages.at(0);
    EXPECT_EQ(TextsOf(page, "G"), (std::vector<QString>{"组1:5", "组2:4", "组:0"}));
    EXPECT_EQ(TextsOf(page, "L"), (std::vector<QString>{"1", "2", "1", ""}));
    EXPECT_EQ(TextsOf(page, "F"), (std::vector<QString>{"小计5 2行", "小计4 1行", "小计0 1行"}));
    EXPECT_EQ(TextsOf(page, "S"), std::vector<QString>{"9"});
    EXPECT_EQ(TextsOf(page, "P"), std::vector<QString>{"本页9"});
}

TEST(ReportPaginationTest, LabelsFlowAcrossColumnsAndLongTextStretchesItsRow)
{
    TReportTemplate t;
    TReportBand labels = Band(TBandKind::MasterData, 30, {Text("N", {0, 0, 60, 30}, "[frxDBDataset1.\"g_name\"]")});
    labels.columns = 3;
    t.bands = {labels};
    TReport report;
    report.SetTemplate(t);
    report.SetDataset("frxDBDataset1", PurchaseLines(7));
    // The page is copied out of a temporary prepared report, so only rectangles are read below,
    // not source, which points into the template that report held.
    const TPreparedPage page = report.Prepare().pages.at(0);
    std::vector<QPointF> at;
    for (const TPreparedObject& o : page.objects)
        at.push_back(o.rect.topLeft());
    // An A4 page has 190 mm between the margins, so three columns are 63.333 wide and start at 10,
    // 73.333 and 136.667. Labels fill a row from left to right before moving down by 30, and the
    // seventh starts the third row.
    const std::vector<QPointF> expected{{10, 10}, {73.3333, 10}, {136.667, 10}, {10, 40}, {73.3333, 40}, {136.667, 40}, {10, 70}};
    ASSERT_EQ(at.size(), expected.size());
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(at[i].x(), expected[i].x(), 0.01);
        EXPECT_NEAR(at[i].y(), expected[i].y(), 0.01);
    }

    TReportTemplate s;
    TReportBand row = Band(TBandKind::MasterData, 6, {Text("N", {0, 0, 30, 6}, "[frxDBDataset1.\"g_name\"]"), Text("Q", {30, 0, 20, 6}, "x")});
    // Both settings are needed here: wordWrap breaks the long name into lines within 30 mm, and
    // stretch lets the band grow to hold them.
    row.objects[0].wordWrap = true;
    row.stretch = true;
    s.bands = {row};
    report.SetTemplate(s);
    auto rows = std::make_shared<TTableDataset>(QStringList{"g_name"});
    rows->AddRow({"短"});
    rows->AddRow({"雀巢速溶咖啡特浓装一点二公斤礼盒装年货节特供版本"});
    rows->AddRow({"短"});
    report.SetDataset("frxDBDataset1", rows);
    const TPreparedPage stretched = report.Prepare().pages.at(0);
    // Two objects for each of three rows: 0 and 1 are the first row, 2 and 3 the long one, 4 and 5
    // the last.
    ASSERT_EQ(stretched.objects.size(), 6u);
    EXPECT_DOUBLE_EQ(stretched.objects[1].rect.height(), 6);
    // More than 11 mm is close to twice the designed 6, so the text took further lines instead of
    // being cut.
    EXPECT_GT(stretched.objects[2].rect.height(), 11);
    EXPECT_DOUBLE_EQ(stretched.objects[3].rect.height(), stretched.objects[2].rect.height()); // the row's cells stay even
    EXPECT_DOUBLE_EQ(stretched.objects[4].rect.top(), stretched.objects[2].rect.bottom());
}

// Every test gets its own report and temporary folder, and may replace rows or variables before
// exporting, since an export uses what is set at that time.
class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.LoadFromFile(ShippedTemplate("cgjh.fr3"));
        report.SetDataset("frxDBDataset1", PurchaseLines(3));
        SetPurchaseVariables(report);
    }
    QTemporaryDir dir;
    TReport report;
};

// Reads the text back with pdftotext, which finds nothing if the text was drawn as an image. The
// tool is required: if it cannot start, waitForFinished returns false and the test fails.
TEST_F(ReportExportTest, PdfHoldsSelectableDocumentNumberAndChineseText)
{
    const QString pdf = dir.filePath("cgjh.pdf");
    report.ExportPdf(pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("CJ26121210001")) << text.toStdString();
    EXPECT_TRUE(text.contains("采购进货单")) << text.toStdString();
    EXPECT_TRUE(text.contains("华联商贸有限公司")) << text.toStdString();
    EXPECT_TRUE(text.contains("壹仟贰佰叁拾肆元伍角")) << text.toStdString();
    EXPECT_TRUE(text.contains("金额")) << text.toStdString();
    EXPECT_TRUE(text.contains("10kg/袋")) << text.toStdString();
}

TEST_F(ReportExportTest, PngOneFilePerPageAndHtmlEscapesText)
{
    // Twenty rows replace the three of the fixture so that the form runs over more than one page.
    report.SetDataset("frxDBDataset1", PurchaseLines(20));
    report.SetVariable("Note", "<script>&");
    const QStringList files = report.ExportPng(dir.filePath("cgjh.png"));
    ASSERT_GE(files.size(), 2);
    EXPECT_EQ(files[0], dir.filePath("cgjh.png"));
    EXPECT_EQ(files[1], dir.filePath("cgjh_2.png"));
    const QImage first(files[0]);
    // The page is 241 mm wide and no resolution is passed, so the default of 150 dots per inch
    // gives 1423 pixels.
    EXPECT_EQ(first.width(), qRound(241 * 150 / 25.4));
    report.ExportHtml(dir.filePath("cgjh.html"));
    QFile f(dir.filePath("cgjh.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("&lt;script&gt;&amp;"));
    EXPECT_FALSE(html.contains("<script>"));
    // Both exports must break the report into the same number of pages.
    EXPECT_EQ(html.count("class=\"page\""), files.size());
}

} // namespace
