#pragma once
#include <QByteArray>
#include <QString>

// A set's files as a clerk may find them: copied from a CD, the clerk may
// not write them (for the start children that give up root, StartChild.h and
// JXC_RACE_AS_NOBODY, and for this program itself), and beside them lies what
// a read-only read or a killed program left.

// Gives a file or a folder with all it holds to the user and group a child
// gives root up for, as the clerk's own; nothing to do unless root.
void GiveToTheClerk(const QString& path);

// What a read-only read of a set in write-ahead-log mode left beside it in an
// earlier release: SQLite made the log (empty, unless one lay there) and the
// shared memory with the set's own mode, read-only, and removed neither. The
// clerk's files, made read-only; the set's own mode is kept.
void LeaveWhatAReadOnlyReadLeft(const QString& set);

// What a program killed on the set leaves: a row of jxc_log (log_note "in the
// log") committed in the log beside the set alone. The set's books with it.
QByteArray LeaveARowInItsLogAlone(const QString& set);

// The books of a set's file as a program reads them (DatabaseChecksum).
QByteArray BooksOf(const QString& set);

// A file or a folder this user may not write while it stands: for root, whom
// no permission stops, a read-only mount of it (as a CD); for anyone else,
// its write permissions taken away.
class TReadOnlyPath {
public:
    explicit TReadOnlyPath(const QString& path);
    ~TReadOnlyPath();
    TReadOnlyPath(const TReadOnlyPath&) = delete;
    TReadOnlyPath& operator=(const TReadOnlyPath&) = delete;

    bool Made() const { return made; }

private:
    QByteArray path;
    unsigned mode = 0;
    bool mounted = false;
    bool made = false;
};
