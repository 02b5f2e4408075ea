/*
 * Drives the print preview and the exports of one sample purchase report that SetUp loads afresh
 * for each test. Answers and dialog handlers are queued in the scripts first, then the blocking
 * call runs and consumes them, and the checks on files, pages and messages follow. TearDown fails
 * a test when the modal script has recorded problems. Output goes to a temporary directory that is
 * removed along with the fixture.
 */
#include "LinkTrap.h"
#include "ReportSamples.h"
#include "ShotDir.h"
#include "kit/ModalScript.h"
#include "kit/ScreenFit.h"
#include "kit/Screenshot.h"
#include <QApplication>
#include <QScrollArea>
#include "datalayer/sql/DbError.h"
#include "kit/PromptScript.h"
#include "report/ReportPreview.h"
#include "sheet/XlsxReader.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>

namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.LoadFromFile(ShippedTemplate("cgjh.fr3"));
        report.SetDataset("frxDBDataset1", PurchaseLines(30)); // 12 + 17 + 1 rows on three pages
        SetPurchaseVariables(report);
    }
    void TearDown() override { EXPECT_TRUE(modal.Problems().isEmpty()) << modal.Problems().join("\n").toStdString(); }

    // The button is looked up by object name and used without a null test, so renaming a button in
    // the dialog crashes the test here instead of failing a check.
    static void Click(QDialog& d, const QString& name) { d.findChild<QToolButton*>(name)->click(); }

    QTemporaryDir dir;
    TPromptScript prompt;
    TModalScript modal;
    TReport report;
};

TEST_F(ReportPreviewTest, NavigatesPagesZoomsAndExportsWhatItShows)
{
    // The answers are used up in the order the export buttons are clicked below: PDF, XLSX, then
    // HTML, where the empty answer stands for a cancelled dialog. "rows" is given without an
    // extension, yet the file is expected as rows.xlsx.
    modal.AnswerFile(dir.filePath("out.pdf"));
    modal.AnswerFile(dir.filePath("rows"));
    modal.AnswerFile({});
    // The handler has to be registered before ShowPreview, because it runs while that call is
    // showing the dialog. The checks after the call rely on the handler having closed it.
    modal.Once("TReportPreview", [](QDialog& d) {
        auto& preview = static_cast<TReportPreview&>(d);
        EXPECT_EQ(d.findChild<QListWidget*>("thumbs")->count(), 3);
        EXPECT_EQ(preview.CurrentPage(), 0);
        Click(d, "btnNext");
        Click(d, "btnNext");
        // With three pages the index goes 0, 1, 2 and this third click must leave it at 2. The
        // spin box counts from one and so shows 3.
        Click(d, "btnNext");
        EXPECT_EQ(preview.CurrentPage(), 2);
        EXPECT_EQ(d.findChild<QSpinBox*>("pageSpin")->value(), 3);
        Click(d, "btnFirst");
        EXPECT_EQ(preview.CurrentPage(), 0);
        d.findChild<QComboBox*>("zoomBox")->setCurrentText("100%");
        EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
        // At 100% a width of 241 mm is 241 / 25.4 inches at 96 pixels each: 910.87, rounded to 911
        // pixels.
        EXPECT_EQ(d.findChild<QLabel*>("pageView")->width(), qRound(241 / 25.4 * 96));
        Click(d, "btnPdf");
        Click(d, "btnXlsx");
        Click(d, "btnHtml"); // cancelled: nothing written
        Click(d, "btnClose");
        return d.result();
    });
    report.ShowPreview();
    EXPECT_EQ(modal.Shown(), QStringList{"TReportPreview"});
    EXPECT_TRUE(QFile::exists(dir.filePath("out.pdf")));
    ASSERT_TRUE(QFile::exists(dir.filePath("rows.xlsx")));
    const TSheetTable sheet = ReadXlsx(dir.filePath("rows.xlsx"));
    EXPECT_EQ(sheet.columns, (QStringList{"序号", "商品编号", "商品名称", "规格", "单位", "数量", "单价", "金额", "备注"}));
    // The size is asserted because the lines below index the first row. That row has quantity 1 at
    // price 12.5, hence the amount 12.5.
    ASSERT_EQ(sheet.rows.size(), 30);
    EXPECT_EQ(sheet.rows[0][1], "01010001"); // codes keep their zeros
    EXPECT_EQ(sheet.rows[0][7], "12.5"); // a number cell, not the printed text "12.50"
    EXPECT_EQ(QDir(dir.path()).entryList({"*.html"}).size(), 0);
    // Each export says where it wrote; the cancelled one says nothing.
    EXPECT_EQ(prompt.Texts(), (QStringList{"导出成功，文件已保存到：\n" + dir.filePath("out.pdf"),
                                           "导出成功，文件已保存到：\n" + dir.filePath("rows.xlsx")}));
}

