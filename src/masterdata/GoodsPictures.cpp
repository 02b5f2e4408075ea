#include "GoodsPictures.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/HomeFiles.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QIODevice>
#include <QImageWriter>
#include <QLatin1String>
#include <QPainter>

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
    if (suffix == QLatin1String("jpg")) {
        if (QFileInfo(sourcePath).absoluteFilePath() == QFileInfo(dest).absoluteFilePath())
            return true;
        if (const QString over = HomeFiles::OverBoundText(QFileInfo(sourcePath).size(), HomeFiles::kPictureFile);
            !over.isEmpty())
            return CannotWrite(dest, over, why);
        QFile source(sourcePath);
        if (source.open(QIODevice::ReadOnly)) // one byte past the bound refuses one that grew meanwhile
            return Store(source.read(HomeFiles::kPictureFile.bound + 1), dest, why);
        return Fail(why, QStringLiteral("图片无法保存到") + QDir::toNativeSeparators(dest) + QStringLiteral("（") +
                             source.errorString() + QStringLiteral("）"));
    }
    QImage image(sourcePath);
    if (image.isNull())
        return Fail(why, QStringLiteral("图片文件无法读取：") + QDir::toNativeSeparators(sourcePath));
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
    return WriteJpeg(image.convertToFormat(QImage::Format_RGB32), dest, why);
}
