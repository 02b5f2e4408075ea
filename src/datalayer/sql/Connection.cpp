#include "Connection.h"
#include "DbError.h"
#include "DbFileCheck.h"
#include "HomeFiles.h"
#include "NumText.h"
#include "Seat.h"
#include "SetClose.h"
#include "SetLog.h"
#include "Transaction.h"
#include <QByteArray>
#include <QCollator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLatin1String>
#include <QLocale>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <cmath>
#include <sqlite3.h>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr int kCacheLimit = 128;

// SQLite's memory statistics take a global lock around each of its allocations;
// nothing here reads them, and large lists read about 8 % faster without. The
// setting must precede SQLite's first use, hence at start-up.
[[maybe_unused]] const bool kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// A statement that writes many rows through a function (round(), as the
// postings write their figures) keeps a copy of each page it changes, to undo
// itself alone. Past 64 KiB SQLite moves those copies to a temporary file,
// and every later statement of the transaction writes its copies there too:
// the approval of a 10,000-line count wrote some 95 MB to it. Kept in memory,
// they take no more than the pages the statement changes. Set at start-up too.
[[maybe_unused]] const bool kStatementJournalsInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1) == SQLITE_OK;

void SqlRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, RoundHalfAway(sqlite3_value_double(argv[0]), n));
}

// seat(): the key of this program's seat, which its staged lines carry.
void SqlSeat(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray key = SeatKey().toUtf8();
    sqlite3_result_text(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// Chinese names in the order Chinese readers expect (阿姨, 白菜, 张三), as the
// grid sorts them in memory.
int PinyinCompare(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setNumericMode(true);
        return c;
    }();
    return collator.compare(QString::fromUtf8(static_cast<const char*>(a), lengthA),
                            QString::fromUtf8(static_cast<const char*>(b), lengthB));
}

} // namespace

TStatement::TStatement(TConnection& c, const QString& text) : TStatement(c, text, TPath::Write) {}

TStatement::TStatement(TConnection& c, const QString& text, TPath p, TKeep k) : conn(c), sql(text), path(p), keep(k)
{
    const TConnection::TPrepared prepared = conn.Acquire(sql);
    stmt = prepared.stmt;
    controlsTransactions = prepared.controlsTransactions;
    conn.borrowed.insert(this);
}

// A statement the connection's close finalized is the connection's no more.
TStatement::~TStatement()
{
    if (!stmt)
        return;
    conn.borrowed.erase(this);
    if (keep == TKeep::Once)
        sqlite3_finalize(stmt);
    else
        conn.Release(sql, {stmt, controlsTransactions});
}

void TStatement::Bind(int index, const QVariant& v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        conn.Fail(sql);
}

void TStatement::Bind(const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        Bind(i + 1, params[i]);
}

bool TStatement::Step()
{
    if (!stmt)
        throw EDbError(QStringLiteral("Connection %1 is not open.").arg(conn.Name()));
    if (path == TPath::Control)
        return StepOnce();
    // A savepoint, or a rollback to one, inside a transaction would undo part
    // of it behind its guard's back; a begin or an end would let later writes
    // escape the write counter.
    if (controlsTransactions)
        conn.RefuseTransactionControl(sql);
    return conn.WritesOnItsOwn(stmt) ? StepInATransactionOfItsOwn() : StepOnce();
}

// A write outside a transaction is a transaction of its own, checked under
// the write lock and raising the write counter like every other: each
// committed transaction then leaves in the log a copy of page 1 telling whose
// file the log is.
bool TStatement::StepInATransactionOfItsOwn()
{
    TTransaction tx(conn);
    const bool row = StepOnce();
    tx.Commit();
    return row;
}

bool TStatement::StepOnce()
{
    inStep = true;
    const int rc = sqlite3_step(stmt);
    inStep = false;
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    conn.Fail(sql);
}

void TStatement::Reset()
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

int TStatement::ColumnCount() const { return sqlite3_column_count(stmt); }

QVariant TStatement::Value(int col) const
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)),
                                   sqlite3_column_bytes(stmt, col)));
    default:
        return QVariant();
    }
}

QString TStatement::Text(int col) const
{
    const int type = sqlite3_column_type(stmt, col);
    if (type == SQLITE_NULL)
        return QString();
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const char* decl = sqlite3_column_decltype(stmt, col);
        if (decl && (qstricmp(decl, "bit") == 0 || qstricmp(decl, "boolean") == 0))
            return sqlite3_column_double(stmt, col) != 0 ? QStringLiteral("True") : QStringLiteral("False");
        if (type == SQLITE_INTEGER)
            return QString::number(sqlite3_column_int64(stmt, col));
        return FloatToText(sqlite3_column_double(stmt, col));
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                             sqlite3_column_bytes(stmt, col));
}

TConnection::TConnection(QString n) : name(std::move(n)) {}

