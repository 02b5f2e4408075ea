/*
 * Serves pictures from a list held by file stamp and requested size. Picture() takes the file's
 * stamp without its content, then Find() returns a held entry or checks the budget, reads, decodes
 * and holds the outcome. The totals decoded, pixels and bytes only grow, while held drops on
 * eviction, so a picture evicted and read again is charged again.
 */
#include "HomePictures.h"

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

} // namespace

QImage THomePictures::Picture(const QString& path, const QSize& fit, QString* why)
{
    // The file as it stands now, nothing of it read: a picture held is the file's only while it stays so.
    const HomeFiles::TRead look = HomeFiles::ReadPart(path, 0);
    const THeld picture = look.missing || !look.failure.isEmpty() ? THeld{look.stamp, fit, {}, look.failure}
                                                                   : Find(path, look, fit);
    if (why)
        *why = picture.why;
    return picture.image;
}

THomePictures::THeld THomePictures::Find(const QString& path, const HomeFiles::TRead& look, const QSize& fit)
{
    if (const THeld* known = Held(look.stamp, fit))
        return *known;
    // A refusal for budget is returned without being held.
    if (QString spent = Spent(look.size); !spent.isEmpty())
        return {look.stamp, fit, {}, spent};
    const HomeFiles::TRead read = HomeFiles::ReadPlain(path, HomeFiles::kPictureFile);
    // Charged before decoding, so a file that turns out to be no picture still counts.
    bytes += read.bytes.size();
    // The stamp comes from this read, not from the earlier look, so it belongs to the bytes
    // decoded.
    THeld picture{read.stamp, fit, {}, read.failure};
    if (read.failure.isEmpty() && !read.missing)
        picture.why = Decode(read.bytes, fit, picture.image);
    Hold(picture); // one not shown too: named again, it is not read again
    return picture;
}

QString THomePictures::Spent(qint64 size) const
{
    if (bounds.mostPictures >= 0 && decoded >= bounds.mostPictures)
        return L("%1显示的图片已有 %2 张，这是上限").arg(L(bounds.place)).arg(bounds.mostPictures);
    if (bounds.mostBytes >= 0 && bytes + size > bounds.mostBytes)
        return L("大小为 %1，%2读取的图片文件合计将超过上限 %3")
            .arg(HomeFiles::SizeText(size), L(bounds.place), HomeFiles::SizeText(bounds.mostBytes));
    return QString();
}

QString THomePictures::Decode(const QByteArray& file, const QSize& fit, QImage& image)
{
    qint64 own = 0;
    QString why;
    image = DecodePicture(file, use, fit, &why, [&](qint64 picturePixels) {
        // Runs once the header is known and before decoding. The charge is the full size: a
        // 4000×3000 picture fitted to 400×300 costs 12,000,000 pixels.
        own = picturePixels;
        return bounds.mostPixels >= 0 && pixels + picturePixels > bounds.mostPixels
            ? L("%1显示的图片合计将超过上限 %2").arg(L(bounds.place), PixelsText(bounds.mostPixels))
            : QString();
    });
    if (!image.isNull()) {
        ++decoded;
        pixels += own;
    }
    return why;
}

const THomePictures::THeld* THomePictures::Held(const HomeFiles::TStamp& stamp, const QSize& fit)
{
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->stamp == stamp && it->fit == fit) {
            // Moves the entry to the front without copying it; the order decides what Hold()
            // evicts.
            pictures.splice(pictures.begin(), pictures, it);
            return &pictures.front();
        }
    return nullptr;
}

void THomePictures::Hold(THeld picture)
{
    held += picture.image.sizeInBytes();
    pictures.push_front(std::move(picture));
    // The newest entry stays even when it alone exceeds the bound. Entries without an image add
    // zero bytes.
    while (held > bounds.mostHeld && pictures.size() > 1) {
        held -= pictures.back().image.sizeInBytes();
        pictures.pop_back();
    }
}
