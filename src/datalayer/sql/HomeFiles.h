#pragma once
#include <QByteArray>
#include <QString>

// Every file the program writes goes through here. A home its group may write
// is shared by clerks who must not be able to harm each other, and what another
// user leaves there in place of a file (a link to a file of the clerk's own,
// or of anyone's for a program run by root; a pipe; a folder) is never written
// through: the program creates, truncates, replaces and changes the mode only
// of plain files, reached through real folders from the home down. The home
// itself, and a folder outside it (a backup folder, an export's), are taken
// as their paths name them, links and all; below them no link is followed.
// In a folder its group may write, a file the program makes is the group's to
// write too, whichever clerk made it first.
namespace HomeFiles {

// Why the program may not write the file at path: empty when nothing or a
// plain file stands there, reached through real folders; else the reason,
// naming the path and what stands there.
QString Refusal(const QString& path);

// A plain file opened for writing, or why there is none.
struct TOpened {
    int fd = -1;           // the caller's to close; -1 when refused
    QString refusal;       // empty when opened
    bool notPlain = false; // refused for what stands at the path (not a plain file, or not this user's), not by the system
};
// Whose a file is: the group's to write in a folder its group may write, or
// this user's alone (made 0600, and one another user owns is refused by name:
// it is not this user's file, whatever it says).
enum class TOwner { Group, ThisUser };
// Opens the plain file at path, making it when missing, never following a
// link and never waiting on a pipe; access is O_WRONLY or O_RDWR. Nothing is
// truncated.
TOpened OpenForWriting(const QString& path, int access, TOwner owner = TOwner::Group);

// What the plain file at path holds (from offset; at most `most` bytes when most >= 0),
// read without following a link and without waiting on a pipe. A file that
// stands there but cannot be read, or anything but a plain file, answers why:
// it is never taken for an empty one. Every file of the home the program
// reads is read so.
struct TRead {
    QByteArray bytes;
    QString failure; // empty when read, or when nothing stands there
    bool missing = false;
    qint64 size = 0; // the file's length
};
TRead ReadPlain(const QString& path, qint64 most = -1, qint64 offset = 0);

// Replaces the whole file at path with bytes at once: a file beside it is
// written (and with sync flushed to the disk) and renamed over it, so a cut
// leaves the old contents or the new. A file there keeps its mode; anything
// but a plain file there (a link above all) is refused and left as it is.
// Folders missing between the home and the file are made. Empty when
// replaced, else the reason.
QString Replace(const QString& path, const QByteArray& bytes, bool sync = true);
// The same with what the file at source holds (one the program wrote apart,
// in a folder of its own, or one it ships); the reason names what failed.
QString ReplaceWithCopyOf(const QString& path, const QString& source, bool sync = true);

// Renames the plain file from (one the program made) over to, which must be
// a plain file or nothing; empty when done, else the reason.
QString MoveInPlace(const QString& from, const QString& to);

// Gives the plain file at path its group's write in a folder its group may
// write, never following a link, and without opening the file for reading or
// writing (which would drop the locks SQLite holds on it in this process).
void ShareWithGroup(const QString& path);

// Makes a folder, and the folders above it in the home, through real folders only.
// Empty when it stands, else the reason.
QString MakeFolder(const QString& path);

// Makes an empty plain file beside path (in its folder, reached through real
// folders) of a name no other program has or takes: drawn at random, made
// exclusively, hidden and ending in no extension of the program's files. It
// is the caller's own to write, move and remove. Empty when made, else the
// reason; temporary receives its path.
QString MakeTemporaryBeside(const QString& path, QString& temporary);

// Renames the plain file from (one the program made) to the name to only
// while nothing stands there: a file another program put there meanwhile is
// never replaced. taken tells that something stood there. Empty when moved
// or taken, else the reason.
QString MoveIntoPlaceIfFree(const QString& from, const QString& to, bool& taken);

// SQLite's name of a database file the program writes: a "file:" URI, to be
// opened with SQLITE_OPEN_URI, through a file system that follows no link
// below the home or at the file, so SQLite refuses such a set, its log, its
// shared memory and a copy made into it.
QString SqliteName(const QString& path);

} // namespace HomeFiles
