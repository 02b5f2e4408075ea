#include "GoodsPictures.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/HomeFiles.h"
#include "kit/HomeImage.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QIODevice>
#include <QImageWriter>
#include <QLatin1String>
#include <QPainter>
#include <cmath>

namespace {

bool Fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// The file the picture of `stem` goes to, the folder made; empty, with the
// reason, when there is none.
QString Destination(const QString& stem, QString* why)
{
    const QString dest = GoodsPicturePath(stem);
    if (dest.isEmpty()) {
        Fail(why, QStringLiteral("商品编号“") + stem + QStringLiteral("”不能用作图片文件名：") + kPictureNameRefusal);
        return QString();
    }
    if (!QFileInfo(PictureFolder()).isDir()) {
        Fail(why, QStringLiteral("图片文件夹无法建立：") + QDir::toNativeSeparators(AppPaths::File(QStringLiteral("picture"))));
        return QString();
    }
    return dest;
}

bool CannotWrite(const QString& dest, const QString& reason, QString* why)
{
    return Fail(why, QStringLiteral("图片无法写入") + QDir::toNativeSeparators(dest) + QStringLiteral("（") + reason
                         + QStringLiteral("）"));
}

// The picture takes the file's place whole, through no link (HomeFiles.h),
// and never one the program would refuse to read back.
bool Store(const QByteArray& bytes, const QString& dest, QString* why)
{
    QString failure = HomeFiles::OverBoundText(bytes.size(), HomeFiles::kPictureFile);
    if (failure.isEmpty())
        failure = HomeFiles::Replace(dest, bytes);
    return failure.isEmpty() || CannotWrite(dest, failure, why);
}

// A camera's frame as large as a goods picture may be: one of a larger
// camera is stored smaller, never as a picture no window would show.
QImage WithinBound(const QImage& frame)
{
    const double pixels = double(frame.width()) * frame.height();
    if (pixels <= double(kGoodsPicture.mostPixels))
        return frame;
    const double scale = std::sqrt(double(kGoodsPicture.mostPixels) / pixels);
    return frame.scaled(int(frame.width() * scale), int(frame.height() * scale), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool Unreadable(const QString& source, const QString& reason, QString* why)
{
    return Fail(why, QStringLiteral("图片文件无法读取：") + QDir::toNativeSeparators(source) + QStringLiteral("（") + reason
                         + QStringLiteral("）"));
}

bool WriteJpeg(const QImage& image, const QString& dest, QString* why)
{
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "JPG");
    return writer.write(image) ? Store(jpeg.buffer(), dest, why) : CannotWrite(dest, writer.errorString(), why);
}

} // namespace

QString PictureFolder()
{
    const QString folder = AppPaths::File(QStringLiteral("picture/"));
    HomeFiles::MakeFolder(folder);
    return folder;
}

bool SaveGoodsPicture(const QString& sourcePath, const QString& destName, QString* why)
{
    const QString suffix = QFileInfo(sourcePath).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("bmp") && suffix != QLatin1String("gif") &&
        suffix != QLatin1String("png"))
        return Fail(why, QStringLiteral("不支持的图片格式：") + QDir::toNativeSeparators(sourcePath) +
                             QStringLiteral("（可用 jpg、bmp、gif、png）"));
    const QString dest = Destination(destName.chopped(destName.endsWith(QLatin1String(".jpg")) ? 4 : 0), why);
    if (dest.isEmpty())
        return false;
    if (suffix == QLatin1String("jpg") && QFileInfo(sourcePath).absoluteFilePath() == QFileInfo(dest).absoluteFilePath())
        return true;
    // Read as the home's files are: the chosen file may be another clerk's, in the home.
    const HomeFiles::TRead source = HomeFiles::ReadPlain(sourcePath, HomeFiles::kPictureFile);
    if (source.missing || !source.failure.isEmpty())
        return Unreadable(sourcePath, source.missing ? QStringLiteral("文件不存在") : source.failure, why);
    // Never stored unless the goods windows would show it.
    if (suffix == QLatin1String("jpg")) {
        const QString fault = PictureFault(source.bytes, kGoodsPicture);
        return fault.isEmpty() ? Store(source.bytes, dest, why) : Unreadable(sourcePath, fault, why);
    }
    QString fault;
    const QImage image = DecodePicture(source.bytes, kGoodsPicture, {}, &fault);
    if (image.isNull())
        return Unreadable(sourcePath, fault, why);
    // JPEG has no transparency: transparent parts show white, as on the bitmap route.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return WriteJpeg(opaque, dest, why);
}

bool SaveGoodsImage(const QImage& image, const QString& goodsSn, QString* why)
{
    const QString dest = Destination(goodsSn, why);
    if (dest.isEmpty())
        return false;
    if (image.isNull())
        return Fail(why, QStringLiteral("没有可保存的照片"));
    return WriteJpeg(WithinBound(image).convertToFormat(QImage::Format_RGB32), dest, why);
}
