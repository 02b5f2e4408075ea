#pragma once
#include <QString>

// Whose is the write-ahead log beside a set? The log belongs to a path, not to
// a file: a file put in place of the set while a program ran finds that
// program's log beside it, and SQLite would replay it into the new file. The
// log's own copies of page 1 carry the set identity and the write counter of
// the file it was written for; a file of another set, out of write-ahead-log
// mode, older than the start of the log or newer than its end, is not that file.

// The sets this program has open, as its connections note them: their logs are
// known to be theirs, and no descriptor of ours may touch their files (closing
// one would drop the locks SQLite holds on them in this process).
// Each connection notes its own: a set stays open here until the last closes.
void NoteSetOpened(const QString& setPath);
void NoteSetClosed(const QString& setPath);
bool SetOpenInThisProgram(const QString& setPath);

enum class TLogClaim {
    Ours,      // no log, or the log was written for the file at the path
    KeptAside, // the log was another file's and no program held it: it was moved aside
    Foreign,   // another file's log that a running program still holds: the set cannot be opened
};
// Looks at the log beside a set before it is opened (again for a while when
// it does not match: another program may be in the middle of a checkpoint).
// Writes nothing into the file or the log. A log that matches no file and no
// running program holds (the program that wrote it was killed) is kept aside
// as KeptLogPath names it. A program that holds the set's shared memory for a
// log no longer beside the set (moved aside when its file was replaced) makes
// the set Foreign too: every read would fail. While no program holds the set,
// a shared memory and a log holding no committed transaction that this user
// may not write (left by a read-only read) are removed first.
TLogClaim ClaimSetLog(const QString& setPath);

// Whether the set's file alone may lack committed writes: its log holds a
// committed transaction, or a program (this one too) has the set open and
// may commit one at any moment.
bool FileMayLackWrites(const QString& setPath);

// Moves the set's log aside under a free KeptLogPath name; false when it could not.
bool MoveLogAside(const QString& setPath);

// The engine's message of a set refused for another file's log beside it.
QString ForeignLogRefusal(const QString& setPath);
// What the operator is told for it: at the start (starting) the program then
// ends; later the operation just failed. Empty for any other message.
QString ForeignLogText(const QString& engineMessage, bool starting);
// The same for a file by name.
QString ForeignLogTextFor(const QString& fileName, bool starting);
