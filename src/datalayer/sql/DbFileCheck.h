#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

// How long a connection to a set waits for another program's lock on it
// (several clerks share one file) before it says the set is in use.
inline constexpr int kSetBusyMs = 5000;

// The first bytes of a database file as they are on disk, and the file's
// length, read through SQLite's own handle of the file: closing a descriptor
// of our own would drop every lock SQLite holds on it in this process.
struct TDatabaseHeader {
    QByteArray bytes; // the 100 header bytes; fewer when the file is shorter
    qint64 fileSize = 0;

    bool IsDatabase() const;          // whole, with SQLite's mark
    quint32 SetIdentity() const;      // the set identity (SQLite's application_id); 0 for none
    quint32 WriteCounter() const;     // raised by every write transaction (SQLite's user_version)
    bool WalMode() const;             // the file is in write-ahead-log mode
    // The file holds fewer pages than its header counts: cut short, or a
    // checkpoint is still writing the pages behind page 1.
    bool ShorterThanItsPages() const;
};

// Reads the header of the main database of an open connection; false when it has no file.
bool ReadDatabaseHeader(sqlite3* db, TDatabaseHeader& header);

// What stands in the way of opening a database file, found without writing to
// it anything but what its own log holds.
// ForeignLog: the log beside the file was written for another file (SetLog.h).
enum class TDbFileState { Sound, Missing, NotADatabase, Locked, ReadOnly, ForeignLog };

// Looks at a file's header, the write permission of the file, its folder and
// what lies beside it (ReadOnlyRefusal; a missing file in a read-only folder
// can never be made: ReadOnly), claims the log beside it (ClaimSetLog:
// another file's log is never replayed into it), and reads it read-write, as
// a program's end does: SQLite reads through its log, a lock of another
// program shows, a file shorter than its header says must pass quick_check,
// and the close of the last connection on it folds the log into the file and
// removes the log and the shared memory, so a set nobody has open keeps
// nothing beside it. A read-only file is only told apart from a file that is
// no database, read as it lies (AsItLies).
TDbFileState ProbeDatabaseFile(const QString& path);

// An engine message refusing a file: its path quoted, then why, a mark by
// which the operator's text is chosen (": …").
QString FileRefusal(const QString& path, const QString& why);
// The path of a refusal for that reason; empty for any other message.
QString RefusedFile(const QString& message, const QString& why);

// Whether a file is there and this user may not write it.
bool MayNotWrite(const QString& path);
// The engine's message refusing a database file that this user may not
// write with its folder and the log and shared memory beside it; empty when
// it may. SQLite would open it read-only and, in write-ahead-log mode, make
// beside it a log and shared memory that it then cannot remove, and that
// keep every later program read-only. Names the file, the log or the shared
// memory this user may not write, or the database file for its folder.
QString ReadOnlyRefusal(const QString& path);
// The engine's message refusing a file (a database file with its log and
// shared memory) that is not a plain file, or a folder on the way to it that
// is not a real folder (a link another user left in the home, HomeFiles.h):
// nothing is read or written through it. Empty when all are plain files or missing.
QString NotPlainFileRefusal(const QString& path);

// SQLite's name of a database file read as it lies on disk: without its log,
// and making nothing beside it, so that it is read from a folder or a file
// nobody may write.
QString AsItLies(const QString& path);

// Whether another connection, of this program or another, has the database
// open: SQLite's own test of the last user, a lock on the whole file. A file
// this user may not write cannot be told (a read-only descriptor takes no
// write lock) and answers true: callers refuse it first (ReadOnlyRefusal).
bool DatabaseInUse(const QString& path);

// Whether a path lies on a network file system (NFS, SMB/CIFS and their like,
// also mounted through FUSE or as a virtual machine's shared folder), where
// the log's shared memory of two machines would not meet. Tests set their own
// probe; an empty one restores the system's answer.
using TNetworkShareProbe = std::function<bool(const QString& path)>;
void SetNetworkShareProbe(TNetworkShareProbe probe);
bool OnNetworkShare(const QString& path);
// Whether the mount table (the text of /proc/self/mountinfo) mounts the
// folder from a network file system, by the mount's file-system type.
bool MountTableSaysNetworkShare(const QString& mountInfo, const QString& folder);
// The engine's message of a set refused on a network file system.
QString NetworkShareRefusal(const QString& path);

// What the operator is told when the program cannot open a file in that state
// and ends: a set in use by another program and a read-only file or folder
// are named as such, and so is a damaged catalogue (the list of account sets);
// anything else gets "数据库格式不可识别！".
// A missing set is named, with the copies a cut replacement left beside it
// (leftovers), which may hold its books.
QString StartFailureText(TDbFileState state, const QString& fileName, bool catalogue,
                         const QStringList& leftovers = {});
// What the operator is told for a NotPlainFileRefusal: what stands where, and what to do.
QString NotPlainFileText(const QString& engineMessage, bool starting);
// The same when the refused folder is the data folder and a link to a folder
// (one moved to another disk to find room): what keeps the books, as
// deleting the link would start an empty set. Empty otherwise.
QString DataFolderLinkText(const QString& engineMessage, const QString& dataFolder, bool starting);
// The same for a refusal of HomeFiles (its reason names what stands where).
QString NotPlainReasonText(const QString& reason, bool starting);
// The same for any file or folder the start cannot write, named by the subject
// ("数据库文件 jxc.db", "文件夹 …").
QString UnwritableAtStartText(const QString& subject);

// The program's own words, in place of the engine's text, for a failure the
// data folder causes. At the start (starting) the program then ends; later
// the operation just failed. Empty for any other failure.
// Its disk full: the engine says so, or at the start the disk has no room left.
QString DiskFullText(const QString& engineMessage, const QString& dataFolder, bool starting);
// The folder read-only: at the start, or when the engine was refused a write.
QString ReadOnlyFolderText(const QString& engineMessage, const QString& dataFolder, bool starting);
// A file this user may not write (ReadOnlyRefusal), by its full path.
QString ReadOnlyFileText(const QString& engineMessage, bool starting);
// The folder on a network file system (the engine's message is NetworkShareRefusal's).
QString NetworkShareText(const QString& engineMessage, const QString& dataFolder, bool starting);

// Where a program that found its set deleted or replaced at its end keeps the
// log it had not yet written into the set, so that no later start replays it
// onto another file: beside the set, named for what it is, with the time.
QString KeptLogPath(const QString& setPath, const QString& stamp);
// The logs so kept beside a set, by file name.
QStringList KeptLogs(const QString& setPath);
// What the operator is told while such logs lie beside the set; empty when none do.
QString KeptLogsText(const QString& setPath);

// The names of the copies a replacement of path cut short may have left beside
// it ("jxc.db.old", "jxc.db.new", "jxc.db.restore", "jxc.db.part"), those that exist.
QStringList LeftoverCopies(const QString& path);

// Whether a copy opens as a sound database (PRAGMA quick_check), read-only;
// empty when it does, else what is wrong with it.
QString CheckDatabaseCopy(const QString& path);
