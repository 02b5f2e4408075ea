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
    // NotPlainFile: the file or its lock is not a plain file (a link another
    // user left in the home): nobody edits through it, and nothing is written.
    enum class TState { Held, HeldByAnother, Unopenable, NotPlainFile };

    // Guards file, through the lock file file + ".lock".
    explicit TEditLock(const QString& file);
    ~TEditLock(); // releases
    TEditLock(const TEditLock&) = delete;
    TEditLock& operator=(const TEditLock&) = delete;

    // Takes the lock without waiting; once taken, `who` is written into the
    // lock file. Unopenable when the lock file cannot be opened for writing.
    TState Take(const QString& who);
    // What the holder wrote into the lock file; empty when nothing can be read.
    QString Holder() const;
    // Why the file or its lock is NotPlainFile, naming it.
    const QString& Refusal() const { return refusal; }

private:
    QString file;
    QString path;
    QString refusal;
    int fd = -1;
    bool held = false;
};
