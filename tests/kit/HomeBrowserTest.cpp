#include "TestHome.h"
#include "LeftInPlace.h"
#include "FileBytes.h"
#include "TestPictures.h"
#include <sys/stat.h>
#include "datalayer/sql/AppPaths.h"
#include "kit/HomeBrowser.h"
#include <QImage>
#include <QScrollBar>
#include <QPixmap>
#include <QVariant>
#include <QTextDocument>
#include <QUrl>

namespace {

using HomeBrowserTest = TTestHome;

// A help page shows the pictures it names, at most 64 of them: each is read
// whole, and a page naming thousands of large files would never come up.
TEST_F(HomeBrowserTest, APageShowsAtMost64OfThePicturesItNames)
{
    QString page = QStringLiteral("<html><body>");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (int i = 1; i <= 65; ++i) {
        ASSERT_TRUE(red.save(AppPaths::File(QStringLiteral("p%1.png").arg(i))));
        page += QStringLiteral("<img src=\"p%1.png\">").arg(i);
    }
    QFile file(AppPaths::File(QStringLiteral("readme.htm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(page.toUtf8()) > 0);
    file.close();
    THomeBrowser browser;
    browser.setSource(QUrl::fromLocalFile(file.fileName()));
    browser.resize(600, 400);
    browser.grab(); // drawn, the page asks for its pictures
    // The picture itself, not the browser's sign of a picture it could not load.
    const auto shown = [&](int i) {
        const QUrl picture = QUrl::fromLocalFile(AppPaths::File(QStringLiteral("p%1.png").arg(i)));
        const QVariant resource = browser.document()->resource(QTextDocument::ImageResource, picture);
        const QImage image = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                    : resource.value<QPixmap>().toImage();
        return image.size() == red.size() && image.pixel(0, 0) == red.pixel(0, 0);
    };
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(64));
    EXPECT_FALSE(shown(65));
}

QImage PictureShown(const THomeBrowser& browser, const QString& name)
{
    const QVariant resource = browser.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(AppPaths::File(name)));
    return resource.typeId() == QMetaType::QImage ? resource.value<QImage>() : resource.value<QPixmap>().toImage();
}

// A page naming small files of huge pixels, many of them, or one picture
// thousands of times draws at once and small: a picture past a page
// picture's pixels is not shown, what a page shows in all is bounded, and a
// picture named many times, by any name, is read and decoded once.
TEST_F(HomeBrowserTest, APageNamingHugePicturesOrOnePictureThousandsOfTimesDrawsAtOnceAndSmall)
{
    WriteBytes(AppPaths::File(QStringLiteral("s.png")), OneColourPng(64, 32));
    WriteBytes(AppPaths::File(QStringLiteral("wide.png")), OneColourPng(4000, 3000));
    QString page = QStringLiteral("<html><body><img src=wide.png>");
    for (int i = 1; i <= 64; ++i) {
        WriteBytes(AppPaths::File(QStringLiteral("huge%1.png").arg(i)), OneColourPng(8000, 4000));
        page += QStringLiteral("<img src=huge%1.png>").arg(i);
    }
    for (int i = 0; page.size() < 60000; ++i)
        page += i % 2 ? QStringLiteral("<img src=s.png>") : QStringLiteral("<img src=./s.png>");
    WriteBytes(AppPaths::File(QStringLiteral("readme.htm")), page.toUtf8());
    const auto small = [&] {
        THomeBrowser browser;
        browser.setSource(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("readme.htm"))));
        browser.resize(600, 400);
        browser.grab(); // drawn, the page asks for its pictures
        browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum());
        browser.grab();
        return PictureShown(browser, QStringLiteral("huge1.png")).size() == QSize(1, 1)
            && PictureShown(browser, QStringLiteral("huge64.png")).size() == QSize(1, 1)
            && PictureShown(browser, QStringLiteral("wide.png")).size() == QSize(4000, 3000)
            && PictureShown(browser, QStringLiteral("s.png")).size() == QSize(64, 32);
    };
    EXPECT_EQ(RunWatched(small), 0);
}

// A page's pictures show in each format the program shows, as Qt alone
// shows the whole file, and one whose
// bytes ask the decoder for far more work than its pixels (text chunks of
// gigabytes, scans by the ten thousand) shows at once or not at all, each in
// a child with a watchdog and little memory.
TEST_F(HomeBrowserTest, APagesPicturesShowInEachFormatAndNoneTakesMoreThanItsPixels)
{
    QString page = QStringLiteral("<html><body>");
    QStringList ordinary;
    for (const TOrdinaryPicture& picture : OrdinaryPictures()) {
        ordinary << QStringLiteral("o%1").arg(ordinary.size());
        WriteBytes(AppPaths::File(ordinary.last()), picture.bytes);
        page += QStringLiteral("<img src=%1>").arg(ordinary.last());
    }
    const auto ordinaryShown = [&](const THomeBrowser& browser) {
        for (qsizetype i = 0; i < ordinary.size(); ++i)
            if (!ShownAsQtAlone(PictureShown(browser, ordinary[i]), OrdinaryPictures()[i].bytes))
                return false;
        return true;
    };
    WriteBytes(AppPaths::File(QStringLiteral("readme.htm")), (page + QStringLiteral("<img src=left></body></html>")).toUtf8());
    // Not the transparent pixel that stands for a picture not shown.
    const auto shown = [](const QImage& image) { return image.size() != QSize(1, 1) || qAlpha(image.pixel(0, 0)) == 255; };
    for (const THostilePicture& picture : HostilePictures()) {
        SCOPED_TRACE(picture.name);
        WriteBytes(AppPaths::File(QStringLiteral("left")), picture.bytes);
        const auto drawn = [&] {
            THomeBrowser browser;
            browser.setSource(QUrl::fromLocalFile(AppPaths::File(QStringLiteral("readme.htm"))));
            browser.resize(600, 400);
            browser.grab();
            return ordinaryShown(browser) && shown(PictureShown(browser, QStringLiteral("left"))) == picture.shown;
        };
        EXPECT_EQ(RunWatched(drawn), 0);
    }
}

// A picture a page names is read as the home's files are: a pipe, a link to
// a device or a file of gigabytes left in its place is not shown, and the
// browser never reads it by itself. Run in a child with a watchdog and
// little memory.
TEST_F(HomeBrowserTest, WhatStandsInPlaceOfAPictureIsNotShownAndNeverWaitedOn)
{
    const QString page = AppPaths::File(QStringLiteral("readme.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<html><body>help<img src=\"left.png\"></body></html>") > 0);
    file.close();
    for (const TLeftInPlace& left : ThingsLeftInPlaceOfARead(QStringLiteral("图片文件的上限 32 MB"))) {
        SCOPED_TRACE(left.name);
        left.make(AppPaths::File(QStringLiteral("left.png")));
        const auto shown = [&] {
            THomeBrowser browser;
            browser.setSource(QUrl::fromLocalFile(page));
            browser.resize(600, 400);
            browser.grab(); // drawn, the page asks for its picture
            return browser.toPlainText().startsWith(QStringLiteral("help"));
        };
        EXPECT_EQ(RunWatched(shown), 0);
    }
}

} // namespace
