#include "GoodsPictures.h"
#include "datalayer/AppPaths.h"
#include "datalayer/GoodsCodeChange.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLatin1String>
#include <QPainter>

QString PictureFolder()
{
    const QString folder = AppPaths::File(QStringLiteral("picture/"));
    QDir().mkpath(folder);
    return folder;
}

bool SaveGoodsPicture(const QString& sourcePath, const QString& destName)
{
    const QString suffix = QFileInfo(sourcePath).suffix().toLower();
    const QString dest = PictureFolder() + destName;
    if (suffix == QLatin1String("jpg")) {
        if (QFileInfo(sourcePath).absoluteFilePath() == QFileInfo(dest).absoluteFilePath())
            return true;
        QFile::remove(dest);
        return QFile::copy(sourcePath, dest);
    }
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("gif") && suffix != QLatin1String("png"))
        return false;
    QImage image(sourcePath);
    if (image.isNull())
        return false;
    // JPEG has no transparency: transparent parts show white, as on the bitmap route.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque.save(dest, "JPG");
}

bool SaveGoodsImage(const QImage& image, const QString& goodsSn)
{
    PictureFolder();
    return !image.isNull() && image.convertToFormat(QImage::Format_RGB32).save(GoodsPicturePath(goodsSn), "JPG");
}
