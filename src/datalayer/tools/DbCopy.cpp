#include "DbCopy.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/HomeTemporaries.h"
#include "datalayer/sql/SetLog.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLatin1String>
#include <sqlite3.h>
#include <utility>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// What a file must hold to be an account set of this program.
const char* const kAccountSetTables[] = {"jxc_admin", "jxc_role", "jxc_xtcs", "jxc_company", "jxc_goods",
                                         "jxc_goodslist", "jxc_kcsp", "jxc_ysyfk"};

// A file by SQLite's name of it: a path, or a "file:" URI that says how to read it.
class TRawDb {
public:
    TRawDb(const QString& name, int flags)
    {
        rc = sqlite3_open_v2(QFile::encodeName(name).constData(), &db, flags | SQLITE_OPEN_URI, nullptr);
    }
    ~TRawDb() { sqlite3_close(db); }
    TRawDb(const TRawDb&) = delete;
    TRawDb& operator=(const TRawDb&) = delete;

    // Runs one statement with an optional text bound to its first mark; the
    // first column of its first row, or throws with SQLite's message.
    QString Run(const char* sql, const QString& bound = {})
    {
        Opened();
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (r == SQLITE_OK && !bound.isNull()) {
            const QByteArray text = bound.toUtf8();
            r = sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        QString out;
        if (r == SQLITE_OK) {
            r = sqlite3_step(st);
            if (r == SQLITE_ROW)
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        const bool failed = r != SQLITE_OK && r != SQLITE_ROW && r != SQLITE_DONE;
        const QString message = failed ? Message() : QString();
        sqlite3_finalize(st);
        if (failed)
            throw EDbError(message);
        return out;
    }

    // Whether the file holds a whole database: SQLite's mark, and every page its header counts.
    bool WholeDatabase() const
    {
        Opened();
        TDatabaseHeader header;
        return ReadDatabaseHeader(db, header) && header.IsDatabase() && !header.ShorterThanItsPages();
    }

private:
    void Opened() const
    {
        if (rc != SQLITE_OK)
            throw EDbError(Message());
    }

    QString Message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)); }

    sqlite3* db = nullptr;
    int rc;
};

const QString kWritesBesideMark = QStringLiteral(": read-only, and its log holds writes not yet in it");

// SQLite's name of a source and how it opens it.
struct TSourceRead {
    QString name;
    int flags;
};

// A "file:" name says itself how it is read (a restore candidate, as it
// lies). A set by its path is read as a program reads it: its log known to be
// the file's own first (another file's is never copied in), and through a
// connection that, the last on the set, leaves nothing beside it. A set this
// user may not write is read as it lies (read-only, SQLite would leave beside
// it what it cannot remove), unless the file alone lacks writes: a copy
// without them is refused.
TSourceRead HowToRead(const QString& source)
{
    if (source.startsWith(QLatin1String("file:")))
        return {source, SQLITE_OPEN_READONLY};
    if (const QString refusal = NotPlainFileRefusal(source); !refusal.isEmpty())
        throw EDbError(refusal);
    if (ClaimSetLog(source) == TLogClaim::Foreign)
        throw EDbError(ForeignLogRefusal(source));
    if (ReadOnlyRefusal(source).isEmpty())
        return {HomeFiles::SqliteName(source), SQLITE_OPEN_READWRITE};
    if (FileMayLackWrites(source))
        throw EDbError(FileRefusal(source, kWritesBesideMark));
    return {AsItLies(source), SQLITE_OPEN_READONLY};
}

