/*
 * Renders the shipped templates with realistic rows and checks what can be measured: page counts,
 * the share of ink, which texts and bands stand on a page, and what a barcode reader makes of a
 * label sheet. These tests load a template, bind rows under the dataset name it uses, set
 * variables, then export PNG files to the screenshot folder or walk the prepared pages. The choice
 * of barcode symbology is also tested by itself, on the check digit alone.
 */
#include "ReportSamples.h"
#include "ShotDir.h"
#include "report/ReportPainter.h"
#include <QProcess>
#include <QStandardPaths>
#include <QVariantList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Renders the shipped forms with realistic rows to PNG, kept in the
// screenshot folder for a person to look at.
class ReportLookTest : public ::testing::Test {
protected:
    static QString Out(const QString& file) { return ShotDir("report") + file; }
};

// Share of the page's pixels that are not white: ink, so an empty page fails.
double InkShare(const QImage& img)
{
    qint64 ink = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            ink += img.pixel(x, y) != qRgb(255, 255, 255);
    // Only every second pixel of every second line is read, so the count is divided by a quarter
    // of the area: 1000 x 800 gives 200,000 samples. An image that failed to load gives 0.0 / 0,
    // which is NaN and passes no greater-than check.
    return double(ink) / (img.width() / 2 * img.height() / 2);
}

TEST_F(ReportLookTest, PurchaseReceiptAndSalesFormRender)
{
    TReport purchase;
    purchase.LoadFromFile(ShippedTemplate("cgjh.fr3"));
    purchase.SetDataset("frxDBDataset1", PurchaseLines(12));
    SetPurchaseVariables(purchase);
    const QStringList pages = purchase.ExportPng(Out("look_cgjh.png"));
    // Asserted before the pages are indexed, and it also pins that twelve rows need a second page.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_GT(InkShare(QImage(pages[0])), 0.01);

    auto lines = std::make_shared<TTableDataset>(QStringList{"gl_djh", "g_sn", "g_name", "gg_name", "dw_name", "ls_sl", "ls_dj",
                                                             "ls_dzl", "ls_zje", "t_ph"});
    // The amounts agree with the variables set below: 2 x 52 = 104, 10 x 12.5 x 0.95 = 118.75 and
    // 3 x 59.9 = 179.7 make 402.45, of which 400 and 2.45 are the two parts.
    lines->AddRow({"XS26121210007", "01020001", "可口可乐330ml(赠品)", "24听/箱", "箱", 2, 52.0, 1.0, 104.0, ""});
    lines->AddRow({"XS26121210007", "01020002", "康师傅红烧牛肉面", "5连包", "包", 10, 12.5, 0.95, 118.75, "促销"});
    lines->AddRow({"XS26121210007", "01020003", "蒙牛纯牛奶250ml×16盒礼盒装(年货节特供)", "16盒/箱", "箱", 3, 59.9, 1.0, 179.7, ""});
    // Five rows of ten nulls, one for each column, print as blank lines of the form. With the
    // three real rows they must still fit on one page.
    for (int i = 0; i < 5; ++i)
        lines->AddRow(QVariantList(10));
    TReport sale;
    sale.LoadFromFile(ShippedTemplate("spxs.fr3"));
    sale.SetDataset("frxDBDataset1", lines);
    SetPurchaseVariables(sale);
    sale.SetVariable("khName", "城西便利店");
    sale.SetVariable("khLxr", "赵六");
    sale.SetVariable("khTele", "13912345678");
    sale.SetVariable("khAddress", "杭州市拱墅区莫干山路 2 号");
    sale.SetVariable("xxyf", "402.45");
    sale.SetVariable("xxsf", "400");
    sale.SetVariable("xxyh", "2.45");
    sale.SetVariable("yf", "肆佰零贰元肆角伍分");
    sale.SetVariable("khqk", "500");
    sale.SetVariable("ljqkje", "500");
    const QStringList salePages = sale.ExportPng(Out("look_spxs.png"));
    ASSERT_EQ(salePages.size(), 1);
    EXPECT_GT(InkShare(QImage(salePages[0])), 0.01);
}

