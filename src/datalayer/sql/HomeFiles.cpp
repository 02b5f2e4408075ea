#include "HomeFiles.h"
#include "AppPaths.h"
#include "HomeFilesInternal.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1Char>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace HomeFiles {
using namespace Internal;

TFd::~TFd()
{
    if (fd >= 0)
        ::close(fd);
}

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QByteArray Name(const QString& name) { return QFile::encodeName(name); }

QString NotPlainReason(const QString& path, mode_t mode, bool folderWanted)
{
    const char* stands = S_ISLNK(mode) ? "一个链接"
        : S_ISDIR(mode)                ? "一个文件夹"
        : S_ISREG(mode)                ? "一个文件"
                                       : "一个管道、设备或套接字";
    return L(folderWanted ? "文件夹 " : "文件 ") + QDir::toNativeSeparators(path)
        + L(folderWanted ? " 不是真正的文件夹，而是" : " 不是普通文件，而是") + L(stands)
        + L("（可能是其他用户放置的），本系统不向它写入");
}

QString UserName(uid_t uid)
{
    char buffer[4096];
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// A file this user may not open as asked: whose it is and its mode, so that
// the clerk knows whom to ask.
QString PermissionReason(const struct stat& st)
{
    const char* bits = "rwxrwxrwx";
    QString mode;
    for (int bit = 0; bit < 9; ++bit)
        mode += (st.st_mode & (0400 >> bit)) ? QLatin1Char(bits[bit]) : QLatin1Char('-');
    return L("没有权限：该文件属于用户 ") + UserName(st.st_uid) + L("，权限为 ") + mode
        + L("（可请该用户执行 chmod g+rw 给组加上读写权限）");
}

// A file that could not be made: the folder named, in the clerk's words for the usual causes.
QString CreateReason(int error, const QString& path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (error == EACCES)
        return L("没有权限在文件夹 ") + folder + L(" 中建立文件");
    if (error == EROFS)
        return L("文件夹 ") + folder + L(" 所在的文件系统是只读的");
    return SystemReason(error);
}

QString NotThisUsers(uid_t owner) { return L("不是本用户的文件，而是用户 ") + UserName(owner) + L(" 的"); }

QString NotOwnReason(const QString& path, uid_t owner)
{
    return L("文件 ") + QDir::toNativeSeparators(path) + L(" ") + NotThisUsers(owner)
        + L("（可能是其他用户放置的），本系统不使用它");
}

// A path as the folder whose links are followed (the home for a path in it,
// else the path's own folder) and the names below it, the last one the
// path's own.
struct TSplit {
    QString root;
    QStringList below;
};

TSplit Split(const QString& path)
{
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString home = QDir::cleanPath(AppPaths::ChosenHome());
    if (!home.isEmpty() && file.startsWith(home + QLatin1Char('/')))
        return {home, file.mid(home.size() + 1).split(QLatin1Char('/'))};
    const QFileInfo info(file);
    return {info.path(), {info.fileName()}};
}

} // namespace

QString Internal::SystemReason(int error) { return qt_error_string(error); }