// The copy is made through no link that took the target's place.
void VacuumInto(const QString& source, const QString& target)
{
    const TSourceRead read = HowToRead(source);
    TRawDb db(read.name, read.flags);
    const QString name = HomeFiles::SqliteName(target);
    try {
        db.Run("vacuum into ?", name);
    } catch (const EDbError& e) {
        throw EDbError(QString(e.Message()).replace(name, target)); // the operator reads the file's own path
    }
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The operator's words for a set HowToRead refused for its log; empty for any other failure.
QString WritesBesideText(const QString& technical)
{
    const QString set = RefusedFile(technical, kWritesBesideMark);
    if (set.isEmpty())
        return QString();
    return L("帐套文件 ") + Native(set) + L(" 是只读的，而它的日志文件（") + QFileInfo(set).fileName()
        + L("-wal）中还有没有写入帐套文件的数据，或者帐套正被其他程序使用。只读地复制会漏掉这些数据，所以没有备份。"
            "\r\n\r\n请给当前用户该文件的写入权限后再备份。");
}

TDbCopier copier = VacuumInto;

const char* const kCannotMake = "无法建立或打开文件（没有写入权限，或文件夹不可用）";

// SQLite's reason in the operator's words, its own text after them.
QString CopyFailureText(const QString& technical)
{
    static const struct {
        const char* key;
        const char* text;
    } reasons[] = {
        {"disk is full", "磁盘空间不足"},
        {"no space", "磁盘空间不足"},
        {"readonly", "没有写入权限（文件或文件夹只读）"},
        {"read-only", "没有写入权限（文件或文件夹只读）"},
        {"permission", "没有访问权限"},
        {"unable to open database", kCannotMake},
        {"locked", "文件正被其他程序使用"},
        {"busy", "文件正被其他程序使用"},
        {"not a database", "不是帐套文件"},
        {"malformed", "文件已损坏"},
        {"I/O error", "读写磁盘出错"},
    };
    for (const auto& r : reasons)
        if (technical.contains(QLatin1String(r.key), Qt::CaseInsensitive))
            return L(r.text) + L("（") + technical + L("）");
    return L("复制数据库出错（") + technical + L("）");
}

std::function<void()> replaceStep;

void ReplaceStep()
{
    if (replaceStep)
        replaceStep();
}

// Puts the proved copy part in place of target in one rename, so that a cut
// at any moment leaves the old file or the new one, never none.
QString PutInPlace(HomeFiles::TTemporary& part, const QString& target)
{
    ReplaceStep();
    if (const QString failure = part.MoveInPlace(target); !failure.isEmpty())
        return L("文件无法写入：") + Native(target) + L("（") + failure + L("）");
    ReplaceStep();
    return {};
}

// A copy is a set of its own: copied back over the set it was made from while
// that is open, it is told apart from it (Connection.h, CheckFileIdentity).
void GiveOwnIdentity(const QString& part)
{
    TRawDb db(HomeFiles::SqliteName(part), SQLITE_OPEN_READWRITE);
    db.Run(QStringLiteral("pragma application_id=%1").arg(DrawSetIdentity()).toUtf8().constData());
}

// Copies source into part (an empty file of the program's own) and proves
// the copy sound; answers what went wrong.
QString CopyAndCheck(const QString& source, const QString& part)
{
    try {
        copier(source, part);
        HomeFiles::ShareWithGroup(part); // SQLite makes it 0644 whatever the umask
        QString problem = CheckDatabaseCopy(part);
        if (problem.isEmpty())
            GiveOwnIdentity(part);
        return problem;
    } catch (const std::exception& e) {
        const QString technical = QString::fromUtf8(e.what());
        for (const QString& text :
             {NotPlainFileText(technical, false), ForeignLogText(technical, false), WritesBesideText(technical)})
            if (!text.isEmpty())
                return text;
        return CopyFailureText(technical);
    }
}

// An empty file of this program's own beside target, for a copy to be
// written into: no other program writes, moves or removes it, and it goes
// with what SQLite made beside it unless it is put in place. What another
// program that ended left in that folder goes first. Empty when made, else
// what the operator is told.
QString OwnFileBeside(const QString& target, HomeFiles::TTemporary& own)
{
    HomeFiles::RemoveAbandonedTemporaries(QFileInfo(target).absolutePath());
    const QString failure = own.MakeBeside(target);
    return failure.isEmpty() ? failure : L(kCannotMake) + L("（") + failure + L("）");
}

// Whether two copies hold one database but for the set identity each copy
// draws: made from the same books (their write counters alike), page for
// page. The identity is the header's application_id, bytes 68 to 71.
bool SameButIdentity(const QString& one, const QString& other)
{
    constexpr qint64 kIdentity = 68, kIdentityEnd = 72, kChunk = 1 << 20;
    for (qint64 at = 0;; at += kChunk) {
        HomeFiles::TRead x = HomeFiles::ReadPart(one, kChunk, at), y = HomeFiles::ReadPart(other, kChunk, at);
        if (!x.failure.isEmpty() || !y.failure.isEmpty() || x.missing || y.missing || x.size != y.size
            || x.size < kIdentityEnd)
            return false;
        if (at == 0) {
            x.bytes.remove(kIdentity, kIdentityEnd - kIdentity);
            y.bytes.remove(kIdentity, kIdentityEnd - kIdentity);
        }
        if (x.bytes != y.bytes)
            return false;
        if (at + kChunk >= x.size)
            return true;
    }
}

// target, or before its extension the number n when n > 1: "总部(2).DAT".
QString NumberedName(const QString& target, int n)
{
    if (n == 1)
        return target;
    const int dot = target.lastIndexOf(QLatin1Char('.'));
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    const int at = dot > slash + 1 ? dot : int(target.size());
    return target.left(at) + QStringLiteral("(%1)").arg(n) + target.mid(at);
}

// Puts the proved copy own at target without replacing anything there. A
// name taken by a copy equal to own (the same books copied meanwhile by
// another program) is that copy's, which then stands for own; any other
// takes own to the first free of target(2), target(3), ... .
QString PutWithoutReplacing(HomeFiles::TTemporary& own, const QString& target, TCopyPlace& place)
{
    constexpr int kNames = 100;
    for (int n = 1; n <= kNames; ++n) {
        const QString name = NumberedName(target, n);
        bool taken = false;
        if (const QString failure = own.MoveIntoPlaceIfFree(name, taken); !failure.isEmpty())
            return L("文件无法写入：") + Native(name) + L("（") + failure + L("）");
        if (!taken || SameButIdentity(own.Path(), name)) {
            place = {name, taken};
            return {};
        }
    }
    return L("文件无法写入：") + Native(target) + L("（同名的文件太多）");
}

} // namespace

