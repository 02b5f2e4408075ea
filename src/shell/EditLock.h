#pragma once
#include "datalayer/sql/HomeLock.h"
#include <QString>

// One editor at a time of a file the programs of several clerks share: an
// exclusive lock on a lock file beside it (THomeLock), the group's to take in
// a shared home. The holder writes who it is into the lock file, so that the
// others can say who edits.
class TEditLock {
public:
    // Unopenable: the lock file cannot be opened for writing (Refusal says
    // why). NotPlainFile: the file or its lock is not a plain file (a link
    // another user left in the home): nobody edits through it, and nothing
    // is written.
    enum class TState { Held, HeldByAnother, Unopenable, NotPlainFile };

    // Guards file, through the lock file file + ".lock".
    explicit TEditLock(const QString& file);

    // Takes the lock without waiting; once taken, `who` is written into the lock file.
    TState Take(const QString& who);
    // What the holder wrote into the lock file; empty when nothing can be read.
    QString Holder() const;
    // Why the lock is Unopenable or NotPlainFile, naming the file.
    const QString& Refusal() const { return refusal; }

private:
    QString file;
    THomeLock lock;
    QString refusal;
};
