#include "Skins.h"
#include "datalayer/sql/AppPaths.h"
#include "HomePictures.h"
#include "SkinSheet.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Prompt.h"
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLatin1String>
#include <QMap>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

namespace {

QString current;
// The copies of the pictures the skin applied names, which Qt reads; they go
// with the next skin applied, and at the program's end.
std::unique_ptr<QTemporaryDir> currentPictures;

// What one skin may show in all: a few whole screens' photos, far above the
// little pictures of buttons and frames a skin draws. Qt keeps one whole for
// every widget that draws it unless its cache holds them all.
constexpr THomePictures::TBounds kSkinPictures{"一个皮肤", 64, 16'000'000, 64 << 20, 64 << 20};
constexpr int kPictureCacheKb = 64 << 10;

// The pictures a skin names, each read and decoded by the program (within a
// skin picture's bounds, never through a link nor waiting on a pipe) and
// written anew into a folder of this program's own: Qt reads only what the
// program decoded. A name relative to nothing is taken in the skins' folder.
// The pictures not shown are said once a run, naming each and why; the rest
// of the skin is used.
class TSkinPictures {
public:
    explicit TSkinPictures(const QString& skin) : skin(skin) {}

    QString Copy(const QString& named)
    {
        const QString path = QDir(AppPaths::File(QStringLiteral("skinfiles"))).absoluteFilePath(named);
        QString why;
        const QImage image = pictures.Picture(path, {}, &why);
        const QString copy = image.isNull() ? QString() : CopyOf(image);
        if (copy.isEmpty() && !unshown.contains(path))
            unshown.insert(path, !image.isNull() ? QStringLiteral("无法写出它的副本")
                                 : why.isEmpty() ? QStringLiteral("文件不存在")
                                                 : why);
        return copy;
    }
    void SayUnshown() const
    {
        if (unshown.isEmpty())
            return;
        const QStringList paths = unshown.keys();
        QString text = QStringLiteral("皮肤文件 ") + QDir::toNativeSeparators(skin);
        if (paths.size() == 1) {
            text += QStringLiteral(" 中的图片 ") + QDir::toNativeSeparators(paths.first()) + QStringLiteral(" 无法显示：")
                  + unshown.first();
        } else {
            text += QStringLiteral(" 中有 %1 个图片无法显示：").arg(paths.size());
            QStringList named;
            for (const QString& path : paths.mid(0, kMostNamed))
                named << QDir::toNativeSeparators(path) + QStringLiteral("：") + unshown.value(path);
            text += named.join(QStringLiteral("；")) + (paths.size() > kMostNamed ? QStringLiteral("……") : QString());
        }
        // Once a run for the same pictures: the skin is applied again at each login.
        ShowMsgOncePerFile(skin + QLatin1Char('\n') + paths.join(QLatin1Char('\n')),
                           text + QStringLiteral("。皮肤的其余部分照常使用。"));
    }
    std::unique_ptr<QTemporaryDir> Folder() { return std::move(folder); }

private:
    QString CopyOf(const QImage& image)
    {
        if (const auto it = copies.constFind(image.cacheKey()); it != copies.constEnd())
            return *it;
        if (!folder)
            folder = std::make_unique<QTemporaryDir>();
        const QString copy = folder->filePath(QString::number(copies.size()) + QStringLiteral(".png"));
        if (!folder->isValid() || !image.save(copy, "PNG", kFastPng))
            return QString();
        copies.insert(image.cacheKey(), copy);
        return copy;
    }

    static constexpr int kFastPng = 90; // little compression: written at once, read back at once
    static constexpr int kMostNamed = 5; // in one message
    const QString skin;
    QMap<QString, QString> unshown; // why, by the picture's path
    THomePictures pictures{kSkinPicture, kSkinPictures};
    std::unique_ptr<QTemporaryDir> folder;
    QHash<qint64, QString> copies; // by the picture decoded
};

bool ShowDefaultLook(const QString& path, const QString& why)
{
    qApp->setStyleSheet(QString());
    currentPictures.reset();
    current.clear();
    // Said once a run, by name: the program shows its default look meanwhile.
    ShowMsgOncePerFile(path, QStringLiteral("皮肤文件 ") + QDir::toNativeSeparators(path) + QStringLiteral(" 无法使用：") + why
                                 + QStringLiteral("。界面按默认外观显示。"));
    return false;
}

} // namespace

QString SkinFile(const QString& name) { return AppPaths::File(QStringLiteral("skinfiles/") + name + QStringLiteral(".qss")); }

QStringList InstalledSkins()
{
    QStringList names;
    for (const QString& f : QDir(AppPaths::File(QStringLiteral("skinfiles"))).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name))
        names << f.chopped(4);
    return names;
}

bool ChangeSkin(const QString& name)
{
    const QString path = SkinFile(name);
    const HomeFiles::TRead file = HomeFiles::ReadPlain(path, HomeFiles::kSkinFile);
    if (name.isEmpty() || file.missing)
        return false;
    if (!file.failure.isEmpty())
        return ShowDefaultLook(path, file.failure);
    TSkinPictures pictures(path);
    const TSkinSheet sheet = RewriteSkinSheet(QString::fromUtf8(file.bytes),
                                              [&pictures](const QString& named) { return pictures.Copy(named); });
    if (!sheet.refusal.isEmpty())
        return ShowDefaultLook(path, sheet.refusal);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), kPictureCacheKb));
    qApp->setStyleSheet(sheet.sheet);
    currentPictures = pictures.Folder(); // the sheet applied no longer names the former skin's
    current = name;
    pictures.SayUnshown();
    return true;
}

QString CurrentSkin() { return current; }

void MarkAsWarning(QWidget& text, bool warning)
{
    text.setProperty("tone", warning ? QStringLiteral("warning") : QString());
    // A style sheet reads a widget's properties when it polishes the widget.
    text.style()->unpolish(&text);
    text.style()->polish(&text);
}
