#include "HomeImage.h"
#include "PictureStructure.h"
#include "datalayer/sql/HomeFiles.h"
#include <QBuffer>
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

// Why the picture the reader reads may not be decoded for the use, from its
// structure and its header alone; empty when it may. size receives its own size.
QString HeaderFault(const TPictureBytes& picture, QImageReader& reader, const TPictureUse& use,
                    const TPixelsAllowed& allowed, QSize& size)
{
    if (!picture.fault.isEmpty())
        return picture.fault;
    size = reader.size().expandedTo(picture.canvas); // from the header, nothing decoded yet
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    const QString sizeText = L("为 %1×%2 像素，").arg(size.width()).arg(size.height());
    if (pixels <= 0)
        return L("的大小无法读出");
    if (pixels > use.mostPixels)
        return sizeText + L("超过了%1的上限 %2").arg(L(use.name), PixelsText(use.mostPixels));
    if (allowed)
        if (const QString fault = allowed(pixels); !fault.isEmpty())
            return sizeText + fault;
    return QString();
}

// A reader of what the decoder may be handed of the bytes, by the decoder of
// their format alone: decoders of rarer formats are no part of what a
// clerk's file may reach.
struct TBytesReader {
    TBytesReader(const QByteArray& bytes, const TPictureUse& use)
        : picture(PictureForDecoder(bytes, use.mostPixels)), buffer(&picture.bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(picture.format);
        reader.setAutoDetectImageFormat(false);
    }
    TPictureBytes picture;
    QBuffer buffer;
    QImageReader reader;
};

} // namespace

QString PixelsText(qint64 pixels)
{
    return pixels % 10000 == 0 ? QString::number(pixels / 10000) + L(" 万像素") : QString::number(pixels) + L(" 像素");
}

QString PictureFault(const QByteArray& bytes, const TPictureUse& use)
{
    TBytesReader read(bytes, use);
    QSize size;
    return HeaderFault(read.picture, read.reader, use, {}, size);
}

QImage DecodePicture(const QByteArray& bytes, const TPictureUse& use, const QSize& fit, QString* why,
                     const TPixelsAllowed& allowed)
{
    TBytesReader read(bytes, use);
    QSize size;
    const QString fault = HeaderFault(read.picture, read.reader, use, allowed, size);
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

QImage ReadHomeImage(const QString& path, const TPictureUse& use, const QSize& fit)
{
    const HomeFiles::TRead read = HomeFiles::ReadPlain(path, HomeFiles::kPictureFile);
    return read.missing || !read.failure.isEmpty() ? QImage() : DecodePicture(read.bytes, use, fit);
}

QPixmap HomePictureInBox(const QString& path, const TPictureUse& use, const QSize& box)
{
    const QImage image = ReadHomeImage(path, use, box);
    return image.isNull() ? QPixmap()
                          : QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
