#pragma once
#include "datalayer/sql/HomeLock.h"
#include <QString>

// The program's single-instance guard: a lock of this user's own in the home
// folder (THomeLock), held for the whole run and dropped by the system however
// the program ends. Nothing another user may write decides it: a file of
// another user's at its place is no lock of this user's, whatever it says.
class TSingleInstance {
public:
    explicit TSingleInstance(const QString& lockPath);
    // False when another running instance holds the lock, or it was refused.
    bool Acquire();
    // When the lock was refused (its folder cannot be made or written, or what
    // stands in its place is not a plain file of this user's own), what the
    // operator is told; empty when another running instance holds it.
    QString Refusal() const;

private:
    THomeLock lock;
    QString folder;
};

// The guard's lock for this session on the home folder: one program per
// session (a clerk's login on the machine, told by its session id, else its
// display), so that clerks in sessions of their own share one home's sets.
QString SessionLockPath();
