#include "SingleInstance.h"
#include "datalayer/sql/AppPaths.h"
#include <QDir>
#include <QRegularExpression>
#include <unistd.h>

// A stale time of 0 leaves only a lock whose owning process is gone to be taken over.
TSingleInstance::TSingleInstance(const QString& lockPath) : lock(lockPath) { lock.setStaleLockTime(0); }

bool TSingleInstance::Acquire() { return lock.tryLock(0); }

namespace {

QString SessionKey()
{
    QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (session.isEmpty())
        session = qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"));
    session.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString user = QString::number(::getuid());
    return session.isEmpty() ? user : user + QLatin1Char('-') + session;
}

} // namespace

QString SessionLockPath()
{
    const QString folder = AppPaths::File(QStringLiteral("sessions"));
    QDir().mkpath(folder);
    return folder + QStringLiteral("/jxc-") + SessionKey() + QStringLiteral(".lock");
}
