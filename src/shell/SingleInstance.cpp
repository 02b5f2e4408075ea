#include "SingleInstance.h"

// A stale time of 0 leaves only a lock whose owning process is gone to be taken over.
TSingleInstance::TSingleInstance(const QString& lockPath) : lock(lockPath) { lock.setStaleLockTime(0); }

bool TSingleInstance::Acquire() { return lock.tryLock(0); }
