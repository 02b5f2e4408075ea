/*
 * Lets one program at a time edit a shared file by locking a neighbouring lock file, which also
 * carries the holder's name as UTF-8. Take checks the guarded file before touching the lock, and
 * writes the name only once the lock is held; Holder reads it back for those who were refused.
 */
#include "EditLock.h"
#include "datalayer/sql/HomeFiles.h"
#include <unistd.h>

TEditLock::TEditLock(const QString& guarded) : file(guarded), lock(guarded + QStringLiteral(".lock")) {}

TEditLock::TState TEditLock::Take(const QString& who)
{
    if (lock.Held())
        return TState::Held;
    refusal = HomeFiles::Refusal(file);
    if (!refusal.isEmpty())
        return TState::NotPlainFile;
    switch (lock.Take()) {
    case THomeLock::TState::HeldByAnother:
        return TState::HeldByAnother;
    case THomeLock::TState::Refused:
        refusal = lock.Refusal();
        return lock.NotPlain() ? TState::NotPlainFile : TState::Unopenable;
    case THomeLock::TState::Held:
        break;
    }
    // Truncating first keeps the tail of a longer earlier name from showing after a shorter one.
    const QByteArray name = who.toUtf8();
    const int fd = lock.Descriptor();
    // The name only tells the others who edits: one that could not be written leaves them unsure, no worse.
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, name.constData(), size_t(name.size()), 0) == name.size();
    return TState::Held;
}

QString TEditLock::Holder() const
{
    char text[512];
    const int fd = lock.Descriptor();
    const ssize_t got = fd < 0 ? -1 : ::pread(fd, text, sizeof text, 0);
    return got > 0 ? QString::fromUtf8(text, got).trimmed() : QString();
}
