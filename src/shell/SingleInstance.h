#pragma once
#include <QLockFile>
#include <QString>

// The program's single-instance guard: a lock file in the home folder, held for
// the whole run. It is never taken over as stale while its owner runs, however
// long the run.
class TSingleInstance {
public:
    explicit TSingleInstance(const QString& lockPath);
    // False when another running instance holds the lock, or its folder refused it.
    bool Acquire();
    // When the lock's folder refused it (it cannot be made or written, or a
    // link stands in its place), what the operator is told; empty when
    // another running instance holds it.
    QString FolderRefusal() const;

private:
    QLockFile lock;
    QString folder;
};

// The guard's lock for this session on the home folder: one program per
// session (a clerk's login on the machine, told by its session id, else its
// display), so that clerks in sessions of their own share one home's sets.
QString SessionLockPath();
