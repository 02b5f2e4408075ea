#include "AppPaths.h"
#include "HomeFiles.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDevice>
#include <QFileInfo>
#include <QLatin1Char>
#include <QLatin1String>
#include <QStandardPaths>
#include <sys/stat.h>

namespace AppPaths {
namespace {
QString home;

QString WithSlash(const QString& dir)
{
    QString d = QDir::fromNativeSeparators(QDir(dir).absolutePath());
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

// A home its group may write is shared by the clerks of that group: what the
// program makes in it (the data folder, the sets and their logs, layouts) its
// group may write too, whoever of them made it first.
void ShareWithGroupWhenItCan(const QString& dir)
{
    const QFileInfo info(dir);
    if (info.isDir() && info.permission(QFileDevice::WriteGroup))
        ::umask(::umask(0) & ~mode_t(S_IRWXG));
}
} // namespace

void SetHome(const QString& dir)
{
    home = WithSlash(dir);
    QDir().mkpath(home);
    ShareWithGroupWhenItCan(home);
    HomeFiles::MakeFolder(home + QStringLiteral("data"));
}

QString Home()
{
    if (home.isEmpty()) {
        // Never the build folder: deleting a build must not delete a firm's books.
        const QString env = qEnvironmentVariable("JXC_HOME");
        SetHome(env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : env);
    }
    return home;
}

QString ChosenHome() { return home; }

QString File(const QString& relative) { return Home() + relative; }
QString DataFile(const QString& name) { return Home() + QStringLiteral("data/") + name; }

QString ShippedResources()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(JXC_SOURCE_RESOURCES);
}

void PopulateHome()
{
    const QString from = ShippedResources();
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString target = Home() + QDir(from).relativeFilePath(src);
        // A link there, to anything or nothing, is there too.
        if (const QFileInfo there(target); there.exists() || there.isSymLink())
            continue;
        HomeFiles::ReplaceWithCopyOf(target, src, false);
    }
    for (const char* dir : {"data", "tmp", "Layout", "picture", "report"})
        HomeFiles::MakeFolder(Home() + QLatin1String(dir));
}

QString AccountSetFileName(const QString& code) { return QStringLiteral("jxc_") + code + QStringLiteral(".db"); }

} // namespace AppPaths
