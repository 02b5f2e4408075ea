#include "HomeImage.h"
#include <QBuffer>
#include <QByteArrayList>
#include <QIODevice>
#include <QImageReader>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

bool Fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString PixelsText(qint64 pixels)
{
    return pixels % 10000 == 0 ? QString::number(pixels / 10000) + L(" 万像素") : QString::number(pixels) + L(" 像素");
}

// The formats the program's pictures come in; decoders of rarer ones are no
// part of what a clerk's file may reach.
bool Shown(const QByteArray& format)
{
    static const QByteArrayList formats{"png", "jpeg", "gif", "bmp"};
    return formats.contains(format);
}

// Why the picture the reader reads may not be decoded for the use, from its
// format and its header alone; empty when it may. size receives its own size.
QString HeaderFault(QImageReader& reader, const TPictureUse& use, qint64 mostPixels, QSize& size)
{
    if (!Shown(reader.format()))
        return L("不是本系统能显示的图片（可用 PNG、JPEG、GIF、BMP）");
    size = reader.size(); // from the header, nothing decoded yet
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    const QString sizeText = L("为 %1×%2 像素，").arg(size.width()).arg(size.height());
    if (pixels <= 0)
        return L("的大小无法读出");
    if (pixels > use.mostPixels)
        return sizeText + L("超过了%1的上限 %2").arg(L(use.name), PixelsText(use.mostPixels));
    if (mostPixels >= 0 && pixels > mostPixels)
        return sizeText + L("同一处显示的图片已经太多");
    return QString();
}

// A reader of the bytes, which it reads in place.
struct TBytesReader {
    explicit TBytesReader(const QByteArray& bytes) : data(bytes), buffer(&data)
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setDecideFormatFromContent(true);
    }
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
};

} // namespace

QString PictureFault(const QByteArray& bytes, const TPictureUse& use)
{
    TBytesReader read(bytes);
    QSize size;
    return HeaderFault(read.reader, use, -1, size);
}

QImage DecodePicture(const QByteArray& bytes, const TPictureUse& use, const QSize& fit, QString* why,
                     qint64 mostPixels, qint64* pixels)
{
    TBytesReader read(bytes);
    QSize size;
    const QString fault = HeaderFault(read.reader, use, mostPixels, size);
    if (pixels)
        *pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (!fault.isEmpty()) {
        Fail(why, fault);
        return {};
    }
    if (fit.isValid() && (size.width() > fit.width() || size.height() > fit.height()))
        read.reader.setScaledSize(size.scaled(fit.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = read.reader.read();
    if (image.isNull() || image.width() > size.width() || image.height() > size.height()) {
        Fail(why, L("无法解码：") + read.reader.errorString());
        return {};
    }
    return image;
}

THomeImage ReadHomePicture(const QString& path, const TPictureUse& use, const QSize& fit, qint64 mostBytes,
                           qint64 mostPixels)
{
    HomeFiles::TKind kind = HomeFiles::kPictureFile;
    if (mostBytes >= 0)
        kind.bound = std::min(kind.bound, mostBytes);
    const HomeFiles::TRead read = HomeFiles::ReadPlain(path, kind);
    THomeImage picture;
    picture.stamp = read.stamp;
    picture.bytes = read.bytes.size();
    if (!read.missing && read.failure.isEmpty())
        picture.image = DecodePicture(read.bytes, use, fit, nullptr, mostPixels, &picture.pixels);
    return picture;
}

QImage ReadHomeImage(const QString& path, const TPictureUse& use, const QSize& fit)
{
    return ReadHomePicture(path, use, fit).image;
}

QPixmap HomePictureInBox(const QString& path, const TPictureUse& use, const QSize& box)
{
    const QImage image = ReadHomeImage(path, use, box);
    return image.isNull() ? QPixmap()
                          : QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