TConnection::~TConnection() { Close(); }

void TConnection::Open(const QString& file, bool createIfMissing)
{
    Close();
    if (const QString refusal = NotPlainFileRefusal(file); !refusal.isEmpty())
        throw EDbError(refusal);
    if (!createIfMissing && !QFileInfo::exists(file))
        throw EDbError(QStringLiteral("Could not find file '%1'.").arg(file));
    // SQLite takes an empty file for an empty database and would write to it;
    // an account set is never empty.
    if (!createIfMissing && QFileInfo(file).size() == 0)
        throw EDbError(QStringLiteral("'%1': file is not a database").arg(file));
    // WAL's shared memory reaches only the programs of one machine: a set
    // shared over the network would be corrupted without a word.
    if (OnNetworkShare(file))
        throw EDbError(NetworkShareRefusal(file));
    if (ClaimSetLog(file) == TLogClaim::Foreign)
        throw EDbError(ForeignLogRefusal(file));
    // SQLite would open it read-only without a word, and leave beside it what it cannot remove.
    if (const QString refusal = ReadOnlyRefusal(file); !refusal.isEmpty())
        throw EDbError(refusal);
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Never through a link, should one take the file's place meanwhile.
        qdb.setDatabaseName(HomeFiles::SqliteName(file));
        qdb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI"));
        if (!qdb.open())
            throw EDbError(QStringLiteral("Could not open file '%1': %2").arg(file, qdb.lastError().text()));
        QVariant h = qdb.driver()->handle();
        db = *static_cast<sqlite3* const*>(h.constData());
    }
    path = file;
    NoteSetOpened(path);
    HomeFiles::ShareWithGroup(path); // SQLite makes it 0644 whatever the umask
    try {
        Configure();
        RecordFileIdentity();
    } catch (const EDbError& e) {
        Close();
        throw EDbError(QStringLiteral("'%1': %2").arg(file, e.Message()));
    }
}

namespace {

// The file at a path now, by its name alone: opening a descriptor of the set
// would drop the locks SQLite holds on it in this process.
bool FileAt(const QString& file, quint64& device, quint64& inode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}

// A checkpoint of another program writes page 1 before the pages behind it,
// and a header read may meet a page being written: a file that looks replaced
// is looked at again for a while before it counts as replaced.
constexpr int kLooks = 20;
constexpr int kLookPauseMs = 50;

} // namespace

void TConnection::RecordFileIdentity()
{
    identity = {};
    TDatabaseHeader header;
    if (!FileAt(path, identity.device, identity.inode) || !ReadDatabaseHeader(db, header)) {
        identity = {};
        return;
    }
    identity.set = header.SetIdentity();
    identity.walMode = header.WalMode();
    identity.writes = header.WriteCounter();
    identity.size = header.fileSize;
    CommittedWrites(); // a read opens the log
    quint64 logDevice = 0;
    FileAt(path + QStringLiteral("-wal"), logDevice, identity.logInode);
}

quint32 TConnection::CommittedWrites()
{
    return quint32(ExecControl(QStringLiteral("pragma user_version")).toLongLong());
}

bool TConnection::LooksLikeTheSetOpened()
{
    TFileIdentity now;
    TDatabaseHeader header;
    if (!FileAt(path, now.device, now.inode) || now.device != identity.device || now.inode != identity.inode
        || !ReadDatabaseHeader(db, header) || !header.IsDatabase()
        || (header.ShorterThanItsPages() && header.fileSize < identity.size))
        return false;
    // A checkpoint only moves the counter on disk forward, and never past the
    // last write made; a copy made by vacuum (a backup) is out of WAL mode.
    if ((identity.set != 0 && header.SetIdentity() != identity.set) || (identity.walMode && !header.WalMode())
        || header.WriteCounter() < identity.writes || header.WriteCounter() > CommittedWrites())
        return false;
    // A set that gained its identity (made or upgraded since it was opened) keeps it from now on.
    identity.set = header.SetIdentity();
    identity.writes = header.WriteCounter();
    identity.size = header.fileSize;
    return true;
}

bool TConnection::StillTheSetOpened()
{
    for (int look = 1; look < kLooks; ++look) {
        if (LooksLikeTheSetOpened())
            return true;
        QThread::msleep(kLookPauseMs);
    }
    return LooksLikeTheSetOpened();
}

void TConnection::CheckFileIdentity()
{
    if (identity.inode == 0 || StillTheSetOpened())
        return;
    throw EDbError(QStringLiteral("帐套文件已被删除或被其他文件替换，本次操作没有保存！\r\n\r\n"
                                  "请退出系统，查明原因后重新启动。"));
}

bool TConnection::WritesOnItsOwn(sqlite3_stmt* stmt) const
{
    return depth == 0 && identity.inode != 0 && sqlite3_get_autocommit(db) && !sqlite3_stmt_busy(stmt)
        && !sqlite3_stmt_readonly(stmt);
}

