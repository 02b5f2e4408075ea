#pragma once
#include <QTextBrowser>

// A browser of the home's pages (the help pages): the page, and every picture
// it names, is read as the home's files are read (HomeFiles::ReadPlain), so a
// pipe, a link or a file of gigabytes another user left there never holds the
// program up; a picture that is not read is not shown, and the browser never
// reads it itself. A page shows at most 64 pictures: each is read whole, and
// thousands of names of large files would keep the page from coming up.
class THomeBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    int pictures = 0; // read for the page on show
};
