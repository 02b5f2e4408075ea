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

// A kind of file the program reads whole from the home, and the most it reads
// of one: far above anything the program writes or ships there, and small
// enough that what such a file may hold (a style sheet's rules, a page's runs
// of text) never keeps the program from going on. A larger file is no file
// of that kind: it is refused by its name and its size, as a pipe is.
struct TKind {
    const char* name; // in the clerk's words
    qint64 bound;     // bytes
};
inline constexpr TKind kSkinFile{"皮肤文件", 64 << 10};
inline constexpr TKind kLayoutFile{"布局文件", 256 << 10};
inline constexpr TKind kSettingsFile{"设置文件", 64 << 10};
inline constexpr TKind kTemplateFile{"报表模板", 1 << 20};
inline constexpr TKind kPictureFile{"图片文件", 32 << 20};
inline constexpr TKind kHelpPage{"帮助页面", 64 << 10};
inline constexpr TKind kNoteFile{"便签文件", 8 << 20};

// A size in the clerk's words: "512 字节", "64 KB", "1.5 MB", "16 GB".
QString SizeText(qint64 bytes);
// "大小为 1.2 MB，超过了便签文件的上限 1 MB": what the program never writes
// (it could not read it back); empty when `bytes` may be a file of the kind.
QString OverBoundText(qint64 bytes, const TKind& kind);

// Which file was read, and as it was: another file, or the same one written
// since, reads with another stamp.
struct TStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0, modifiedNs = 0, changedNs = 0;
    friend bool operator==(const TStamp&, const TStamp&) = default;
};

// What the plain file at path holds, read without following a link and
// without waiting on a pipe. A file that stands there but cannot be read,
// anything but a plain file, or one larger than its kind's bound (found so by
// its size before reading, or growing past it while read) answers why,
// naming its owner when that is another user: it is never taken for an empty
// one. Every file of the home the program reads whole is read so.
struct TRead {
    QByteArray bytes;
    QString failure; // empty when read, or when nothing stands there
    bool missing = false;
    qint64 size = 0; // the file's length
    TStamp stamp;    // of the file opened
};
TRead ReadPlain(const QString& path, const TKind& kind);
// At most `most` bytes of the plain file at path from offset, read as
// ReadPlain reads: a header, or one part of a long file read a part at a time.
TRead ReadPart(const QString& path, qint64 most, qint64 offset = 0);

// Replaces the whole file at path with bytes at once: a temporary beside it
// (HomeTemporaries.h) is written (and with sync flushed to the disk) and
// renamed over it, so a cut leaves the old contents or the new. A file there
// keeps its mode; anything but a plain file there (a link above all) is
// refused and left as it is. Folders missing between the home and the file
// are made. Empty when replaced, else the reason.
QString Replace(const QString& path, const QByteArray& bytes, bool sync = true);
// The same with what the file at source holds (one the program wrote apart,
// in a folder of its own, or one it ships); the reason names what failed.
QString ReplaceWithCopyOf(const QString& path, const QString& source, bool sync = true);

// Renames the plain file from (one the program made) over to, which must be
// a plain file or nothing; empty when done, else the reason.
QString MoveInPlace(const QString& from, const QString& to);
// The same only while nothing stands at `to`: one that does is left as it
// is, and `taken` says so (no reason given).
QString MoveInPlaceIfFree(const QString& from, const QString& to, bool& taken);

// Gives the plain file at path its group's write in a folder its group may
// write, never following a link, and without opening the file for reading or
// writing (which would drop the locks SQLite holds on it in this process).
void ShareWithGroup(const QString& path);

// Makes a folder, and the folders above it in the home, through real folders only.
// Empty when it stands, else the reason.
QString MakeFolder(const QString& path);

// Removes a database file with what SQLite makes beside it (its -journal,
// -wal and -shm), never through a link: a failed copy leaves nothing.
void RemoveDatabaseFile(const QString& path);
// Removes only what SQLite made beside a database file.
void RemoveDatabaseSideFiles(const QString& path);

// SQLite's name of a database file the program writes: a "file:" URI, to be
// opened with SQLITE_OPEN_URI, through a file system that follows no link
// below the home or at the file, so SQLite refuses such a set, its log, its
// shared memory and a copy made into it.
QString SqliteName(const QString& path);

} // namespace HomeFiles
