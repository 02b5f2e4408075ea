#include "AppPaths.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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
    ShareWithGroupWhenItCan(home);
    QDir().mkpath(home + QStringLiteral("data"));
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
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(src, target);
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        LetTheFoldersGroupWrite(target); // a copy keeps the shipped file's mode
    }
    for (const char* dir : {"data", "tmp", "Layout", "picture", "report"})
        QDir().mkpath(Home() + QLatin1String(dir));
}

void LetTheFoldersGroupWrite(const QString& file)
{
    QFile f(file);
    const QFileInfo folder(QFileInfo(file).absolutePath());
    const QFileDevice::Permissions group = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (folder.permission(QFileDevice::WriteGroup) && f.exists() && (f.permissions() & group) != group)
        f.setPermissions(f.permissions() | group);
}

QString AccountSetFileName(const QString& code) { return QStringLiteral("jxc_") + code + QStringLiteral(".db"); }

} // namespace AppPaths
