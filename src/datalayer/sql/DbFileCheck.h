#pragma once
#include <QString>
#include <QStringList>

// What stands in the way of opening a database file, found without writing to it.
enum class TDbFileState { Sound, Missing, NotADatabase, Locked, ReadOnly };

// Looks at a file's header, the write permission of the file and its folder
// (a missing file in a read-only folder can never be made: ReadOnly),
// and opens it read-only: SQLite replays its log, a lock of another program
// shows, and a file shorter than its header says must pass quick_check.
TDbFileState ProbeDatabaseFile(const QString& path);

// What the operator is told when the program cannot open a file in that state
// and ends: a set in use by another program and a read-only file or folder
// are named as such, and so is a damaged catalogue (the list of account sets);
// anything else gets "数据库格式不可识别！".
// A missing set is named, with the copies a cut replacement left beside it
// (leftovers), which may hold its books.
QString StartFailureText(TDbFileState state, const QString& fileName, bool catalogue,
                         const QStringList& leftovers = {});

// The program's own words, in place of the engine's text, for a failure the
// data folder causes. At the start (starting) the program then ends; later
// the operation just failed. Empty for any other failure.
// Its disk full: the engine says so, or at the start the disk has no room left.
QString DiskFullText(const QString& engineMessage, const QString& dataFolder, bool starting);
// The folder read-only: at the start, or when the engine was refused a write.
QString ReadOnlyFolderText(const QString& engineMessage, const QString& dataFolder, bool starting);

// The names of the copies a replacement of path cut short may have left beside
// it ("jxc.db.old", "jxc.db.new", "jxc.db.restore", "jxc.db.part"), those that exist.
QStringList LeftoverCopies(const QString& path);

// Whether a copy opens as a sound database (PRAGMA quick_check), read-only;
// empty when it does, else what is wrong with it.
QString CheckDatabaseCopy(const QString& path);