// A link another clerk left in a shared folder (the home's report folder
// above all) in place of an export or a template is never written through:
// the save fails naming it, and what the link points to keeps its bytes and mode.
TEST_F(ReportPreviewTest, ALinkInPlaceOfAnExportOrATemplateIsNeverWrittenThrough)
{
    // Each case pairs one way of saving with the text its error must start with. The path follows
    // that prefix directly, so the XLSX writer's English wording is part of what is checked.
    const struct {
        const char* name;
        const char* file;
        std::function<void(const QString& path)> save;
        const char* failure; // before the refusal
    } cases[] = {
        {"pdf", "out.pdf", [this](const QString& path) { report.ExportPdf(path); }, "无法保存文件："},
        {"png", "out.png", [this](const QString& path) { report.ExportPng(path); }, "无法保存文件："},
        {"html", "out.html", [this](const QString& path) { report.ExportHtml(path); }, "无法保存文件："},
        {"xlsx", "out.xlsx", [this](const QString& path) { report.ExportXlsx(path); }, "cannot write "},
        {"template", "cgjh.fr3", [this](const QString& path) { report.Template().SaveFile(path); }, "无法保存报表模板："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.file);
        // The trap occupies the target path before the save and lives to the end of the loop body,
        // so it can still be asked afterwards whether its target and the link itself are
        // unchanged.
        const TLinkTrap trap(path);
        // The exception is caught by hand because its message is examined. A different exception
        // type is not caught here and fails the test on its own.
        try {
            c.save(path);
            ADD_FAILURE() << "saved";
        } catch (const EDbError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.failure) + path)) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("文件 ") + path
                                             + QStringLiteral(" 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入")))
                << e.what();
        }
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
    }
}

TEST_F(ReportPreviewTest, PrinterDialogCancelledPrintsNothing)
{
    // Queued before the call, since PrintWithDialog asks for the printer at once; a refusal has to
    // come back as false.
    modal.AnswerPrinter(false);
    EXPECT_FALSE(report.PrintWithDialog(nullptr));
}

} // namespace

namespace {

// At "适合宽度" the first page drawn is as wide as the view, on small screens too.
TEST_F(ReportPreviewTest, FirstPageFillsTheViewsWidth)
{
    // Set before the preview opens, because the minimum sizes and widths measured below depend on
    // the font its Chinese captions are laid out in.
    UseCjkFont();
    modal.Once("TReportPreview", [](QDialog& d) {
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
            // The window gets the screen less 16 by 40 pixels, so 1024x768 leaves 1008x728. The
            // minimum size checks below subtract the same margins and must change together with
            // these.
            FitWindow(d, QSize(1100, 780), screen - QSize(16, 40));
            // Lets show() run the full layout without putting a window on the desktop.
            d.setAttribute(Qt::WA_DontShowOnScreen);
            d.show();
            // Resizes and layouts are delivered as events, so the widths are stale until these
            // have been processed.
            QApplication::processEvents();
            EXPECT_EQ(d.findChild<QComboBox*>("zoomBox")->currentText(), "适合宽度");
            const QWidget* view = d.findChild<QScrollArea*>()->viewport();
            const QLabel* page = d.findChild<QLabel*>("pageView");
            EXPECT_LE(page->width(), view->width());
            // The page may be up to 30 pixels narrower than the view but, by the check above, not
            // wider.
            EXPECT_GE(page->width(), view->width() - 30) << screen.width();
            EXPECT_LE(d.minimumSizeHint().width(), screen.width() - 16);
            EXPECT_LE(d.minimumSizeHint().height(), screen.height() - 40);
            EXPECT_TRUE(SaveScreenshot(d, ShotDir("report") + QString("preview-%1x%2.png").arg(screen.width()).arg(screen.height())));
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    report.ShowPreview();
}

} // namespace
