/*
 * Answers two questions about a set's file: may it be opened here, and what is the operator told
 * when it may not. The probing half looks at permissions, mounts, locks and the raw SQLite header
 * before it lets the engine read a file. The wording half works on messages. A refusal is a quoted
 * path followed by a fixed mark, and the text functions find that mark again in a caught error and
 * build the Chinese text from it. An empty string means "no refusal" or "not this cause", so
 * callers ask one function after another until one answers.
 */
#include "DbFileCheck.h"
#include "HomeFiles.h"
#include "SetLog.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1String>
#include <QSet>
#include <QStorageInfo>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <QDateTime>
#include <sqlite3.h>
#include <cerrno>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// The length of SQLite's file header; DiskFull also uses it as the unit of its lower limit.
constexpr int kHeaderBytes = 100;
// The length is given so that the closing zero byte, part of the signature, is compared too.
const QByteArray kMagic("SQLite format 3\0", 16);

// Checks no bounds: callers make sure through IsDatabase that all 100 bytes are there.
quint32 HeaderU32(const QByteArray& h, int at) { return qFromBigEndian<quint32>(h.constData() + at); }

// A short-lived connection for one look at a file. A failed open does not throw: it stays in rc,
// which Header and Query test first.
struct TFileDb {
    TFileDb(const QString& path, int flags)
    {
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        // Another program's lock for a moment (its own start, a posting) is no set in use.
        sqlite3_busy_timeout(db, kSetBusyMs);
    }
    // Runs after a failed open too, as SQLite may hand out a handle even then; closing a null one
    // does nothing.
    ~TFileDb() { sqlite3_close(db); }
    // The file's header, or nothing when the file cannot be read.
    bool Header(TDatabaseHeader& header) const { return rc == SQLITE_OK && ReadDatabaseHeader(db, header); }
    // The first column of the first row, or the error.
    int Query(const char* sql, QString& out)
    {
        if (rc != SQLITE_OK)
            return rc;
        // Stays null when preparing fails, which makes the finalize below a no-op.
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(st);
            if (r == SQLITE_ROW) {
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                r = SQLITE_OK;
            } else if (r == SQLITE_DONE) {
                // A statement without rows is a success that leaves out as the caller passed it.
                r = SQLITE_OK;
            }
        }
        if (r != SQLITE_OK)
            out = QString::fromUtf8(sqlite3_errmsg(db));
        // Comes after the message is read, since a further call on the connection may replace that
        // message.
        sqlite3_finalize(st);
        // Cuts an extended code down to its primary one, so callers compare with plain names: 517
        // (SQLITE_BUSY_SNAPSHOT) & 0xff gives 5, SQLITE_BUSY.
        return r & 0xff;
    }
    sqlite3* db = nullptr;
    int rc;
};

QString L(const char* s) { return QString::fromUtf8(s); }

// File systems that carry a folder between machines: NFS, SMB/CIFS (both
// dialects), AFS, Coda, Ceph, Lustre, NCP, OCFS2 and GFS2.
constexpr long kNetworkFileSystems[] = {0x6969,     0x517B,     0xFF534D42, 0xFE534D42, 0x5346414F, 0x6B414653,
                                        0x73757245, 0x00C36400, 0x0BD00BD0, 0x564C,     0x7461636F, 0x01161970};

// The same and their like by the mount's type, as the mount table names it:
// every FUSE file system has one magic number, a desktop's network places are
// FUSE mounts (GNOME's gvfsd-fuse, KDE's kio-fuse), and a virtual machine's
// shared folder (9p, virtiofs, vboxsf, VMware's, Parallels') is the host's disk.
const QSet<QString> kNetworkMountTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "coda", "ceph", "lustre", "ocfs2", "gfs2",
    "glusterfs", "beegfs", "gpfs", "orangefs", "davfs", "9p", "virtiofs", "vboxsf", "vmhgfs", "prl_fs",
    "fuse.sshfs", "fuse.gvfsd-fuse", "fuse.kio-fuse", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs", "fuse.ceph-fuse",
    "fuse.curlftpfs", "fuse.vmhgfs-fuse", "fuse.davfs2", "fuse.smbnetfs", "fuse.goofys", "fuse.gcsfuse",
    "fuse.juicefs", "fuse.sharefs",
};

