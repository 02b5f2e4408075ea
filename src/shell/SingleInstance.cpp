#include "SingleInstance.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/HomeFiles.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

// A stale time of 0 leaves only a lock whose owning process is gone to be taken over.
TSingleInstance::TSingleInstance(const QString& lockPath) : lock(lockPath), folder(QFileInfo(lockPath).absolutePath())
{
    lock.setStaleLockTime(0);
}

bool TSingleInstance::Acquire() { return lock.tryLock(0); }

// Only a lock another process holds is another program's: a lock file that
// cannot be made (its folder read-only, missing or not a folder) is the home's
// fault, and so is a link another user left in its place (never taken).
QString TSingleInstance::FolderRefusal() const
{
    if (lock.error() == QLockFile::NoError)
        return QString();
    // A link in the lock's place looks held to QLockFile, which never takes it.
    if (lock.error() == QLockFile::LockFailedError)
        return NotPlainFileText(NotPlainFileRefusal(lock.fileName()), true);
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
