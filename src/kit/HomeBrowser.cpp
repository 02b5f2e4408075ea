#include "HomeBrowser.h"
#include "datalayer/sql/HomeFiles.h"
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

// What one page may show in all: eight screenshots of a whole screen, far
// above a help page's few.
constexpr THomePictures::TBounds kPagePictures{"一个帮助页面", 64, kPagePicture.mostPixels, 64 << 20, 64 << 20};

} // namespace

QVariant THomeBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    const bool picture = type == QTextDocument::ImageResource;
    if (!url.isLocalFile()) { // the program's own resources
        const QVariant resource = QTextBrowser::loadResource(type, name);
        return picture && resource.isNull() ? NoPicture() : resource;
    }
    if (picture)
        return PictureOf(url);
    if (type == QTextDocument::HtmlResource) { // a page of its own
        pictures = std::make_unique<THomePictures>(kPagePicture, kPagePictures);
        shown.clear();
    }
    const HomeFiles::TRead read = HomeFiles::ReadPlain(url.toLocalFile(), HomeFiles::kHelpPage);
    return read.failure.isEmpty() && !read.missing ? QVariant(read.bytes) : QVariant(); // as the browser's own: the page's bytes
}

// A pixmap, which the page draws as it is: handed an image, the browser
// converts it again at every draw of every place the page names it. One
// picture named by many names is one pixmap.
QVariant THomeBrowser::PictureOf(const QUrl& url)
{
    if (!pictures)
        pictures = std::make_unique<THomePictures>(kPagePicture, kPagePictures);
    const QImage image = pictures->Picture(url.toLocalFile());
    if (image.isNull())
        return NoPicture();
    auto it = shown.find(image.cacheKey());
    if (it == shown.end())
        it = shown.insert(image.cacheKey(), QPixmap::fromImage(image));
    return *it;
}

// What stands for a picture that is not shown: the browser loads a picture
// itself, by its name, when it is given none, and that read would wait on a
// pipe or read a device.
QVariant THomeBrowser::NoPicture()
{
    if (none.isNull()) {
        none = QPixmap(1, 1);
        none.fill(Qt::transparent);
    }
    return none;
}
