#include "SetLog.h"
#include "DbFileCheck.h"
#include "HomeFiles.h"
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <vector>
#include <unistd.h>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Each set's path, with the number of this program's connections on it.
QHash<QString, int>& OpenSets()
{
    static QHash<QString, int> sets;
    return sets;
}

QString SetKey(const QString& setPath) { return QDir::cleanPath(QFileInfo(setPath).absoluteFilePath()); }

constexpr int kWalHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
constexpr int kDatabaseHeaderBytes = 100;

quint32 Be32(const char* at) { return qFromBigEndian<quint32>(at); }

// SQLite's log checksum: pairs of 32-bit words in the byte order the log's magic names.
void Checksum(const char* data, qsizetype bytes, bool bigEndian, quint32& s1, quint32& s2)
{
    for (qsizetype i = 0; i + 8 <= bytes; i += 8) {
        const quint32 a = bigEndian ? Be32(data + i) : qFromLittleEndian<quint32>(data + i);
        const quint32 b = bigEndian ? Be32(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
        s1 += a + s2;
        s2 += b + s1;
    }
}

// What a log holds: whether any transaction committed in it, and the copies of
// page 1 (the database header) that its committed transactions wrote.
struct TLogPages {
    bool exists = false;
    QByteArray salts; // the log header's salts, as the shared memory keeps them
    qint64 length = 0;
    int pageSize = 0;
    bool committed = false;
    std::optional<TDatabaseHeader> first, last;
    QSet<quint32> identities;
};

TDatabaseHeader HeaderOf(const QByteArray& bytes, qint64 fileSize)
{
    TDatabaseHeader header;
    header.bytes = bytes.left(kDatabaseHeaderBytes);
    header.fileSize = fileSize;
    return header;
}

// The log is read a part at a time, whole frames each: a log may be as long
// as the set, and is never held in memory whole.
constexpr qint64 kLogPartBytes = 4 << 20;

TLogPages ReadLog(const QString& logPath)
{
    TLogPages log;
    const HomeFiles::TRead head = HomeFiles::ReadPart(logPath, kWalHeaderBytes);
    if (head.missing || !head.failure.isEmpty())
        return log;
    log.exists = true;
    log.length = head.size;
    if (head.bytes.size() < kWalHeaderBytes)
        return log;
    const char* h = head.bytes.constData();
    const quint32 magic = Be32(h);
    if ((magic & 0xFFFFFFFE) != 0x377F0682)
        return log;
    const bool bigEndian = magic & 1;
    quint32 s1 = 0, s2 = 0;
    Checksum(h, 24, bigEndian, s1, s2);
    const int pageSize = int(Be32(h + 8));
    if (s1 != Be32(h + 24) || s2 != Be32(h + 28) || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)))
        return log;
    log.salts = head.bytes.mid(16, 8);
    log.pageSize = pageSize;
    std::vector<TDatabaseHeader> pending;
    const qint64 frame = kFrameHeaderBytes + pageSize;
    const qint64 framesPerPart = std::max<qint64>(1, kLogPartBytes / frame);
    for (qint64 offset = kWalHeaderBytes;; offset += framesPerPart * frame) {
        const HomeFiles::TRead part = HomeFiles::ReadPart(logPath, framesPerPart * frame, offset);
        if (!part.failure.isEmpty() || part.missing)
            return log;
        for (qsizetype at = 0; at + frame <= part.bytes.size(); at += frame) {
            const char* f = part.bytes.constData() + at;
            if (Be32(f) == 0 || QByteArray::fromRawData(f + 8, 8) != log.salts)
                return log;
            Checksum(f, 8, bigEndian, s1, s2);
            Checksum(f + kFrameHeaderBytes, pageSize, bigEndian, s1, s2);
            if (s1 != Be32(f + 16) || s2 != Be32(f + 20))
                return log;
            if (Be32(f) == 1)
                pending.push_back(HeaderOf(QByteArray(f + kFrameHeaderBytes, kDatabaseHeaderBytes), 0));
            if (Be32(f + 4) == 0)
                continue;
            log.committed = true; // a commit frame ends a transaction
            for (const TDatabaseHeader& copy : pending) {
                if (!log.first)
                    log.first = copy;
                log.last = copy;
                log.identities.insert(copy.SetIdentity());
            }
            pending.clear();
        }
        if (part.bytes.size() < framesPerPart * frame)
            return log;
    }
}

TDatabaseHeader ReadFileHeader(const QString& setPath)
{
    const HomeFiles::TRead read = HomeFiles::ReadPart(setPath, kDatabaseHeaderBytes);
    if (read.missing || !read.failure.isEmpty())
        return {};
    return HeaderOf(read.bytes, read.size);
}