TFolder Internal::Walk(const QString& path, bool makeMissing)
{
    TSplit split = Split(path);
    TFolder folder;
    folder.name = Name(split.below.takeLast());
    folder.fd = TFd(::open(Name(split.root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    int error = errno;
    QString walked = split.root;
    for (const QString& part : std::as_const(split.below)) {
        if (folder.fd.Get() < 0)
            break;
        walked += QLatin1Char('/') + part;
        const int parent = folder.fd.Get();
        const QByteArray name = Name(part);
        if (makeMissing)
            ::mkdirat(parent, name.constData(), 0777);
        TFd next(::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        error = errno;
        struct stat st {};
        if (next.Get() < 0 && ::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISDIR(st.st_mode)) {
            folder.refusal = NotPlainReason(walked, st.st_mode, true);
            folder.notPlain = true;
            folder.fd = TFd();
            return folder;
        }
        folder.fd = std::move(next);
    }
    if (folder.fd.Get() < 0) {
        folder.refusal = SystemReason(error);
        folder.missing = error == ENOENT;
    }
    return folder;
}

namespace {

// What stands at a name in a folder: a plain file, nothing (errno ENOENT), or anything else.
bool Stat(const TFolder& folder, struct stat& st)
{
    return ::fstatat(folder.fd.Get(), folder.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The mode of a file through its descriptor: fchmod for one opened to read
// or write, the process's own link to it for an O_PATH one.
void ChangeMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) != 0 && errno == EBADF)
        ::chmod(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), mode);
}

} // namespace

void Internal::ShareWithGroup(int fd, int folderFd)
{
    constexpr mode_t group = S_IRGRP | S_IWGRP;
    struct stat folder {}, file {};
    if (::fstat(folderFd, &folder) == 0 && (folder.st_mode & S_IWGRP) && ::fstat(fd, &file) == 0
        && S_ISREG(file.st_mode) && (file.st_mode & group) != group)
        ChangeMode(fd, (file.st_mode & 07777) | group);
}

void Internal::RemoveSideFiles(int folderFd, const QByteArray& main)
{
    for (const char* side : kSideFiles)
        ::unlinkat(folderFd, QByteArray(main + side).constData(), 0);
}

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The file system SQLite opens the program's files through: the system's,
// refusing any link on the way as SQLITE_OPEN_NOFOLLOW does (Qt's driver
// passes no such flag). The log, the shared memory and a journal SQLite
// opens itself without following a link.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs noFollowVfs;

int FullPathnameNoFollow(sqlite3_vfs*, const char* name, int size, char* out)
{
    const int rc = systemVfs->xFullPathname(systemVfs, name, size, out);
    return rc == SQLITE_OK_SYMLINK ? SQLITE_CANTOPEN_SYMLINK : rc;
}

const char* NoFollowVfs()
{
    static const char* const name = [] {
        systemVfs = sqlite3_vfs_find(nullptr);
        noFollowVfs = *systemVfs;
        noFollowVfs.pNext = nullptr;
        noFollowVfs.zName = "jxc-nofollow";
        noFollowVfs.xFullPathname = FullPathnameNoFollow;
        sqlite3_vfs_register(&noFollowVfs, 0);
        return noFollowVfs.zName;
    }();
    return name;
}

// The two ends of a rename within the home's folders: the source must be a plain file.
struct TRenameEnds {
    TFolder source, target;
    QString refusal;
};

TRenameEnds RenameEnds(const QString& from, const QString& to)
{
    TRenameEnds ends{Walk(from, false), Walk(to, false), {}};
    for (const TFolder* folder : {&ends.source, &ends.target})
        if (folder->fd.Get() < 0) {
            ends.refusal = folder->refusal;
            return ends;
        }
    struct stat st {};
    if (!Stat(ends.source, st))
        ends.refusal = SystemReason();
    else if (!S_ISREG(st.st_mode))
        ends.refusal = NotPlainReason(from, st.st_mode, false);
    return ends;
}

// A rename that never replaces what stands at the name: in one step where
// the file system has one; elsewhere the name is first claimed by an
// exclusive create and the file renamed over that claim. 0, or the error.
int RenameIfFree(const TFolder& from, const TFolder& to)
{
    if (::renameat2(from.fd.Get(), from.name.constData(), to.fd.Get(), to.name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (TFd(::openat(to.fd.Get(), to.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)).Get() < 0)
        return errno;
    if (::renameat(from.fd.Get(), from.name.constData(), to.fd.Get(), to.name.constData()) == 0)
        return 0;
    const int error = errno;
    ::unlinkat(to.fd.Get(), to.name.constData(), 0);
    return error;
}

} // namespace

QString Refusal(const QString& path)
{
    const TFolder folder = Walk(path, false);
    if (folder.notPlain)
        return folder.refusal;
    struct stat st {};
    if (folder.fd.Get() >= 0 && Stat(folder, st) && !S_ISREG(st.st_mode))
        return NotPlainReason(path, st.st_mode, false);
    return QString();
}

TOpened OpenForWriting(const QString& path, int access, TOwner owner)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return {-1, folder.refusal, folder.notPlain};
    const bool own = owner == TOwner::ThisUser;
    // What stands there, as found before and after the open (what took the file's place meanwhile).
    const auto refused = [&](const struct stat& st) -> TOpened {
        if (!S_ISREG(st.st_mode))
            return {-1, NotPlainReason(path, st.st_mode, false), true};
        if (own && st.st_uid != ::geteuid())
            return {-1, NotOwnReason(path, st.st_uid), true};
        return {};
    };
    struct stat st {};
    if (Stat(folder, st))
        if (TOpened refusal = refused(st); refusal.notPlain)
            return refusal;
    constexpr int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    TFd fd(::openat(folder.fd.Get(), folder.name.constData(), access | flags, own ? 0600 : 0666));
    if (fd.Get() < 0) {
        const int error = errno;
        if (!Stat(folder, st))
            return {-1, CreateReason(error, path), false};
        if (TOpened refusal = refused(st); refusal.notPlain)
            return refusal;
        return {-1, error == EACCES ? PermissionReason(st) : SystemReason(error), false};
    }
    if (::fstat(fd.Get(), &st) != 0)
        return {-1, SystemReason(), false};
    if (TOpened refusal = refused(st); refusal.notPlain)
        return refusal;
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    if (!own)
        ShareWithGroup(fd.Get(), folder.fd.Get());
    return {fd.Release(), QString(), false};
}

QString SizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + L(" 字节");
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
    double size = double(bytes);
    int unit = -1;
    while (size >= 1024 && unit < 4) {
        size /= 1024;
        ++unit;
    }
    // Whole units as such ("64 KB"), else one decimal ("1.5 MB").
    const QString number = size == double(qint64(size)) ? QString::number(qint64(size)) : QString::number(size, 'f', 1);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString OverBoundText(qint64 bytes, const TKind& kind)
{
    if (bytes <= kind.bound)
        return QString();
    return L("大小为 ") + SizeText(bytes) + L("，超过了") + L(kind.name) + L("的上限 ") + SizeText(kind.bound);
}

namespace {

// Why a file of `bytes` at path, owned by `owner`, is no file of the kind,
// naming it, and its owner when that is another user (whom the clerk may
// ask); empty when it may be one.
QString TooLargeReason(const QString& path, qint64 bytes, uid_t owner, const TKind& kind)
{
    const QString over = OverBoundText(bytes, kind);
    if (over.isEmpty())
        return over;
    const QString whose = owner == ::geteuid() ? QString() : L("（") + NotThisUsers(owner) + L("）");
    return L("文件 ") + QDir::toNativeSeparators(path) + L(" ") + over + whose + L("，本系统不读取它");
}

// The plain file at path opened for reading, never through a link nor
// waiting on a pipe; what stands there otherwise answers why in `read`.
TFd OpenPlain(const QString& path, TRead& read, struct stat& st)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0) { // a file in a folder that is not there is not there either
        read.failure = folder.missing ? QString() : folder.refusal;
        read.missing = folder.missing;
        return TFd();
    }
    if (!Stat(folder, st)) {
        const int error = errno;
        read.failure = error == ENOENT ? QString() : SystemReason(error);
        read.missing = error == ENOENT;
        return TFd();
    }
    if (!S_ISREG(st.st_mode)) {
        read.failure = NotPlainReason(path, st.st_mode, false);
        return TFd();
    }
    TFd fd(::openat(folder.fd.Get(), folder.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) {
        read.failure = SystemReason();
        return TFd();
    }
    if (!S_ISREG(st.st_mode)) { // what took the file's place meanwhile
        read.failure = NotPlainReason(path, st.st_mode, false);
        return TFd();
    }
    read.size = st.st_size;
    read.stamp = {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                  qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                  qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return fd;
}

// Appends at most `most` bytes of fd to `bytes`; false on a failure of the system.
bool ReadInto(int fd, qint64 most, QByteArray& bytes)
{
    char buffer[65536];
    for (qint64 done = 0; done < most;) {
        const ssize_t n = ::read(fd, buffer, size_t(std::min<qint64>(sizeof buffer, most - done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        bytes.append(buffer, n);
        done += n;
    }
    return true;
}

} // namespace

TRead ReadPlain(const QString& path, const TKind& kind)
{
    TRead read;
    struct stat st {};
    const TFd fd = OpenPlain(path, read, st);
    if (fd.Get() < 0)
        return read;
    if (QString tooLarge = TooLargeReason(path, read.size, st.st_uid, kind); !tooLarge.isEmpty())
        return {{}, std::move(tooLarge), false, read.size};
    read.bytes.reserve(qsizetype(read.size));
    // One byte past the bound tells a file that grew past it while read.
    if (!ReadInto(fd.Get(), kind.bound + 1, read.bytes))
        return {{}, SystemReason(), false, read.size};
    if (read.bytes.size() > kind.bound) {
        const qint64 size = std::max<qint64>(read.bytes.size(), read.size);
        return {{}, TooLargeReason(path, size, st.st_uid, kind), false, size};
    }
    return read;
}

TRead ReadPart(const QString& path, qint64 most, qint64 offset)
{
    TRead read;
    struct stat st {};
    const TFd fd = OpenPlain(path, read, st);
    if (fd.Get() < 0)
        return read;
    if ((offset > 0 && ::lseek(fd.Get(), offset, SEEK_SET) != offset) || !ReadInto(fd.Get(), most, read.bytes))
        return {{}, SystemReason(), false, read.size};
    return read;
}

QString Replace(const QString& path, const QByteArray& bytes, bool sync)
{
    const TFolder folder = Walk(path, true);
    if (folder.fd.Get() < 0)
        return folder.refusal;
    struct stat old {};
    const bool existed = Stat(folder, old);
    if (existed && !S_ISREG(old.st_mode))
        return NotPlainReason(path, old.st_mode, false);
    QByteArray temporary;
    const TFd fd = MakeTemporary(folder, temporary);
    if (fd.Get() < 0)
        return SystemReason();
    if (existed)
        ChangeMode(fd.Get(), old.st_mode & 07777);
    ShareWithGroup(fd.Get(), folder.fd.Get());
    // A link put in the file's place meanwhile is replaced itself, never followed.
    if (!WriteAll(fd.Get(), bytes) || (sync && ::fsync(fd.Get()) != 0)
        || ::renameat(folder.fd.Get(), temporary.constData(), folder.fd.Get(), folder.name.constData()) != 0) {
        const QString reason = SystemReason();
        ::unlinkat(folder.fd.Get(), temporary.constData(), 0);
        return reason;
    }
    return QString();
}

QString ReplaceWithCopyOf(const QString& path, const QString& source, bool sync)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return Replace(path, file.readAll(), sync);
}

QString MoveInPlace(const QString& from, const QString& to)
{
    const TRenameEnds ends = RenameEnds(from, to);
    if (!ends.refusal.isEmpty())
        return ends.refusal;
    struct stat st {};
    if (Stat(ends.target, st) && !S_ISREG(st.st_mode))
        return NotPlainReason(to, st.st_mode, false);
    if (::renameat(ends.source.fd.Get(), ends.source.name.constData(), ends.target.fd.Get(), ends.target.name.constData()) != 0)
        return SystemReason();
    return QString();
}

QString MoveInPlaceIfFree(const QString& from, const QString& to, bool& taken)
{
    taken = false;
    const TRenameEnds ends = RenameEnds(from, to);
    if (!ends.refusal.isEmpty())
        return ends.refusal;
    const int error = RenameIfFree(ends.source, ends.target);
    taken = error == EEXIST;
    return error == 0 || taken ? QString() : SystemReason(error);
}

void ShareWithGroup(const QString& path)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return;
    // An O_PATH descriptor reads and writes nothing: its close drops no lock.
    const TFd file(::openat(folder.fd.Get(), folder.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (file.Get() >= 0)
        ShareWithGroup(file.Get(), folder.fd.Get());
}

QString MakeFolder(const QString& path)
{
    const TFolder parent = Walk(path, true);
    if (parent.fd.Get() < 0)
        return parent.refusal;
    ::mkdirat(parent.fd.Get(), parent.name.constData(), 0777);
    struct stat st {};
    if (!Stat(parent, st))
        return SystemReason();
    return S_ISDIR(st.st_mode) ? QString() : NotPlainReason(path, st.st_mode, true);
}

void RemoveDatabaseFile(const QString& path)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return;
    ::unlinkat(folder.fd.Get(), folder.name.constData(), 0);
    RemoveSideFiles(folder.fd.Get(), folder.name);
}

void RemoveDatabaseSideFiles(const QString& path)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() >= 0)
        RemoveSideFiles(folder.fd.Get(), folder.name);
}

QString SqliteName(const QString& path)
{
    const TSplit split = Split(path);
    const QString root = QFileInfo(split.root).canonicalFilePath();
    const QString resolved = QDir::cleanPath((root.isEmpty() ? split.root : root) + QLatin1Char('/')
                                             + split.below.join(QLatin1Char('/')));
    return QStringLiteral("file:") + QString::fromLatin1(Name(resolved).toPercentEncoding("/"))
        + QStringLiteral("?vfs=") + QString::fromLatin1(NoFollowVfs());
}

} // namespace HomeFiles
