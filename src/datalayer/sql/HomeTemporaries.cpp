#include "HomeTemporaries.h"
#include "HomeFiles.h"
#include "HomeFilesInternal.h"
#include <QFile>
#include <QFileInfo>
#include <QLatin1Char>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace HomeFiles {
using namespace Internal;

namespace {

// What ends a temporary's name, after its random part.
const QByteArray kTemporaryMark = ".jxctmp";
constexpr int kRandomBase = 36;

QByteArray TemporaryName(const QByteArray& target)
{
    return '.' + target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), kRandomBase)
        + kTemporaryMark;
}

// Whether a name is one TemporaryName draws: its random part read back is
// written just so (no leading zero, no capital, no sign, within 64 bits).
bool IsTemporaryName(const QByteArray& name)
{
    if (!name.startsWith('.') || !name.endsWith(kTemporaryMark))
        return false;
    const QByteArray stem = name.chopped(kTemporaryMark.size());
    const qsizetype dot = stem.lastIndexOf('.');
    if (dot < 2) // a target's name of one character at least
        return false;
    const QByteArray random = stem.mid(dot + 1);
    bool read = false;
    const qulonglong number = random.toULongLong(&read, kRandomBase);
    return read && QByteArray::number(number, kRandomBase) == random;
}

// The temporary a name in a folder is, or is what SQLite made beside; empty for any other name.
QByteArray TemporaryNamed(const QByteArray& name)
{
    QByteArray main = name;
    for (const char* side : kSideFiles)
        if (main.endsWith(side)) {
            main.chop(qsizetype(qstrlen(side)));
            break;
        }
    return IsTemporaryName(main) ? main : QByteArray();
}

// The byte a temporary's lock covers: far past any byte SQLite locks, and
// locked for the open file description, so that neither SQLite's locks on the
// file nor its closes (which drop every lock of the process's own) touch it.
constexpr off_t kTemporaryLockByte = off_t(1) << 62;

bool LockTemporary(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kTemporaryLockByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether the name in the folder is still the file fd has open.
bool NameStillFor(int folderFd, const QByteArray& name, int fd)
{
    struct stat named {}, open {};
    return ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Whether the temporary at name is one no running program holds: locked here
// (read-locked, which a writer's lock refuses) and still the file at that
// name. fd receives it, locked.
bool Abandoned(int folderFd, const QByteArray& name, TFd& fd)
{
    fd = TFd(::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return LockTemporary(fd.Get(), F_RDLCK) && NameStillFor(folderFd, name, fd.Get());
}

// The names a folder holds, read through its descriptor; none when it cannot be listed.
QList<QByteArray> Names(int folderFd)
{
    QList<QByteArray> names;
    const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return names;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names << QByteArray(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace

// A new file beside the target, of a name nobody else has, locked before any
// other program may take it for an abandoned one: one a sweep took between
// its making and its lock goes, and another name is drawn. On a file system
// without such locks it stays unlocked, and no sweep there takes it either.
TFd Internal::MakeTemporary(const TFolder& folder, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder.name);
        TFd fd(::openat(folder.fd.Get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.Get() < 0) {
            if (errno == EEXIST)
                continue;
            return fd;
        }
        const bool locked = LockTemporary(fd.Get(), F_WRLCK);
        const bool takenBySweep = !locked && (errno == EAGAIN || errno == EACCES);
        if (!takenBySweep && NameStillFor(folder.fd.Get(), name, fd.Get())) {
            ShareWithGroup(fd.Get(), folder.fd.Get()); // another clerk's sweep must open it to see it is held
            return fd;
        }
        if (takenBySweep)
            ::unlinkat(folder.fd.Get(), name.constData(), 0);
    }
    errno = EEXIST;
    return TFd();
}

TTemporary::~TTemporary() { Remove(); }

QString TTemporary::MakeBeside(const QString& target)
{
    Remove();
    const TFolder folder = Walk(target, false);
    if (folder.fd.Get() < 0)
        return folder.refusal;
    QByteArray name;
    TFd made = MakeTemporary(folder, name);
    if (made.Get() < 0)
        return SystemReason();
    path = QFileInfo(target).absolutePath() + QLatin1Char('/') + QFile::decodeName(name);
    fd = made.Release();
    return QString();
}

QString TTemporary::MoveIntoPlaceIfFree(const QString& to, bool& taken)
{
    const QString failure = HomeFiles::MoveInPlaceIfFree(path, to, taken);
    if (failure.isEmpty() && !taken)
        Placed();
    return failure;
}

QString TTemporary::MoveInPlace(const QString& to)
{
    const QString failure = HomeFiles::MoveInPlace(path, to);
    if (failure.isEmpty())
        Placed();
    return failure;
}

// Moved into place: what SQLite may have left beside it under its own name
// (nothing, once its connections closed) belongs to no file any more.
void TTemporary::Placed()
{
    RemoveDatabaseSideFiles(path);
    Forget();
}

void TTemporary::Remove()
{
    if (!path.isEmpty())
        RemoveDatabaseFile(path);
    Forget();
}

// Moved or removed: the file is no longer this object's, and its lock goes.
// Nothing of SQLite's has it open by then, so the close drops no lock of SQLite's.
void TTemporary::Forget()
{
    path.clear();
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
}

void RemoveAbandonedTemporaries(const QString& folderPath)
{
    // The folder as it holds a file: reached from the home through real
    // folders, or, outside the home, as its path names it.
    const TFolder folder = Walk(folderPath + QStringLiteral("/x"), false);
    if (folder.fd.Get() < 0)
        return;
    const int folderFd = folder.fd.Get();
    for (const QByteArray& name : Names(folderFd)) {
        const QByteArray temporary = TemporaryNamed(name);
        if (temporary.isEmpty())
            continue;
        struct stat st {};
        if (name != temporary) { // beside a temporary: left once that is gone
            if (::fstatat(folderFd, temporary.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
                ::unlinkat(folderFd, name.constData(), 0);
            continue;
        }
        TFd held;
        if (!Abandoned(folderFd, name, held))
            continue;
        // Held under this program's lock while it goes: no program writes it meanwhile.
        ::unlinkat(folderFd, name.constData(), 0);
        RemoveSideFiles(folderFd, name);
    }
}

} // namespace HomeFiles
