#pragma once
#include <QString>

// One editor at a time of a file the programs of several clerks share: an
// exclusive flock on a lock file beside it. A flock belongs to the open file
// description, so two editors in one process exclude each other as well, and
// the kernel drops it however the holder's process ends (a kill, a lost
// display). The holder writes who it is into the lock file, so that the
// others can say who edits.
class TEditLock {
public:
    enum class TState { Held, HeldByAnother, Unopenable };

    explicit TEditLock(const QString& lockFile);
    ~TEditLock(); // releases
    TEditLock(const TEditLock&) = delete;
    TEditLock& operator=(const TEditLock&) = delete;

    // Takes the lock without waiting; once taken, `who` is written into the
    // lock file. Unopenable when the lock file cannot be opened for writing.
    TState Take(const QString& who);
    // What the holder wrote into the lock file; empty when nothing can be read.
    QString Holder() const;

private:
    QString path;
    int fd = -1;
    bool held = false;
};