TEST_F(ReportLookTest, ListReportRendersWithDateRangeAndTotals)
{
    auto rows = std::make_shared<TTableDataset>(QStringList{"gl_djh", "j_jhrq", "ghs_name", "j_yfje", "j_sfje", "u_name", "a_name", "j_note"});
    // The two amounts start equal at 1000 and drift apart by 7.5 a row, and every fifth row has a
    // note, so the columns show differing and empty cells.
    for (int i = 0; i < 60; ++i)
        rows->AddRow({QString("CJ2612%1").arg(10001 + i), "2026-12-01", i % 2 ? "杭州粮油批发市场" : "宁波海鲜冷链", 1000.0 + i * 37.5,
                      1000.0 + i * 30, "张三", "admin", i % 5 ? "" : "月结"});
    TReport list;
    list.LoadFromFile(ShippedTemplate("cgjhdjb.fr3"));
    // Rows are found by name, and this template asks for cgjhdjb where the other forms use
    // frxDBDataset1.
    list.SetDataset("cgjhdjb", rows);
    list.SetVariable("comName", "华联商贸有限公司");
    list.SetVariable("bTitle", "供货商采购业务单据表");
    list.SetVariable("date1", "2026-12-01");
    list.SetVariable("date2", "2026-12-31");
    const QStringList pages = list.ExportPng(Out("look_cgjhdjb.png"));
    ASSERT_EQ(pages.size(), 2);
    const TPreparedReport prepared = list.Prepare();
    EXPECT_EQ(prepared.table.rows.size(), 60u);
}

TEST_F(ReportLookTest, BarcodeLabelsRender)
{
    auto rows = std::make_shared<TTableDataset>(QStringList{"id", "tm_code", "g_name", "dw_name", "color_name", "g_sj"});
    // Three labels carry a code with a valid EAN check digit and two a code whose last digit is
    // wrong, so the sheet shows both kinds of barcode.
    for (int i = 0; i < 5; ++i)
        rows->AddRow({i + 1, i < 3 ? "6901234567892" : "6920152400015", i < 3 ? "海天金标生抽500ml" : "康师傅红烧牛肉面", "瓶", "", 12.8});
    TReport labels;
    labels.LoadFromFile(ShippedTemplate("txm.fr3"));
    labels.SetDataset("frxDBDataset1", rows);
    const QStringList pages = labels.ExportPng(Out("look_txm.png"), 200);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(InkShare(QImage(pages[0])), 0.005);
}

} // namespace