// The folder itself, or its nearest existing parent, with links resolved.
QString ExistingFolder(const QString& path)
{
    // Climbs one parent at a time and stops at the root, which is its own parent: with only /srv
    // there, /srv/a/b gives /srv.
    QFileInfo info(path);
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// A mount point as the mount table writes it: space, tab, newline and backslash in octal.
QString MountPoint(const QString& field)
{
    QString point = field;
    // The backslash is decoded last. A folder really named "a\040" is written "a\134040"; decoding
    // \134 first would leave "\040", which would then turn into a space.
    for (const char* code : {"\\040", "\\011", "\\012", "\\134"})
        point.replace(QLatin1String(code), QString(QChar(QString::fromLatin1(code + 1).toInt(nullptr, 8))));
    return point;
}

bool SystemSaysNetworkShare(const QString& path)
{
    // The resolved folder is judged, so a link on a local disk that leads into a share counts as
    // the share. Mount points can only be matched against such a path.
    const QString folder = ExistingFolder(path);
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) == 0
        && std::find(std::begin(kNetworkFileSystems), std::end(kNetworkFileSystems), long(fs.f_type))
            != std::end(kNetworkFileSystems))
        return true;
    // Reached when the magic number tells nothing, as for FUSE mounts. If the table cannot be
    // read, the folder counts as local.
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    return mounts.open(QIODevice::ReadOnly) && MountTableSaysNetworkShare(QString::fromUtf8(mounts.readAll()), folder);
}

// Empty unless SetNetworkShareProbe installs one; while empty, the system itself is asked.
TNetworkShareProbe networkShareProbe;

// These marks are the end of a message and also the key RefusedFile looks for, so nothing may be
// appended to a refusal on its way to the exception handler.
const QString kNetworkShareMark = QStringLiteral(": on a network file system");
const QString kReadOnlyFileMark = QStringLiteral(": this user may not write the file");
// Not looked up by RefusedFile: ReadOnlyFolderText recognises it by the "read-only" in it, one of
// kWriteRefusals.
const QString kReadOnlyFolderMark = QStringLiteral(": this user may not write the folder it lies in (read-only)");
// Shared by KeptLogPath, which names such a file, and KeptLogs, which searches for it; logs kept
// under another mark would no longer be found.
const QString kKeptLogMark = QStringLiteral(".未写入帐套的日志.");
const QString kNotPlainFileMark = QStringLiteral(": not a plain file");

// A folder that does not exist yet counts as its nearest existing parent.
bool FolderWritable(const QString& folder)
{
    QFileInfo info(folder);
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    return info.isWritable();
}

// How the engine and the system say a file may not be written.
const char* const kWriteRefusals[] = {"readonly", "read-only", "unable to open", "permission denied", "attempt to write"};

// Expects the message already in lower case.
bool DiskFull(const QString& lower, const QString& folder, bool starting)
{
    if (lower.contains(QLatin1String("database or disk is full")) || lower.contains(QLatin1String("no space left")))
        return true;
    // The engine may call a full disk an I/O error; at the start the disk tells.
    const QStorageInfo disk(QFileInfo(folder).exists() ? folder : QFileInfo(folder).absolutePath());
    // Fewer than 100 * 64 = 6400 free bytes count as full whatever the message says. This holds
    // only at the start; later a nearly full disk would take the blame for unrelated errors.
    return starting && disk.isValid() && disk.bytesAvailable() < kHeaderBytes * 64;
}

} // namespace

// A header cut short fails here, which is what lets the readers below use fixed offsets.
bool TDatabaseHeader::IsDatabase() const { return bytes.size() == kHeaderBytes && bytes.startsWith(kMagic); }

// Bytes 68 to 71 are SQLite's application id. 0 stands both for no identity and for no database.
quint32 TDatabaseHeader::SetIdentity() const { return IsDatabase() ? HeaderU32(bytes, 68) : 0; }

// Bytes 60 to 63 are SQLite's user version, which serves as the write counter.
quint32 TDatabaseHeader::WriteCounter() const { return IsDatabase() ? HeaderU32(bytes, 60) : 0; }

// Bytes 18 and 19 are the write and read versions of the format; 2 in both means write-ahead log.
bool TDatabaseHeader::WalMode() const { return IsDatabase() && bytes[18] == 2 && bytes[19] == 2; }

