#include "SingleInstance.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbFileCheck.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

TSingleInstance::TSingleInstance(const QString& lockPath)
    : lock(lockPath, HomeFiles::TOwner::ThisUser), folder(QFileInfo(lockPath).absolutePath())
{
}

bool TSingleInstance::Acquire() { return lock.Take() == THomeLock::TState::Held; }

// Only a lock another process holds is another program's: a lock file that
// cannot be made (its folder read-only, missing or not a folder) is the home's
// fault, and so is what another user left in its place (never taken).
QString TSingleInstance::Refusal() const
{
    if (lock.Refusal().isEmpty())
        return QString();
    if (lock.NotPlain())
        return NotPlainReasonText(lock.Refusal(), true);
    return UnwritableAtStartText(QStringLiteral("文件夹 ") + QDir::toNativeSeparators(folder));
}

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
    HomeFiles::MakeFolder(folder);
    return folder + QStringLiteral("/jxc-") + SessionKey() + QStringLiteral(".lock");
}
