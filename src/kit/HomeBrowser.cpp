#include "HomeBrowser.h"
#include "datalayer/sql/HomeFiles.h"
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

constexpr int kMostPagePictures = 64;

// What stands for a picture that is not shown: the browser loads a picture
// itself, by its name, when it is given none, and that read would wait on a
// pipe or read a device.
QVariant NoPicture()
{
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    return none;
}

} // namespace

QVariant THomeBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    const bool picture = type == QTextDocument::ImageResource;
    if (!url.isLocalFile()) { // the program's own resources
        const QVariant resource = QTextBrowser::loadResource(type, name);
        return picture && resource.isNull() ? NoPicture() : resource;
    }
    if (type == QTextDocument::HtmlResource)
        pictures = 0;
    if (picture && ++pictures > kMostPagePictures)
        return NoPicture();
    const HomeFiles::TRead read = HomeFiles::ReadPlain(url.toLocalFile(), picture ? HomeFiles::kPictureFile : HomeFiles::kHelpPage);
    const bool readable = read.failure.isEmpty() && !read.missing;
    if (!picture) // as the browser's own: the page's bytes
        return readable ? QVariant(read.bytes) : QVariant();
    const QImage image = readable ? QImage::fromData(read.bytes) : QImage();
    return image.isNull() ? NoPicture() : QVariant(image);
}
