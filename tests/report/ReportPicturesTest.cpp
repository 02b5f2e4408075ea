#include "FileBytes.h"
#include "LeftInPlace.h"
#include "TestHome.h"
#include "TestPictures.h"
#include "datalayer/sql/AppPaths.h"
#include "report/Report.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

// The pictures a template prints (a goods' picture per row, a logo) are the
// home's files, named relative to the home as the painter names them: every
// output reads them the same way, as the file is when it is drawn.
namespace {

constexpr double kDpi = 150;
constexpr double kMargin = 10; // millimetres, the page's left and top

// The program's working folder, for a scope.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~TWorkingFolder() { QDir::setCurrent(started); }

private:
    const QString started = QDir::currentPath();
};

class ReportPicturesTest : public TTestHome {
protected:
    // A row band per goods: its picture, 20 mm square, and a fixed logo beside it.
    void SetUp() override
    {
        TTestHome::SetUp();
        TReportBand rows;
        rows.kind = TBandKind::MasterData;
        rows.dataset = QStringLiteral("frxDBDataset1");
        rows.height = 20;
        rows.objects.push_back({TObjectKind::Picture, QStringLiteral("Pic"), {0, 0, 20, 20},
                                QStringLiteral("picture/[frxDBDataset1.\"g_sn\"].jpg")});
        rows.objects.push_back({TObjectKind::Picture, QStringLiteral("Logo"), {30, 0, 20, 20}, QStringLiteral("picture/logo.jpg")});
        TReportTemplate layout;
        layout.page.left = layout.page.top = kMargin;
        layout.bands = {rows};
        report.SetTemplate(layout);
        Goods({QStringLiteral("G1")});
        QDir().mkpath(AppPaths::File(QStringLiteral("picture")));
    }

    void Goods(const QStringList& codes)
    {
        auto goods = std::make_shared<TTableDataset>(QStringList{QStringLiteral("g_sn")});
        for (const QString& code : codes)
            goods->AddRow({code});
        report.SetDataset(QStringLiteral("frxDBDataset1"), goods);
    }

    static void Picture(const QString& name, const QColor& colour)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(AppPaths::File(QStringLiteral("picture/") + name), "JPG"));
    }

    // The colour printed in the middle of an object of the first row, as the PNG export prints it.
    QColor PrintedAt(double leftMm) const
    {
        const QImage page(report.ExportPng(out.filePath(QStringLiteral("page.png")), int(kDpi)).first());
        const double px = kDpi / 25.4;
        return page.pixelColor(qRound((kMargin + leftMm + 10) * px), qRound((kMargin + 10) * px));
    }

    // The pictures the HTML export holds, decoded.
    QList<QImage> HtmlPictures() const
    {
        const QString html = out.filePath(QStringLiteral("page.html"));
        report.ExportHtml(html);
        QList<QImage> pictures;
        static const QRegularExpression png(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)"));
        for (QRegularExpressionMatchIterator it = png.globalMatch(QString::fromUtf8(FileBytes(html))); it.hasNext();)
            pictures << QImage::fromData(QByteArray::fromBase64(it.next().captured(1).toLatin1()), "PNG");
        return pictures;
    }

    static bool Near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
    }

    QTemporaryDir out;
    TReport report;
};