bool TDatabaseHeader::ShorterThanItsPages() const
{
    if (!IsDatabase())
        return true;
    const quint16 rawPageSize = qFromBigEndian<quint16>(bytes.constData() + 16);
    // 65536 does not fit in 16 bits, so the format stores it as 1.
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const quint32 pages = HeaderU32(bytes, 28);
    // The page count holds only if the change counter at 24 equals the one noted at 92 when the
    // count was written. Otherwise a writer left the count stale, and the file is not called short
    // because of it.
    const bool pageCountValid = HeaderU32(bytes, 92) == HeaderU32(bytes, 24) && pages > 0;
    // With 4096-byte pages and a count of 10, a file under 40960 bytes is short. The product is
    // taken in 64 bits, as large sets would overflow 32.
    return pageCountValid && fileSize < pageSize * qint64(pages);
}

// Reads through the file handle SQLite already holds: opening and closing the file separately
// would drop this process's POSIX locks on it. The bytes are those of the file itself, without
// what the log still holds.
bool ReadDatabaseHeader(sqlite3* db, TDatabaseHeader& header)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    header.fileSize = size;
    header.bytes = QByteArray(kHeaderBytes, '\0');
    const int rc = file->pMethods->xRead(file, header.bytes.data(), kHeaderBytes, 0);
    // The code is SQLITE_IOERR_SHORT_READ. The buffer is cut to the real length, so a 40-byte file
    // yields 40 bytes and fails IsDatabase instead of passing with zero padding.
    if (rc == (SQLITE_IOERR | (2 << 8))) // a short read: the file holds fewer bytes
        header.bytes.truncate(int(std::min<qint64>(size, kHeaderBytes)));
    else if (rc != SQLITE_OK)
        return false;
    return true;
}

