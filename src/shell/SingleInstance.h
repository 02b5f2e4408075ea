#pragma once
#include <QLockFile>
#include <QString>

// The program's single-instance guard: a lock file in the home folder, held for
// the whole run. It is never taken over as stale while its owner runs, however
// long the run.
class TSingleInstance {
public:
    explicit TSingleInstance(const QString& lockPath);
    // False when another running instance holds the lock.
    bool Acquire();

private:
    QLockFile lock;
};

// The guard's lock for this session on the home folder: one program per
// session (a clerk's login on the machine, told by its session id, else its
// display), so that clerks in sessions of their own share one home's sets.
QString SessionLockPath();
