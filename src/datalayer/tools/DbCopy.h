#pragma once
#include <QString>
#include <functional>

// Copies and restores of account-set files. A copy is made with SQLite's
// VACUUM INTO, so a file another connection is writing copies as one
// consistent snapshot, its write-ahead log included; a set is read as a
// program reads it, so one nobody had open keeps nothing beside it, and a log
// beside it that is another file's refuses the copy. A set this user may not
// write is read as it lies on disk, and refused when its log holds writes
// the file lacks.
// In a folder its group may write, a copy is the group's to write too.

// Writes a consistent copy of the database file source (SQLite's name of it: a
// path, or a "file:" URI that says how to read it) to target; throws on failure.
using TDbCopier = std::function<void(const QString& source, const QString& target)>;
// Replaces the copy (tests inject a full disk, or wrap the copy); an empty
// function restores the real one. Answers the copy it replaced.
TDbCopier SetDatabaseCopier(TDbCopier copier);

// Called between the file steps of every replacement (tests look at the
// folder there, as a program killed at that moment would leave it).
void SetReplaceStepHook(std::function<void()> hook);

// Where a copy stands: at the target, or at the first free name numbered
// beside it ("总部(2).DAT"), or an equal copy found at one of those.
struct TCopyPlace {
    QString path;
    bool equalFound = false; // the copy made meanwhile at path, equal but for its identity, stands for this one
};

// Copies source into a file of this program's own beside target, and puts
// the copy at target only once it proved sound (PRAGMA quick_check), never
// over a file there: programs copying into one folder at once (two clerks'
// backups in one second) never remove or replace each other's copies. A
// target another program took meanwhile with an equal copy of the same
// books (alike page for page but for the identity each copy draws) is that
// copy's; any other file there sends the copy to the first free numbered
// name. Answers what went wrong, or empty when a copy stands; place
// receives where.
QString CopyDatabaseVerified(const QString& source, const QString& target, TCopyPlace* place = nullptr);

// Whether a file may replace an account set: a whole database, with no log
// beside it (a file copied while a program had it open), whose integrity check
// passes and that holds the account-set tables. Read as it lies on disk,
// without writing anything beside it; answers the reason for the operator, or
// empty when it may.
QString CheckRestoreCandidate(const QString& path);

// Replaces the account set's file data/<dbName> with a sound copy of candidate:
// the candidate is checked and copied first, then the connection to the set
// is closed, the file (with its -wal and -shm) replaced and the connection
// reopened when it was open on that set. A set this user may not write, or
// in a folder this user may not write, is refused as read-only (by name, with
// what to do), one another program has open as in use. On any failure the set
// stays as it was. Answers the reason, or empty when restored.
QString RestoreDatabaseFile(const QString& candidate, const QString& dbName);