// The order matters: existence, the log's owner and write permission are settled before the
// read-write open, because that open may create files beside the set and read the log lying there.
TDbFileState ProbeDatabaseFile(const QString& path)
{
    const QFileInfo file(path);
    // A missing file in a folder that cannot be written is reported as ReadOnly, since no file
    // could be put there either.
    if (!file.exists())
        return FolderWritable(file.absolutePath()) ? TDbFileState::Missing : TDbFileState::ReadOnly;
    if (ClaimSetLog(path) == TLogClaim::Foreign)
        return TDbFileState::ForeignLog;
    TDatabaseHeader header;
    if (!ReadOnlyRefusal(path).isEmpty()) {
        // Opened immutable, so the look needs no lock and no file beside the set. It can only tell
        // a non-database apart; any other outcome stays ReadOnly.
        const TFileDb asItLies(AsItLies(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        return asItLies.Header(header) && !header.IsDatabase() ? TDbFileState::NotADatabase : TDbFileState::ReadOnly;
    }
    // SQLite decides, reading through the log (the file's own, as claimed).
    TFileDb db(HomeFiles::SqliteName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    // An empty file ends as NotADatabase here, though SQLite itself would accept it as a new,
    // empty database.
    const bool readable = db.Header(header);
    if (readable && !header.IsDatabase())
        return TDbFileState::NotADatabase;
    QString answer;
    // Opening reads nothing of the content yet; this query makes SQLite read the schema, and so
    // meet locks and damage.
    const int rc = db.Query("select count(*) from sqlite_master", answer);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return TDbFileState::Locked;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        return TDbFileState::NotADatabase;
    // Only a file shorter than its header says needs the full look.
    if (readable && header.ShorterThanItsPages() && (db.Query("pragma quick_check", answer) != SQLITE_OK || answer != QLatin1String("ok")))
        return TDbFileState::NotADatabase;
    return TDbFileState::Sound;
}

// Gives "'/d/set.db': on a network file system" for the path /d/set.db and the network mark.
QString FileRefusal(const QString& path, const QString& why)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'') + why;
}

QString RefusedFile(const QString& message, const QString& why)
{
    const qsizetype quote = message.indexOf(QLatin1Char('\''));
    if (!message.endsWith(why) || quote < 0)
        return QString();
    // The inverse of FileRefusal: takes what lies between the first quote and the one just before
    // the mark. The end is counted from the message's length, so a path that contains quotes
    // itself comes back whole.
    return message.mid(quote + 1, message.size() - why.size() - quote - 2);
}

// A file that is not there answers false; whether it could be created is for the folder's check to
// say.
bool MayNotWrite(const QString& path)
{
    // Asked once: a log another program's close removes between two questions
    // (is it there, may it be written) is no file this user may not write.
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT && errno != ENOTDIR;
}

QString ReadOnlyRefusal(const QString& path)
{
    // The folder comes first because SQLite creates the log and its index beside the set, so a
    // writable file alone is not enough.
    if (!FolderWritable(QFileInfo(path).absolutePath()))
        return FileRefusal(path, kReadOnlyFolderMark);
    // The refusal names the file that stands in the way, which may be the log and not the set.
    for (const QString& file : QStringList{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (MayNotWrite(file))
            return FileRefusal(file, kReadOnlyFileMark);
    return QString();
}

// What stands between the quotes here is the whole reason, not a bare path; NotPlainFileText gets
// it back through RefusedFile and shows it as it is.
QString NotPlainFileRefusal(const QString& path)
{
    for (const QString& file : QStringList{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (const QString reason = HomeFiles::Refusal(file); !reason.isEmpty())
            return FileRefusal(reason, kNotPlainFileMark); // the reason names the file or folder
    return QString();
}

QString AsItLies(const QString& path)
{
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // Everything but the slashes is percent-encoded, so "a?b" becomes "a%3Fb" and its question
    // mark does not start the parameters. Works only with SQLITE_OPEN_URI. With immutable=1 SQLite
    // takes no locks and ignores the log.
    return QStringLiteral("file:") + QString::fromLatin1(file.toPercentEncoding("/")) + QStringLiteral("?immutable=1");
}

bool DatabaseInUse(const QString& path)
{
    sqlite3* db = nullptr;
    // Stays false for a file that cannot be opened: only a refused lock counts as use.
    bool inUse = false;
    sqlite3_file* file = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods) {
        // Every connection holds a shared lock while the set is open in WAL mode.
        inUse = file->pMethods->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK
            || file->pMethods->xLock(file, SQLITE_LOCK_EXCLUSIVE) != SQLITE_OK;
        // Releases whichever locks were obtained, also when the second was refused. The locks are
        // tried without waiting.
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
    }
    sqlite3_close(db);
    return inUse;
}

// Expects folder absolute and with links resolved; when no mount holds it, the type stays empty
// and the answer is false.
bool MountTableSaysNetworkShare(const QString& mountInfo, const QString& folder)
{
    // Each line: id, parent, device, root, mount point, options, optional
    // fields, "-", type, source, super options. The longest mount point
    // holding the folder is its mount.
    QString type;
    qsizetype longest = -1;
    for (const QString& line : mountInfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        const qsizetype dash = fields.indexOf(QStringLiteral("-"));
        // Six fields come before the dash, but optional ones may add more, so the type is found
        // from the dash and not by a fixed position.
        if (fields.size() < 5 || dash < 6 || dash + 1 >= fields.size())
            continue;
        const QString point = MountPoint(fields[4]);
        // The added slash keeps a mount at /mnt/data from claiming /mnt/database.
        const bool holds = folder == point || point == QLatin1String("/")
            || folder.startsWith(point.endsWith(QLatin1Char('/')) ? point : point + QLatin1Char('/'));
        // With /home on ext4 and /home/u/share on cifs, the folder /home/u/share/set gets cifs. On
        // equal length the later line wins, as a later mount covers the earlier one at the same
        // point.
        if (holds && point.size() >= longest) {
            longest = point.size();
            type = fields[dash + 1];
        }
    }
    return kNetworkMountTypes.contains(type);
}

// An empty probe brings the system's own check back.
void SetNetworkShareProbe(TNetworkShareProbe probe) { networkShareProbe = std::move(probe); }

bool OnNetworkShare(const QString& path)
{
    return networkShareProbe ? networkShareProbe(path) : SystemSaysNetworkShare(path);
}

QString NetworkShareRefusal(const QString& path) { return FileRefusal(path, kNetworkShareMark); }

QString KeptLogPath(const QString& setPath, const QString& stamp) { return setPath + kKeptLogMark + stamp; }

QStringList KeptLogs(const QString& setPath)
{
    const QFileInfo set(setPath);
    // Gives bare file names, sorted, so logs of one set follow the order of their stamps as text.
    return set.dir().entryList({set.fileName() + kKeptLogMark + QLatin1Char('*')}, QDir::Files, QDir::Name);
}

QString KeptLogsText(const QString& setPath)
{
    // Looks at the folder afresh at each call, so the notice returns until the operator has moved
    // the files away, as the text says.
    const QStringList kept = KeptLogs(setPath);
    if (kept.isEmpty())
        return QString();
    return L("帐套文件 ") + QFileInfo(setPath).fileName()
        + L(" 曾在使用中被删除或被其他文件替换。当时尚未写入帐套文件的数据没有写入替换它的文件，已另存在数据文件夹中：")
        + kept.join(L("、"))
        + L("。\r\n\r\n其中的单据不在现在的帐套里。请查明原因，需要找回这些数据时请与技术支持联系；"
            "处理完毕后将该文件移出数据文件夹，本提示即不再出现。");
}

QStringList LeftoverCopies(const QString& path)
{
    QStringList found;
    // Endings a replacement may leave behind. Only existence is tested; whether a copy is whole is
    // left to the operator.
    for (const char* suffix : {".old", ".new", ".restore", ".part"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            found << QFileInfo(path).fileName() + QLatin1String(suffix);
    return found;
}

namespace {

const QString kStartEnding = QStringLiteral("\r\n\r\n系统将退出！");

// What the operator does about it, then: start again, or try again.
QString AfterwardsText(bool starting)
{
    // Both texts open with "后" (after), so the sentence before must end in the action asked for,
    // without a full stop.
    return starting ? L("后重新启动本系统。") + kStartEnding : L("后重试，刚才的操作没有完成。");
}

} // namespace

QString UnwritableAtStartText(const QString& subject)
{
    return subject + L(" 或其所在的文件夹是只读的，无法写入，请检查文件夹的权限。") + kStartEnding;
}

QString StartFailureText(TDbFileState state, const QString& fileName, bool catalogue, const QStringList& leftovers)
{
    // Must precede the plain Missing case, which would send the operator to a backup although a
    // copy lies in the folder.
    if (!catalogue && state == TDbFileState::Missing && !leftovers.isEmpty())
        return L("数据库文件 ") + fileName + L(" 不存在。文件夹中留有 ") + leftovers.join(L("、"))
            + L("，可能是上次替换该文件时中断留下的帐套，请核对后将其改名为 ") + fileName + L("。") + kStartEnding;
    if (!catalogue && state == TDbFileState::Missing)
        return L("数据库文件 ") + fileName + L(" 不存在，系统没有用空帐套代替它，请从备份中恢复该文件。") + kStartEnding;
    if (catalogue && state == TDbFileState::NotADatabase)
        return L("帐套目录文件 ") + fileName + L(" 已损坏，无法读取帐套列表，请从备份中恢复该文件。") + kStartEnding;
    if (state == TDbFileState::ForeignLog)
        return ForeignLogTextFor(fileName, true);
    if (state == TDbFileState::Locked)
        return L("数据库文件 ") + fileName + L(" 正被其他程序使用，请关闭该程序后重新启动本系统。") + kStartEnding;
    if (state == TDbFileState::ReadOnly)
        return UnwritableAtStartText(L("数据库文件 ") + fileName);
    // A default set that is NotADatabase ends here; of the two files, only the catalogue has a
    // text of its own for damage.
    return L("数据库格式不可识别！") + kStartEnding;
}

namespace {

QString DataFolderText(const QString& folder, const char* what, bool starting)
{
    // The part passed in starts with a space and ends without punctuation, because AfterwardsText
    // carries the sentence on.
    return L("数据文件夹 ") + QDir::toNativeSeparators(QDir::cleanPath(folder)) + L(what) + AfterwardsText(starting);
}

} // namespace

QString DiskFullText(const QString& engineMessage, const QString& dataFolder, bool starting)
{
    if (!DiskFull(engineMessage.toLower(), dataFolder, starting))
        return QString();
    return DataFolderText(dataFolder, " 所在的磁盘已满，帐套文件无法写入，请清理磁盘空间", starting);
}

QString ReadOnlyFolderText(const QString& engineMessage, const QString& dataFolder, bool starting)
{
    const QString lower = engineMessage.toLower();
    const bool writeRefused = std::any_of(std::begin(kWriteRefusals), std::end(kWriteRefusals),
                                          [&lower](const char* word) { return lower.contains(QLatin1String(word)); });
    // At the start an unwritable folder is reason enough. Later the message must also speak of a
    // refused write, or an unrelated error would be put down to the folder.
    if (!(starting || writeRefused) || FolderWritable(dataFolder))
        return QString();
    return DataFolderText(dataFolder, " 是只读的，帐套文件无法写入，请检查文件夹的权限", starting);
}

QString ReadOnlyFileText(const QString& engineMessage, bool starting)
{
    const QString path = RefusedFile(engineMessage, kReadOnlyFileMark);
    if (path.isEmpty())
        return QString();
    return L("数据库文件 ") + QDir::toNativeSeparators(path) + L(" 是只读的，本系统无法写入，请给当前用户该文件的写入权限")
        + AfterwardsText(starting);
}

QString NotPlainFileText(const QString& engineMessage, bool starting)
{
    const QString reason = RefusedFile(engineMessage, kNotPlainFileMark);
    return reason.isEmpty() ? QString() : NotPlainReasonText(reason, starting);
}

QString DataFolderLinkText(const QString& engineMessage, const QString& dataFolder, bool starting)
{
    // The path is cleaned first because a trailing slash would make the system look through the
    // link instead of at it.
    const QFileInfo folder(QDir::cleanPath(dataFolder));
    // Matches the same mark as NotPlainFileText and so has to be asked before it, as
    // HandleAppException does. A link that leads to no folder is left to that more general text.
    if (RefusedFile(engineMessage, kNotPlainFileMark).isEmpty() || !folder.isSymLink() || !folder.isDir())
        return QString();
    const QString target = QDir::toNativeSeparators(folder.canonicalFilePath());
    const QString home = QDir::toNativeSeparators(folder.absolutePath());
    // The operator is told to move the real folder into the link's place, or to start with --home.
    // Deleting the link alone would make the next start create an empty set while the books lie
    // elsewhere.
    return L("数据文件夹 ") + QDir::toNativeSeparators(folder.absoluteFilePath()) + L(" 不是真正的文件夹，而是一个指向 ") + target
        + L(" 的链接（可能是其他用户放置的），本系统不通过链接读写帐套。帐套可能就在 ") + target
        + L(" 中：只删除这个链接，本系统就会新建一个空帐套，那里的帐套并没有丢失。请把文件夹 ") + target
        + L(" 本身移到 ") + home + L(" 中代替这个链接（命名为 data），或者以 ") + QDir::toNativeSeparators(QFileInfo(target).absolutePath())
        + L(" 为主文件夹（其中的数据文件夹须名为 data），用 --home 指定它启动本系统")
        + (starting ? L("。") + kStartEnding : L("。刚才的操作没有完成。"));
}

QString NotPlainReasonText(const QString& reason, bool starting)
{
    return reason + L("。请查明原因并删除它") + AfterwardsText(starting);
}

QString NetworkShareText(const QString& engineMessage, const QString& dataFolder, bool starting)
{
    if (RefusedFile(engineMessage, kNetworkShareMark).isEmpty())
        return QString();
    // Names the data folder, not the path found in the message: the remedy is to move the whole
    // folder to a local disk.
    return DataFolderText(dataFolder,
                          " 位于网络共享文件夹（网络文件系统）中。一个帐套只能由同一台电脑上的程序共用，"
                          "多台电脑通过网络共用一个帐套文件会损坏帐套，本系统不写入这样的帐套。请把数据文件夹放在本机的磁盘上",
                          starting);
}

// An empty result means the copy passed; anything else is the text of what is wrong with it.
QString CheckDatabaseCopy(const QString& path)
{
    if (!QFileInfo::exists(path))
        return L("备份文件没有生成");
    // A copy is written whole, without a log.
    TFileDb db(path, SQLITE_OPEN_READONLY);
    TDatabaseHeader header;
    // ShorterThanItsPages is also true for a file that is no database. No log could supply missing
    // pages here, so a short copy is rejected without the full look that ProbeDatabaseFile grants.
    if (!db.Header(header) || header.ShorterThanItsPages())
        return L("备份文件不完整");
    QString answer;
    // On failure answer already holds the engine's error message.
    if (db.Query("pragma quick_check", answer) != SQLITE_OK)
        return answer;
    // Only the first row is read: "ok" for a whole copy, otherwise the first problem found.
    return answer == QLatin1String("ok") ? QString() : answer;
}
