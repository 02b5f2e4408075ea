/*
 * Take opens the lock file, then tries flock on that descriptor, which stays open until
 * destruction.
 */
#include "HomeLock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

THomeLock::THomeLock(QString lockPath, HomeFiles::TOwner lockOwner) : path(std::move(lockPath)), owner(lockOwner) {}

THomeLock::~THomeLock()
{
    if (fd >= 0)
        ::close(fd); // drops the lock with the open file description
}

THomeLock::TState THomeLock::Take()
{
    if (held)
        return TState::Held;
    // After HeldByAnother the descriptor is kept, so a new Take only retries the flock; after
    // Refused it is still -1 and the open is tried again.
    if (fd < 0) {
        const HomeFiles::TOpened opened = HomeFiles::OpenForWriting(path, O_RDWR, owner);
        if (opened.fd < 0) {
            refusal = opened.refusal;
            notPlain = opened.notPlain;
            return TState::Refused;
        }
        fd = opened.fd;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return TState::HeldByAnother;
    held = true;
    return TState::Held;
}
