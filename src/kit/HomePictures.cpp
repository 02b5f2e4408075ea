#include "HomePictures.h"

namespace {

qint64 Remaining(qint64 most, qint64 spent) { return most < 0 ? -1 : std::max<qint64>(0, most - spent); }

} // namespace

QImage THomePictures::Picture(const QString& path, const QSize& fit)
{
    // The file as it stands now, nothing of it read: a picture held is the file's only while it stays so.
    const HomeFiles::TRead look = HomeFiles::ReadPart(path, 0);
    if (look.missing || !look.failure.isEmpty())
        return {};
    if (const QImage* image = Held(look.stamp, fit))
        return *image;
    if (bounds.mostPictures >= 0 && decoded >= bounds.mostPictures)
        return {};
    const THomeImage read = ReadHomePicture(path, use, fit, Remaining(bounds.mostBytes, bytes),
                                            Remaining(bounds.mostPixels, pixels));
    bytes += read.bytes;
    if (!read.image.isNull()) {
        ++decoded;
        pixels += read.pixels;
    }
    Hold(read.stamp, fit, read.image); // one not shown too: named again, it is not read again
    return read.image;
}

const QImage* THomePictures::Held(const HomeFiles::TStamp& stamp, const QSize& fit)
{
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->stamp == stamp && it->fit == fit) {
            pictures.splice(pictures.begin(), pictures, it);
            return &pictures.front().image;
        }
    return nullptr;
}

void THomePictures::Hold(const HomeFiles::TStamp& stamp, const QSize& fit, const QImage& image)
{
    pictures.push_front({stamp, fit, image});
    held += image.sizeInBytes();
    while (held > bounds.mostHeld && pictures.size() > 1) {
        held -= pictures.back().image.sizeInBytes();
        pictures.pop_back();
    }
}