// Transaction control is said by its call (ExecControl), never run on the write path.
void TConnection::RefuseTransactionControl(const QString& sql) const
{
    throw EDbError(QStringLiteral("a statement that controls transactions or savepoints is run through ExecControl (%1)")
                       .arg(sql.simplified().left(300)));
}

// SQLite's parser tells, while it prepares a statement, whether the statement
// controls transactions or savepoints: the text is never guessed at.
int TConnection::NoteWhatItControls(void* self, int action, const char*, const char*, const char*, const char*)
{
    if (action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT)
        static_cast<TConnection*>(self)->preparedControlsTransactions = true;
    return SQLITE_OK;
}

// The counter's new value is a text of its own in every transaction: cached,
// those texts would fill the cache and leave every other statement to be
// prepared anew each time it runs.
void TConnection::RaiseWriteCounter()
{
    if (identity.inode == 0)
        return;
    TStatement raise(*this, QStringLiteral("pragma user_version=") + QString::number(qint64(CommittedWrites()) + 1),
                     TStatement::TPath::Control, TStatement::TKeep::Once);
    raise.Step();
}

// What this program's own checkpoint wrote into the file: the counter seen on
// disk from then on, so that an older copy put back later shows.
void TConnection::NoteCheckpoint()
{
    TDatabaseHeader header;
    if (identity.inode != 0 && ReadDatabaseHeader(db, header) && (identity.set == 0 || header.SetIdentity() == identity.set))
        identity.writes = std::max(identity.writes, header.WriteCounter());
}

// SQLite's own automatic checkpoint (at its default of 1000 pages), noted.
int TConnection::CheckpointAndNote(void* self, sqlite3* db, const char* name, int frames)
{
    if (frames >= 1000) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        static_cast<TConnection*>(self)->NoteCheckpoint();
    }
    return SQLITE_OK;
}

void TConnection::GiveSetIdentity()
{
    {
        TTransaction tx(*this);
        if (ExecControl(QStringLiteral("pragma application_id")).toLongLong() != 0)
            return;
        ExecControl(QStringLiteral("pragma application_id=") + QString::number(DrawSetIdentity()));
        tx.Commit();
    }
    // Into the file itself, where CheckFileIdentity reads it; a reader may hold
    // it back until a later checkpoint.
    Checkpoint();
}

void TConnection::Checkpoint()
{
    ExecControl(QStringLiteral("pragma wal_checkpoint(passive)"));
    NoteCheckpoint();
}

qint32 DrawSetIdentity() { return qint32(QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max())); }

void TConnection::OpenMemory()
{
    Close();
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        qdb.setDatabaseName(QStringLiteral(":memory:"));
        if (!qdb.open())
            throw EDbError(qdb.lastError().text());
        QVariant h = qdb.driver()->handle();
        db = *static_cast<sqlite3* const*>(h.constData());
    }
    path = QStringLiteral(":memory:");
    Configure();
}

void TConnection::Configure()
{
    sqlite3_busy_timeout(db, kSetBusyMs);
    sqlite3_set_authorizer(db, &TConnection::NoteWhatItControls, this);
    // Reading the schema proves the file is a database before anything is written.
    Exec(QStringLiteral("select count(*) from sqlite_master"));
    if (path != QLatin1String(":memory:")) {
        SwitchToLog();
        ExecControl(QStringLiteral("pragma synchronous=normal"));
        // Walks of the ledger read the pair index and fetch rows from all over
        // the table: a page cache of the default 2 MB rereads pages from the
        // system's cache all the time.
        ExecControl(QStringLiteral("pragma cache_size=-131072"));
        sqlite3_wal_hook(db, &TConnection::CheckpointAndNote, this);
    }
    sqlite3_create_function(db, "round", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, SqlRound, nullptr, nullptr);
    sqlite3_create_function(db, "round", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, SqlRound, nullptr, nullptr);
    sqlite3_create_function(db, "seat", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, SqlSeat, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "pinyin", SQLITE_UTF8, nullptr, PinyinCompare, nullptr);
}

// A file of the old journal (a set copied in) is switched to the log under
// its write lock, taken while the switch holds its read lock: SQLite answers
// busy at once, not waiting into a deadlock, where another program holds the
// write lock meanwhile, two first starts of one home switching it together
// among them. The switch waits for it as any write waits, trying again.
void TConnection::SwitchToLog()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            ExecControl(QStringLiteral("pragma journal_mode=wal"));
            return;
        } catch (const EDbError&) {
            if ((sqlite3_errcode(db) & 0xff) != SQLITE_BUSY || waited.elapsed() >= kSetBusyMs)
                throw;
        }
        QThread::msleep(10);
    }
}

