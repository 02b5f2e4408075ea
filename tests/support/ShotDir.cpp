/*
 * Builds and creates the folder; cleanPath drops a trailing slash, so '/' is added after it, also
 * for an empty subfolder.
 */
#include "ShotDir.h"
#include <QCoreApplication>
#include <QDir>
#include <QLatin1Char>

QString ShotDir(const QString& subfolder)
{
    QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    dir = QDir::cleanPath(dir + QLatin1Char('/') + subfolder) + QLatin1Char('/');
    QDir().mkpath(dir);
    return dir;
}
