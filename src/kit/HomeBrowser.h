#pragma once
#include "HomePictures.h"
#include <QHash>
#include <QPixmap>
#include <QTextBrowser>
#include <memory>

// A browser of the home's pages (the help pages): the page, and every picture
// it names, is read as the home's files are read, so a pipe, a link or a file
// of gigabytes another user left there never holds the program up; a picture
// that is not read is not shown, and the browser never reads it itself. The
// pictures of one page are bounded one by one and in all (THomePictures): at
// most 64 of them, their pixels, the bytes read for them.
class THomeBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QVariant PictureOf(const QUrl& url);
    QVariant NoPicture();

    std::unique_ptr<THomePictures> pictures; // of the page on show
    QHash<qint64, QPixmap> shown;            // its pictures as drawn, by the image's key
    QPixmap none;
};