namespace {

// Compares the whole text of an object, so a heading that is only part of a longer text does not
// count.
bool PageShows(const TPreparedPage& page, const QString& text)
{
    return std::any_of(page.objects.begin(), page.objects.end(), [&](const TPreparedObject& o) { return o.text == text; });
}

// Tells the band by address, not by content, so band must come from the layout of the same
// prepared report; an equal object in a copied template would not match. A null band matches
// nothing.
bool FromBand(const TPreparedObject& o, const TReportBand* band)
{
    return band && std::any_of(band->objects.begin(), band->objects.end(), [&](const TReportObject& b) { return &b == o.source; });
}

// A purchase voucher running over several pages: every page carries the title
// and the number, and the totals and signatures always keep lines above them.
TEST(VoucherPagesTest, EveryPageShowsTitleAndNumberAndTheTotalsKeepALine)
{
    int threePages = 0;
    // Going up one row at a time moves the page break through every position, including those
    // where the rows fit but the totals do not.
    for (int lines = 10; lines <= 45; ++lines) {
        TReport purchase;
        purchase.LoadFromFile(ShippedTemplate("cgjh.fr3"));
        purchase.SetDataset("frxDBDataset1", PurchaseLines(lines));
        SetPurchaseVariables(purchase);
        const TPreparedReport prepared = purchase.Prepare();
        threePages += prepared.PageCount() == 3;
        for (const TPreparedPage& page : prepared.pages) {
            EXPECT_TRUE(PageShows(page, "采购进货单")) << lines;
            EXPECT_TRUE(PageShows(page, "单号：CJ26121210001")) << lines;
        }
        const TPreparedPage& last = prepared.pages.back();
        const TReportBand* master = prepared.layout->Band(TBandKind::MasterData);
        const TReportBand* summary = prepared.layout->Band(TBandKind::ReportSummary);
        // The largest top among the row objects is the last line, and the smallest among the
        // summary objects is where the totals begin. If no row is on the last page, lastLine stays
        // -1 and the check below fails.
        double lastLine = -1, totals = 1e9;
        for (const TPreparedObject& o : last.objects) {
            if (FromBand(o, master))
                lastLine = std::max(lastLine, o.rect.top());
            if (FromBand(o, summary))
                totals = std::min(totals, o.rect.top());
        }
        EXPECT_GE(lastLine, 0) << lines << " lines: the totals stand alone on the last page";
        EXPECT_LT(lastLine, totals) << lines;
    }
    // Makes sure the range reached reports of three pages, so that a middle page, neither first
    // nor last, was checked too.
    EXPECT_GT(threePages, 0);
    TReport sample;
    sample.LoadFromFile(ShippedTemplate("cgjh.fr3"));
    sample.SetDataset("frxDBDataset1", PurchaseLines(30));
    SetPurchaseVariables(sample);
    EXPECT_EQ(sample.ExportPng(ShotDir("report") + "voucher_cgjh_30.png").size(), sample.Prepare().pages.size());
}

} // namespace

namespace {

TEST(BarcodeChoiceTest, EanCheckDigitDecidesTheSymbology)
{
    // Valid codes have 13 or 8 digits. For 96385074 the weights 3 and 1 alternate over the first
    // seven digits and give 86, so the last must be 4 to reach 90; 96385075 fails. Lengths of 12
    // and 14, a letter and an empty code are refused.
    const struct {
        const char* code;
        bool ean;
    } cases[] = {{"6901234567892", true}, {"6920152400012", true}, {"96385074", true}, {"6920152400015", false},
                 {"96385075", false}, {"690123456789", false}, {"69012345678920", false}, {"69012345678a2", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HasEanCheckDigit(c.code), c.ean) << c.code;
}

// A label sheet as printed decodes as the symbology a label printer would use.
TEST(BarcodeChoiceTest, LabelSheetDecodesAsEanAndCode128)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg (Debian zbar-tools) is not installed";
    auto rows = std::make_shared<TTableDataset>(QStringList{"id", "tm_code", "g_name", "dw_name", "g_sj"});
    // One code for each outcome: 13 digits, 8 digits, and one with letters that EAN cannot hold.
    const QStringList codes{"6901234567892", "96385074", "JXC-0042"};
    for (int i = 0; i < codes.size(); ++i)
        rows->AddRow({i + 1, codes[i], "海天金标生抽500ml", "瓶", 12.8});
    TReport labels;
    labels.LoadFromFile(ShippedTemplate("txm.fr3"));
    labels.SetDataset("frxDBDataset1", rows);
    // At 300 dots per inch a dot is about 0.085 mm, which keeps narrow bars distinct for the
    // reader.
    const QStringList pages = labels.ExportPng(ShotDir("report") + "labels_ean.png", 300);
    ASSERT_EQ(pages.size(), 1);
    QProcess zbar;
    zbar.start(zbarimg, {"-q", pages[0]});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    QStringList decoded = QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The reader reports symbols in the order it finds them, not in label order, so the lines are
    // sorted to match the expected list, itself in sorted order.
    decoded.sort();
    EXPECT_EQ(decoded, (QStringList{"CODE-128:JXC-0042", "EAN-13:6901234567892", "EAN-8:96385074"}));
}

} // namespace
