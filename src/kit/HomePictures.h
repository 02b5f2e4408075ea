#pragma once
#include "HomeImage.h"
#include "datalayer/sql/HomeFiles.h"
#include <QImage>
#include <QSize>
#include <QString>
#include <list>

// The pictures one skin, help page or report shows, each read and decoded as
// ReadHomeImage does and held while the file at its name stays as it is: a
// picture named many times, or by many names, is decoded once (one not shown
// is not read again), and one changed meanwhile is read again. What the set
// reads and decodes in all is bounded too (past it a picture is not shown, as
// one past its own bound is not), so that a file naming many large pictures
// still comes up in a moment; the pictures it holds at once are bounded, the
// least used going first. Everything goes with the set.
class THomePictures {
public:
    struct TBounds {
        const char* place;           // what shows them, in the clerk's words: "一个皮肤"
        int mostPictures = -1;       // decoded in all; -1: no bound
        qint64 mostPixels = -1;      // their own pixels, in all; -1: no bound beyond each picture's
        qint64 mostBytes = -1;       // of the files read in all; -1: none beyond a picture file's
        qint64 mostHeld = 64 << 20;  // bytes of decoded pictures held at once
    };
    THomePictures(const TPictureUse& use, const TBounds& bounds) : use(use), bounds(bounds) {}

    // The picture at path no larger than fit; null when not shown, with why
    // (nothing when no file stands there).
    QImage Picture(const QString& path, const QSize& fit = {}, QString* why = nullptr);

private:
    struct THeld {
        HomeFiles::TStamp stamp;
        QSize fit;
        QImage image;
        QString why;
    };
    THeld Find(const QString& path, const HomeFiles::TRead& look, const QSize& fit);
    const THeld* Held(const HomeFiles::TStamp& stamp, const QSize& fit);
    void Hold(THeld picture);
    // Why the file, of `size` bytes, is not read: the set has read or shown enough.
    QString Spent(qint64 size) const;
    QString Decode(const QByteArray& bytes, const QSize& fit, QImage& image);

    TPictureUse use;
    TBounds bounds;
    int decoded = 0;
    qint64 pixels = 0;
    qint64 bytes = 0;
    qint64 held = 0;
    std::list<THeld> pictures; // the most recently used first
};
