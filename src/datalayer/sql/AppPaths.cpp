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

namespace AppPaths {
namespace {
QString home;

QString WithSlash(const QString& dir)
{
    QString d = QDir::fromNativeSeparators(QDir(dir).absolutePath());
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}
} // namespace

void SetHome(const QString& dir)
{
    home = WithSlash(dir);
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
    }
    for (const char* dir : {"data", "tmp", "Layout", "picture", "report"})
        QDir().mkpath(Home() + QLatin1String(dir));
}

QString AccountSetFileName(const QString& code) { return QStringLiteral("jxc_") + code + QStringLiteral(".db"); }

} // namespace AppPaths
