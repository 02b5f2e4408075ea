#pragma once
#include "HomeFiles.h"
#include <QString>

// An exclusive lock on a plain file of the home, held while the object stands:
// a flock on the file's open file description, which the kernel drops however
// the holder's process ends (a kill, a lost display), so no lock is ever
// judged stale by what a file says, and nothing in the file is read to take
// it. The file is opened as the home's files are (HomeFiles): never through a
// link, never waiting on a pipe; what stands there otherwise is refused by its
// name. A lock of this user's own (TOwner::ThisUser) is a file this user owns,
// which no other user may open: one another user owns is no lock of this
// user's, and is refused by name too.
class THomeLock {
public:
    enum class TState { Held, HeldByAnother, Refused };

    explicit THomeLock(QString path, HomeFiles::TOwner owner = HomeFiles::TOwner::Group);
    ~THomeLock(); // releases
    THomeLock(const THomeLock&) = delete;
    THomeLock& operator=(const THomeLock&) = delete;

    // Takes the lock without waiting.
    TState Take();
    bool Held() const { return held; }
    const QString& Path() const { return path; }
    // Why the lock was Refused, naming the file.
    const QString& Refusal() const { return refusal; }
    // Refused for what stands at the path (not a plain file, or another user's), not by the system.
    bool NotPlain() const { return notPlain; }
    // The lock file, open while the lock was taken or tried; -1 otherwise.
    int Descriptor() const { return fd; }

private:
    QString path;
    HomeFiles::TOwner owner;
    QString refusal;
    bool notPlain = false;
    int fd = -1;
    bool held = false;
};