// The HTML export took the name from the working folder and read it through
// Qt: a picture that printed was missing from the page, and a pipe named
// there held the export for good.
TEST_F(ReportPicturesTest, EveryOutputShowsThePicturesOfTheHomeAndNoneWaitsOnAPipe)
{
    Picture(QStringLiteral("G1.jpg"), Qt::red);
    Picture(QStringLiteral("logo.jpg"), Qt::blue);
    {
        const TWorkingFolder elsewhere(out.path()); // no home of pictures
        EXPECT_TRUE(Near(PrintedAt(0), Qt::red));
        EXPECT_TRUE(Near(PrintedAt(30), Qt::blue));
        const QList<QImage> pictures = HtmlPictures();
        ASSERT_EQ(pictures.size(), 2);
        EXPECT_TRUE(Near(pictures[0].pixelColor(pictures[0].rect().center()), Qt::red));
        EXPECT_TRUE(Near(pictures[1].pixelColor(pictures[1].rect().center()), Qt::blue));
    }

    Goods({QStringLiteral("G1"), QStringLiteral("G2")});
    ThingsLeftInPlace().front().make(AppPaths::File(QStringLiteral("picture/G2.jpg")));
    const auto heldByNone = [&] {
        report.ExportPdf(out.filePath(QStringLiteral("page.pdf")));
        return HtmlPictures().size() == 3 && Near(PrintedAt(0), Qt::red);
    };
    EXPECT_EQ(RunWatched(heldByNone), 0);
}

// A print kept every picture it read, by name, for the program's life: a
// picture changed after a print printed as it was, and every picture printed
// stayed in memory.
TEST_F(ReportPicturesTest, APictureChangedAfterAPrintPrintsAsItIsNow)
{
    Picture(QStringLiteral("G1.jpg"), Qt::red);
    EXPECT_TRUE(Near(PrintedAt(0), Qt::red));
    Picture(QStringLiteral("G1.jpg"), Qt::green);
    EXPECT_TRUE(Near(PrintedAt(0), Qt::green));
    EXPECT_TRUE(Near(HtmlPictures().first().pixelColor(10, 10), Qt::green));
}

// A small file of huge pixels as a goods' picture and as the logo of every
// row, and many such files: every output comes out at once and small, the
// pictures not shown.
TEST_F(ReportPicturesTest, ATemplateNamingHugePicturesManyTimesPrintsAtOnceAndSmall)
{
    QStringList codes;
    for (int i = 1; i <= 32; ++i) {
        codes << QStringLiteral("H%1").arg(i);
        WriteBytes(AppPaths::File(QStringLiteral("picture/H%1.jpg").arg(i)), OneColourPng(8000, 4000));
    }
    WriteBytes(AppPaths::File(QStringLiteral("picture/logo.jpg")), OneColourPng(8000, 4000));
    Goods(codes);
    const auto small = [&] {
        report.ExportPdf(out.filePath(QStringLiteral("page.pdf")));
        return HtmlPictures().isEmpty() && PrintedAt(0) == Qt::white;
    };
    EXPECT_EQ(RunWatched(small), 0);
}

// A goods picture of each format prints in every output as Qt alone shows
// the whole file, and one whose bytes
// ask the decoder for far more work than its pixels (text chunks of
// gigabytes, scans by the ten thousand) prints at once or not at all, each in
// a child with a watchdog and little memory.
TEST_F(ReportPicturesTest, EveryOutputPrintsAPictureOfEachFormatAndNoneTakesMoreThanItsPixels)
{
    Picture(QStringLiteral("logo.jpg"), Qt::blue);
    const QString goods = AppPaths::File(QStringLiteral("picture/G1.jpg"));
    for (const TOrdinaryPicture& picture : OrdinaryPictures()) {
        SCOPED_TRACE(picture.name);
        WriteBytes(goods, picture.bytes);
        const QList<QImage> pictures = HtmlPictures();
        ASSERT_EQ(pictures.size(), 2);
        EXPECT_TRUE(ShownAsQtAlone(pictures.first(), picture.bytes));
        EXPECT_FALSE(Near(PrintedAt(0), Qt::white));
    }
    for (const THostilePicture& picture : HostilePictures()) {
        SCOPED_TRACE(picture.name);
        WriteBytes(goods, picture.bytes);
        const auto printed = [&] {
            report.ExportPdf(out.filePath(QStringLiteral("page.pdf")));
            return HtmlPictures().size() == (picture.shown ? 2 : 1) && Near(PrintedAt(30), Qt::blue);
        };
        EXPECT_EQ(RunWatched(printed), 0);
    }
}

} // namespace