void SetReplaceStepHook(std::function<void()> hook) { replaceStep = std::move(hook); }

TDbCopier SetDatabaseCopier(TDbCopier c) { return std::exchange(copier, c ? std::move(c) : TDbCopier(VacuumInto)); }

QString CopyDatabaseVerified(const QString& source, const QString& target, TCopyPlace* place)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return L("文件夹不存在：") + Native(folder);
    if (const QString refusal = HomeFiles::Refusal(target); !refusal.isEmpty())
        return refusal;
    // Absolute, so that SQLite never takes it for a URI.
    HomeFiles::TTemporary own;
    if (const QString failure = OwnFileBeside(QFileInfo(target).absoluteFilePath(), own); !failure.isEmpty())
        return failure;
    TCopyPlace stands;
    QString failure = CopyAndCheck(source, own.Path());
    if (failure.isEmpty())
        failure = PutWithoutReplacing(own, target, stands);
    if (place)
        *place = stands;
    return failure;
}

QString CheckRestoreCandidate(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return L("恢复文件不存在：") + Native(path);
    // Read as it lies, the file would lose what its log holds.
    if (const QString log = path + QStringLiteral("-wal"); QFileInfo::exists(log))
        return L("所选文件不是完整的副本，它的旁边还有它的日志文件（") + QFileInfo(log).fileName() + L("）：")
            + Native(path) + L("\r\n\r\n请先退出正在使用它的程序，或者在所有程序都退出以后重新复制该文件，再恢复。");
    try {
        TRawDb db(AsItLies(path), SQLITE_OPEN_READONLY);
        if (!db.WholeDatabase())
            return L("所选文件不是数据库文件，或文件已损坏：") + Native(path);
        const QString check = db.Run("pragma integrity_check");
        if (check != QLatin1String("ok"))
            return L("所选文件已损坏（") + check + L("）：") + Native(path);
        for (const char* table : kAccountSetTables)
            if (db.Run("select count(*) from sqlite_master where type='table' and name=?", QString::fromLatin1(table)) == QLatin1String("0"))
                return L("所选文件不是本系统的帐套备份文件：") + Native(path);
    } catch (const EDbError& e) {
        return L("所选文件无法读取：") + CopyFailureText(e.Message()) + L("：") + Native(path);
    }
    return {};
}

QString RestoreDatabaseFile(const QString& candidate, const QString& dbName)
{
    if (const QString refusal = CheckRestoreCandidate(candidate); !refusal.isEmpty())
        return refusal;
    const QString target = AppPaths::DataFile(dbName);
    if (const QString refusal = NotPlainFileRefusal(target); !refusal.isEmpty())
        return NotPlainFileText(refusal, false);
    // A set the clerk may not write is refused for that, in the start's words:
    // the clerk is given write permission first. Nor could its lock be tested
    // (DatabaseInUse would take it for in use).
    if (const QString readOnly = ReadOnlyRefusal(target); !readOnly.isEmpty()) {
        const QString file = ReadOnlyFileText(readOnly, false);
        return file.isEmpty() ? ReadOnlyFolderText(readOnly, AppPaths::DataFile(QString()), false) : file;
    }
    HomeFiles::TTemporary part;
    if (const QString failure = OwnFileBeside(target, part); !failure.isEmpty())
        return failure;
    QString failure = CopyAndCheck(AsItLies(candidate), part.Path());
    if (!failure.isEmpty())
        return failure;
    TConnection& conn = F_DataModule->ADOConn;
    const bool wasOpen = conn.Connected() && QFileInfo(conn.Path()) == QFileInfo(target);
    if (wasOpen)
        conn.Close();
    // Another program on the set still writes its log: replacing the file
    // under it would lose what that log holds.
    if (QFileInfo::exists(target) && DatabaseInUse(target)) {
        part.Remove();
        if (wasOpen)
            conn.Open(target);
        return L("帐套正被本机上的其他程序使用，请先退出其他正在使用该帐套的程序，再恢复备份。");
    }
    // Closing the last connection folds the log into the file; what is left of
    // it belongs to the old file and must not be replayed into the new one.
    HomeFiles::RemoveDatabaseSideFiles(target);
    ReplaceStep();
    failure = PutInPlace(part, target);
    part.Remove(); // before the set opens: the copy's close must drop no lock of the set's
    if (wasOpen)
        conn.Open(target);
    return failure;
}
