#include "Skins.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/HomeFiles.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QHash>
#include <QLatin1String>
#include <QRegularExpression>
#include <QStringView>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

namespace {

QString current;
// The pictures the skin applied names, copied where Qt reads them.
std::unique_ptr<QTemporaryDir> currentPictures;

// A picture a skin names, read as the home's files are read (within a
// picture's bound, never through a link nor waiting on a pipe) and copied
// into a folder of this program's own: the copy's path, or empty when it
// cannot be read. A name relative to nothing is taken in the skins' folder.
QString CopyOfPicture(const QString& named, int number, std::unique_ptr<QTemporaryDir>& pictures)
{
    if (named.isEmpty())
        return QString();
    const QString path = QDir(AppPaths::File(QStringLiteral("skinfiles"))).absoluteFilePath(named);
    const HomeFiles::TRead read = HomeFiles::ReadPlain(path, HomeFiles::kPictureFile);
    if (read.missing || !read.failure.isEmpty())
        return QString();
    if (!pictures)
        pictures = std::make_unique<QTemporaryDir>();
    QFile copy(pictures->filePath(QString::number(number)));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(read.bytes) != read.bytes.size())
        return QString();
    return copy.fileName();
}

// Pictures one skin may name: each is read whole, and thousands of names of
// large files would keep the program from coming up.
constexpr int kMostSkinPictures = 64;

// A skin is a file of the home, and so is what it names: Qt would open a
// picture a skin names itself, waiting on a pipe left there or reading a
// device. The sheet names copies of its pictures instead, each read once;
// one that cannot be read, or past the most a skin may name, is not shown, as
// a missing one. Qt's own resources (":/...") stand as they are.
QString WithPicturesCopied(const QString& sheet, std::unique_ptr<QTemporaryDir>& pictures)
{
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"));
    QHash<QString, QString> copies; // by the name the sheet gives
    QString out;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = url.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        const QString named = m.captured(2).trimmed();
        if (named.startsWith(QLatin1Char(':'))) {
            out += m.captured();
            continue;
        }
        if (!copies.contains(named))
            copies.insert(named, copies.size() < kMostSkinPictures ? CopyOfPicture(named, int(copies.size()), pictures)
                                                                   : QString());
        const QString copy = copies.value(named);
        out += copy.isEmpty() ? QStringLiteral("url()") : QStringLiteral("url(\"") + copy + QStringLiteral("\")");
    }
    return out + QStringView(sheet).mid(done);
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
    const HomeFiles::TRead file = HomeFiles::ReadPlain(SkinFile(name), HomeFiles::kSkinFile);
    if (name.isEmpty() || file.missing || !file.failure.isEmpty())
        return false;
    std::unique_ptr<QTemporaryDir> pictures;
    const QString sheet = WithPicturesCopied(QString::fromUtf8(file.bytes), pictures);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(sheet);
    currentPictures = std::move(pictures); // the sheet applied no longer names the former skin's
    current = name;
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
