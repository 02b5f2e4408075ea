#include "EditLock.h"
#include "datalayer/sql/HomeFiles.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TEditLock::TEditLock(const QString& guarded) : file(guarded), path(guarded + QStringLiteral(".lock")) {}

TEditLock::~TEditLock()
{
    if (fd >= 0)
        ::close(fd); // drops the lock with the open file description
}

TEditLock::TState TEditLock::Take(const QString& who)
{
    if (held)
        return TState::Held;
    refusal = HomeFiles::Refusal(file);
    if (refusal.isEmpty() && fd < 0) {
        // In a home its group may write, the group's: whichever clerk made it, the others take it too.
        const HomeFiles::TOpened lock = HomeFiles::OpenForWriting(path, O_RDWR);
        if (lock.fd < 0 && !lock.notPlain)
            return TState::Unopenable;
        fd = lock.fd;
        refusal = lock.refusal;
    }
    if (!refusal.isEmpty())
        return TState::NotPlainFile;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return TState::HeldByAnother;
    held = true;
    const QByteArray name = who.toUtf8();
    // The name only tells the others who edits: one that could not be written leaves them unsure, no worse.
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, name.constData(), size_t(name.size()), 0) == name.size();
    return TState::Held;
}

QString TEditLock::Holder() const
{
    char text[512];
    const ssize_t got = fd < 0 ? -1 : ::pread(fd, text, sizeof text, 0);
    return got > 0 ? QString::fromUtf8(text, got).trimmed() : QString();
}
