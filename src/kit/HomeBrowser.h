#pragma once
#include <QTextBrowser>

// A browser of the home's pages (the help pages): the page, and every picture
// it names, is read as the home's files are read (HomeFiles::ReadPlain), so a
// pipe or a link another user left there never holds the program up.
class THomeBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};