// Reads that fail (the log another program's shared memory indexes was moved
// away) leave the question open: the file then counts as not the set.
bool TConnection::SurelyTheSetOpened() noexcept
{
    try {
        return StillTheSetOpened();
    } catch (...) {
        return false;
    }
}

void TConnection::Close() noexcept
{
    if (!db && !QSqlDatabase::contains(name))
        return;
    // A file that is no longer the set opened takes nothing of this program
    // at its end: no checkpoint into it, and no log left where the next start
    // would replay it onto that file.
    const bool keepLog = db && identity.inode != 0 && !SurelyTheSetOpened();
    if (keepLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const QString closedPath = path;
    const TFileIdentity opened = identity;
    ClearCache();
    FinalizeBorrowed();
    db = nullptr;
    depth = 0;
    identity = {};
    {
        QSqlDatabase qdb = QSqlDatabase::database(name, false);
        qdb.close();
    }
    QSqlDatabase::removeDatabase(name);
    NoteSetClosed(closedPath);
    path.clear();
    AfterSqliteClose(closedPath);
    // SQLite's close folds the log only when no other program holds the set
    // at that instant: programs ending together would each leave it there.
    if (keepLog)
        KeepLogAside(closedPath, opened.logInode);
    else if (opened.inode != 0)
        LeaveTheSetWhole(closedPath, opened.device, opened.inode);
}

// Only the log this program wrote: one another program made since is its own.
void TConnection::KeepLogAside(const QString& file, quint64 logInode)
{
    quint64 device = 0, inode = 0;
    if (logInode != 0 && FileAt(file + QStringLiteral("-wal"), device, inode) && inode == logInode)
        MoveLogAside(file);
}

void TConnection::ClearCache()
{
    for (auto& [sql, prepared] : cache)
        sqlite3_finalize(prepared.stmt);
    cache.clear();
}

// SQLite closes no file while a statement on it is unfinalized: one still
// borrowed (a query amid its rows, a loop the program's end cut short) would
// keep the whole set from its file, and a transaction open from being rolled
// back. Inside a statement's own step (the end came from a callback within
// SQLite, such as vacuum's progress) nothing is finalized under it: the
// statements stay open, and so does the file.
void TConnection::FinalizeBorrowed()
{
    if (std::any_of(borrowed.begin(), borrowed.end(), [](const TStatement* st) { return st->inStep; }))
        return;
    for (TStatement* st : borrowed) {
        sqlite3_finalize(st->stmt);
        st->stmt = nullptr;
    }
    borrowed.clear();
}

TConnection::TPrepared TConnection::Acquire(const QString& sql)
{
    if (!db)
        throw EDbError(QStringLiteral("Connection %1 is not open.").arg(name));
    if (auto it = cache.find(sql); it != cache.end()) {
        const TPrepared prepared = it->second;
        cache.erase(it);
        return prepared;
    }
    TPrepared prepared;
    const QByteArray text = sql.toUtf8();
    preparedControlsTransactions = false;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared.stmt, nullptr) != SQLITE_OK)
        Fail(sql);
    if (!prepared.stmt)
        throw EDbError(QStringLiteral("Empty statement: %1").arg(sql));
    prepared.controlsTransactions = preparedControlsTransactions;
    return prepared;
}

void TConnection::Release(const QString& sql, const TPrepared& prepared)
{
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    if (!db || cache.size() >= kCacheLimit) {
        sqlite3_finalize(prepared.stmt);
        return;
    }
    cache.emplace(sql, prepared);
}

void TConnection::Fail(const QString& what) const
{
    const QString err = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("not connected");
    throw EDbError(QStringLiteral("%1 (%2)").arg(err, what.simplified().left(300)));
}

int TConnection::Exec(const QString& sql, const QVariantList& params)
{
    TStatement st(*this, sql);
    st.Bind(params);
    while (st.Step()) {
    }
    return sqlite3_changes(db);
}

QVariant TConnection::ExecControl(const QString& sql, const QVariantList& params)
{
    TStatement st(*this, sql, TStatement::TPath::Control);
    st.Bind(params);
    if (!st.Step())
        return QVariant();
    const QVariant first = st.Value(0);
    while (st.Step()) {
    }
    return first;
}

qint64 TConnection::LastInsertId() const { return sqlite3_last_insert_rowid(db); }

bool TConnection::TableExists(const QString& table)
{
    TStatement st(*this, QStringLiteral("select 1 from sqlite_master where type='table' and name=? collate nocase"));
    st.Bind({table});
    return st.Step();
}

QStringList TConnection::TableColumns(const QString& table)
{
    QStringList cols;
    TStatement st(*this, QStringLiteral("select name from pragma_table_info(?)"));
    st.Bind({table});
    while (st.Step())
        cols << st.Value(0).toString();
    return cols;
}
