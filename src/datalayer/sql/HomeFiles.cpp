#include "HomeFiles.h"
#include "AppPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1Char>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace HomeFiles {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QByteArray Name(const QString& name) { return QFile::encodeName(name); }

class TFd {
public:
    explicit TFd(int d = -1) : fd(d) {}
    ~TFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    TFd(TFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    TFd& operator=(TFd&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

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

QString SystemReason(int error = errno) { return qt_error_string(error); }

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

// The folder a path lies in, reached from its root through real folders
// only (made when missing and asked to), and the path's own name in it.
struct TFolder {
    TFd fd; // an O_PATH descriptor of the folder; -1 when refused
    QByteArray name;
    QString refusal;
    bool notPlain = false;
};

TFolder Walk(const QString& path, bool makeMissing)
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
    if (folder.fd.Get() < 0)
        folder.refusal = SystemReason(error);
    return folder;
}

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

// In a folder its group may write: a file another user owns stays as it is.
void ShareWithGroup(int fd, int folderFd)
{
    constexpr mode_t group = S_IRGRP | S_IWGRP;
    struct stat folder {}, file {};
    if (::fstat(folderFd, &folder) == 0 && (folder.st_mode & S_IWGRP) && ::fstat(fd, &file) == 0
        && S_ISREG(file.st_mode) && (file.st_mode & group) != group)
        ChangeMode(fd, (file.st_mode & 07777) | group);
}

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

// A new file beside the target, of a name nobody else has.
TFd MakeTemporary(const TFolder& folder, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = '.' + folder.name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        TFd fd(::openat(folder.fd.Get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.Get() >= 0 || errno != EEXIST)
            return fd;
    }
    return TFd();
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

TOpened OpenForWriting(const QString& path, int access)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return {-1, folder.refusal, folder.notPlain};
    struct stat st {};
    if (Stat(folder, st) && !S_ISREG(st.st_mode))
        return {-1, NotPlainReason(path, st.st_mode, false), true};
    // What took the file's place meanwhile is refused the same way.
    constexpr int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    TFd fd(::openat(folder.fd.Get(), folder.name.constData(), access | flags, 0666));
    if (fd.Get() < 0) {
        const QString reason = SystemReason();
        if (Stat(folder, st) && !S_ISREG(st.st_mode))
            return {-1, NotPlainReason(path, st.st_mode, false), true};
        return {-1, reason, false};
    }
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {-1, NotPlainReason(path, st.st_mode, false), true};
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    ShareWithGroup(fd.Get(), folder.fd.Get());
    return {fd.Release(), QString(), false};
}

TRead ReadPlain(const QString& path)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return {{}, folder.refusal};
    struct stat st {};
    if (!Stat(folder, st)) {
        const int error = errno;
        return {{}, error == ENOENT ? QString() : SystemReason(error), error == ENOENT};
    }
    if (!S_ISREG(st.st_mode))
        return {{}, NotPlainReason(path, st.st_mode, false)};
    const TFd fd(::openat(folder.fd.Get(), folder.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0)
        return {{}, SystemReason()};
    if (!S_ISREG(st.st_mode)) // what took the file's place meanwhile
        return {{}, NotPlainReason(path, st.st_mode, false)};
    TRead read;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {{}, SystemReason()};
        if (n == 0)
            return read;
        read.bytes.append(buffer, n);
    }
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
    const TFolder source = Walk(from, false), target = Walk(to, false);
    for (const TFolder* folder : {&source, &target})
        if (folder->fd.Get() < 0)
            return folder->refusal;
    struct stat st {};
    if (!Stat(source, st))
        return SystemReason();
    if (!S_ISREG(st.st_mode))
        return NotPlainReason(from, st.st_mode, false);
    if (Stat(target, st) && !S_ISREG(st.st_mode))
        return NotPlainReason(to, st.st_mode, false);
    if (::renameat(source.fd.Get(), source.name.constData(), target.fd.Get(), target.name.constData()) != 0)
        return SystemReason();
    return QString();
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

QString MakeTemporaryBeside(const QString& path, QString& temporary)
{
    const TFolder folder = Walk(path, false);
    if (folder.fd.Get() < 0)
        return folder.refusal;
    QByteArray name;
    if (MakeTemporary(folder, name).Get() < 0)
        return SystemReason();
    temporary = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFile::decodeName(name);
    return QString();
}

QString MoveIntoPlaceIfFree(const QString& from, const QString& to, bool& taken)
{
    taken = false;
    const TFolder source = Walk(from, false), target = Walk(to, false);
    for (const TFolder* folder : {&source, &target})
        if (folder->fd.Get() < 0)
            return folder->refusal;
    struct stat st {};
    if (!Stat(source, st))
        return SystemReason();
    if (!S_ISREG(st.st_mode))
        return NotPlainReason(from, st.st_mode, false);
    const int error = RenameIfFree(source, target);
    taken = error == EEXIST;
    return error == 0 || taken ? QString() : SystemReason(error);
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
