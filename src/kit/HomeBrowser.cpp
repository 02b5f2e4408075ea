#include "HomeBrowser.h"
#include "datalayer/sql/HomeFiles.h"
#include <QTextDocument>
#include <QUrl>

QVariant THomeBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    // As the browser's own: the file's bytes, which it decodes as a page or a picture.
    const HomeFiles::TKind& kind = type == QTextDocument::ImageResource ? HomeFiles::kPictureFile : HomeFiles::kHelpPage;
    const HomeFiles::TRead read = HomeFiles::ReadPlain(url.toLocalFile(), kind);
    return read.failure.isEmpty() && !read.missing ? QVariant(read.bytes) : QVariant();
}
