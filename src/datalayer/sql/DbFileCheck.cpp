#include "DbFileCheck.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1String>
#include <QStorageInfo>
#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <sqlite3.h>

namespace {

constexpr int kHeaderBytes = 100;
const QByteArray kMagic("SQLite format 3\0", 16);

// Too short for a header or without SQLite's mark: not a database (SQLite
// itself would take an empty file for an empty database).
bool HasDatabaseHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true; // unreadable: left to the open to report
    const QByteArray h = f.read(kHeaderBytes);
    return h.size() == kHeaderBytes && h.startsWith(kMagic);
}

// Whether the main file holds every page its header counts. When it does not,
// the file was cut short, or a checkpoint was cut after writing page 1 and the
// rest still sits in the log, which SQLite replays.
bool MainFileHoldsAllPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray h = f.read(kHeaderBytes);
    if (h.size() < kHeaderBytes)
        return false;
    const auto u32 = [&h](int at) { return qFromBigEndian<quint32>(h.constData() + at); };
    const quint16 rawPageSize = qFromBigEndian<quint16>(h.constData() + 16);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const bool pageCountValid = u32(92) == u32(24) && u32(28) > 0;
    return !pageCountValid || f.size() >= pageSize * qint64(u32(28));
}

struct TReadOnlyDb {
    explicit TReadOnlyDb(const QString& path)
    {
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~TReadOnlyDb() { sqlite3_close(db); }
    // The first column of the first row, or the error.
    int Query(const char* sql, QString& out)
    {
        if (rc != SQLITE_OK)
            return rc;
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(st);
            if (r == SQLITE_ROW) {
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                r = SQLITE_OK;
            } else if (r == SQLITE_DONE) {
                r = SQLITE_OK;
            }
        }
        if (r != SQLITE_OK)
            out = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return r & 0xff;
    }
    sqlite3* db = nullptr;
    int rc;
};

QString L(const char* s) { return QString::fromUtf8(s); }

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

bool DiskFull(const QString& lower, const QString& folder, bool starting)
{
    if (lower.contains(QLatin1String("database or disk is full")) || lower.contains(QLatin1String("no space left")))
        return true;
    // The engine may call a full disk an I/O error; at the start the disk tells.
    const QStorageInfo disk(QFileInfo(folder).exists() ? folder : QFileInfo(folder).absolutePath());
    return starting && disk.isValid() && disk.bytesAvailable() < kHeaderBytes * 64;
}

} // namespace

TDbFileState ProbeDatabaseFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return FolderWritable(file.absolutePath()) ? TDbFileState::Missing : TDbFileState::ReadOnly;
    if (!HasDatabaseHeader(path))
        return TDbFileState::NotADatabase;
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return TDbFileState::ReadOnly;
    // SQLite decides: a read-only open replays the log without writing the file.
    TReadOnlyDb db(path);
    QString answer;
    const int rc = db.Query("select count(*) from sqlite_master", answer);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return TDbFileState::Locked;
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        return TDbFileState::NotADatabase;
    // Only a file shorter than its header says needs the full look.
    if (!MainFileHoldsAllPages(path) && (db.Query("pragma quick_check", answer) != SQLITE_OK || answer != QLatin1String("ok")))
        return TDbFileState::NotADatabase;
    return TDbFileState::Sound;
}

QStringList LeftoverCopies(const QString& path)
{
    QStringList found;
    for (const char* suffix : {".old", ".new", ".restore", ".part"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            found << QFileInfo(path).fileName() + QLatin1String(suffix);
    return found;
}

QString StartFailureText(TDbFileState state, const QString& fileName, bool catalogue, const QStringList& leftovers)
{
    const QString ending = L("\r\n\r\n系统将退出！");
    if (!catalogue && state == TDbFileState::Missing && !leftovers.isEmpty())
        return L("数据库文件 ") + fileName + L(" 不存在。文件夹中留有 ") + leftovers.join(L("、"))
            + L("，可能是上次替换该文件时中断留下的帐套，请核对后将其改名为 ") + fileName + L("。") + ending;
    if (!catalogue && state == TDbFileState::Missing)
        return L("数据库文件 ") + fileName + L(" 不存在，系统没有用空帐套代替它，请从备份中恢复该文件。") + ending;
    if (catalogue && state == TDbFileState::NotADatabase)
        return L("帐套目录文件 ") + fileName + L(" 已损坏，无法读取帐套列表，请从备份中恢复该文件。") + ending;
    if (state == TDbFileState::Locked)
        return L("数据库文件 ") + fileName + L(" 正被其他程序使用，请关闭该程序后重新启动本系统。") + ending;
    if (state == TDbFileState::ReadOnly)
        return L("数据库文件 ") + fileName + L(" 或其所在的文件夹是只读的，无法写入，请检查文件夹的权限。") + ending;
    return L("数据库格式不可识别！") + ending;
}

namespace {

QString DataFolderText(const QString& folder, const char* what, bool starting)
{
    return L("数据文件夹 ") + QDir::toNativeSeparators(QDir::cleanPath(folder)) + L(what)
        + (starting ? L("后重新启动本系统。\r\n\r\n系统将退出！") : L("后重试，刚才的操作没有完成。"));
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
    if (!(starting || writeRefused) || FolderWritable(dataFolder))
        return QString();
    return DataFolderText(dataFolder, " 是只读的，帐套文件无法写入，请检查文件夹的权限", starting);
}

QString CheckDatabaseCopy(const QString& path)
{
    if (!QFileInfo::exists(path))
        return L("备份文件没有生成");
    // A copy is written whole, without a log.
    if (!HasDatabaseHeader(path) || !MainFileHoldsAllPages(path))
        return L("备份文件不完整");
    TReadOnlyDb db(path);
    QString answer;
    if (db.Query("pragma quick_check", answer) != SQLITE_OK)
        return answer;
    return answer == QLatin1String("ok") ? QString() : answer;
}
