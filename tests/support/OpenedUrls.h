#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Catches the addresses of one scheme the program asks the desktop to open
// (QDesktopServices::openUrl), so that no browser starts; the desktop's own
// handler is back once the catcher goes.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit TOpenedUrls(const QString& scheme);
    ~TOpenedUrls() override;

    const QList<QUrl>& Urls() const { return urls; }

public Q_SLOTS:
    void Open(const QUrl& url);

private:
    QString scheme;
    QList<QUrl> urls;
};