// Another program has the set open: it holds a lock on its shared memory's
// "dead man switch" byte for as long as it does (SQLite's unix file system).
bool SharedMemoryHeld(const QString& shmPath)
{
    // Never through a link, nor waiting on a pipe left in its place.
    const int fd = ::open(QFile::encodeName(shmPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// The shared memory indexes frames of a log that is not the one beside the
// set (it was moved aside, or another took its place): reading through it fails.
bool IndexesAnotherLog(const QString& shmPath, const TLogPages& log)
{
    const QByteArray index = HomeFiles::ReadPart(shmPath, 48).bytes;
    if (index.size() < 48 || index[12] == 0)
        return false;
    const quint32 frames = qFromUnaligned<quint32>(index.constData() + 16); // in the machine's own order
    if (frames == 0)
        return false;
    return !log.exists || index.mid(32, 8) != log.salts
        || log.length < kWalHeaderBytes + qint64(frames) * (kFrameHeaderBytes + log.pageSize);
}

bool LogMatchesFile(const QString& setPath, bool held)
{
    const TLogPages log = ReadLog(setPath + QStringLiteral("-wal"));
    if (held && IndexesAnotherLog(setPath + QStringLiteral("-shm"), log))
        return false;
    if (!log.committed)
        return true;
    const TDatabaseHeader file = ReadFileHeader(setPath);
    if (!file.IsDatabase() || !file.WalMode())
        return false;
    // Every transaction raises the write counter, so every one leaves a copy of
    // page 1 in the log; a log with none was left by an earlier build, whose
    // writes outside a transaction raised nothing, and is taken as it was then.
    if (!log.first)
        return true;
    if (file.SetIdentity() != 0 && !log.identities.contains(file.SetIdentity()))
        return false;
    // The log began on the file as it then was: its first transaction raised
    // the counter by one at most, and no checkpoint goes past its end.
    const qint64 counter = file.WriteCounter();
    return counter + 1 >= qint64(log.first->WriteCounter()) && counter <= qint64(log.last->WriteCounter());
}

// What a program that read the set read-only left beside it: SQLite makes
// the log and the shared memory with the set's own mode and, read-only,
// removes neither, and a later program that may not write the shared memory
// stays read-only. Once no program holds the set, those this user may not
// write and that hold nothing go: the shared memory (SQLite rebuilds it) and
// a log without a committed transaction.
void RemoveWhatAReadOnlyReadLeft(const QString& setPath)
{
    const QString log = setPath + QStringLiteral("-wal"), shm = setPath + QStringLiteral("-shm");
    if (SharedMemoryHeld(shm))
        return;
    if (MayNotWrite(shm))
        QFile::remove(shm);
    if (MayNotWrite(log) && !ReadLog(log).committed)
        QFile::remove(log);
}

constexpr int kLooks = 20;
constexpr int kLookPauseMs = 50;

} // namespace

void NoteSetOpened(const QString& setPath) { ++OpenSets()[SetKey(setPath)]; }

void NoteSetClosed(const QString& setPath)
{
    const auto it = OpenSets().find(SetKey(setPath));
    if (it != OpenSets().end() && --it.value() == 0)
        OpenSets().erase(it);
}

bool SetOpenInThisProgram(const QString& setPath) { return OpenSets().contains(SetKey(setPath)); }

TLogClaim ClaimSetLog(const QString& setPath)
{
    if (SetOpenInThisProgram(setPath))
        return TLogClaim::Ours;
    RemoveWhatAReadOnlyReadLeft(setPath);
    for (int look = 1;; ++look) {
        const bool held = SharedMemoryHeld(setPath + QStringLiteral("-shm"));
        if (LogMatchesFile(setPath, held))
            return TLogClaim::Ours;
        if (look == kLooks)
            return !held && MoveLogAside(setPath) ? TLogClaim::KeptAside : TLogClaim::Foreign;
        QThread::msleep(kLookPauseMs);
    }
}

bool FileMayLackWrites(const QString& setPath)
{
    return SetOpenInThisProgram(setPath) || SharedMemoryHeld(setPath + QStringLiteral("-shm"))
        || ReadLog(setPath + QStringLiteral("-wal")).committed;
}

bool MoveLogAside(const QString& setPath)
{
    const QString log = setPath + QStringLiteral("-wal");
    if (!QFileInfo::exists(log))
        return false;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = KeptLogPath(setPath, stamp);
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = KeptLogPath(setPath, stamp + QLatin1Char('-') + QString::number(n));
    if (!HomeFiles::MoveInPlace(log, kept).isEmpty())
        return false;
    HomeFiles::ShareWithGroup(kept); // whichever clerk's start kept it, the group may recover it
    return true;
}

namespace {
const QString kForeignLogMark = QStringLiteral(": the log beside it was written for another file");
}

QString ForeignLogRefusal(const QString& setPath) { return FileRefusal(setPath, kForeignLogMark); }

QString ForeignLogTextFor(const QString& fileName, bool starting)
{
    return L("帐套文件 ") + fileName + L(" 在其他程序使用它的时候被替换过：它旁边的日志文件（") + fileName
        + L("-wal）是原来那个文件的，不属于现在的文件。本系统没有打开这个帐套，也没有写入任何数据。\r\n\r\n"
            "请退出所有使用该帐套的程序，然后重新启动本系统。")
        + (starting ? L("\r\n\r\n系统将退出！") : L("刚才的操作没有完成。"));
}

QString ForeignLogText(const QString& engineMessage, bool starting)
{
    const QString path = RefusedFile(engineMessage, kForeignLogMark);
    if (path.isEmpty())
        return QString();
    return ForeignLogTextFor(QFileInfo(path).fileName(), starting);
}
