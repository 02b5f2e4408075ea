#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

class TConnection;

// A new set identity, as a set's file header keeps it (never 0).
qint32 DrawSetIdentity();

// An ordering term by a Chinese name in pinyin order: "<column> collate pinyin".
inline QString PinyinOrder(const QString& column) { return column + QStringLiteral(" collate pinyin"); }

// A prepared statement borrowed from its connection's cache; reset when released.
// It takes the write path: a write outside any transaction is a transaction
// of its own, raising the write counter like every other, and a statement
// that controls transactions or savepoints (begin, commit, rollback,
// savepoint, release, rollback to) is refused before it runs: those are said
// by their own call (ExecControl). The connection's close finalizes it
// whatever its state; stepping it after that throws, as on a connection that
// is not open.
class TStatement {
public:
    TStatement(TConnection& conn, const QString& sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    void Bind(const QVariantList& params);
    void Bind(int index, const QVariant& value); // 1-based
    bool Step();                                 // true while a row is available
    void Reset();
    int ColumnCount() const;
    QVariant Value(int col) const;
    // The text the program reads for a cell: "" for null, "True"/"False" for
    // bit columns, plain decimal text for doubles.
    QString Text(int col) const;
    sqlite3_stmt* Handle() const { return stmt; }

private:
    friend class TConnection;
    enum class TPath { Write, Control };
    // Whether the statement goes back to its connection's cache when done: one
    // whose text is never run again is finalized instead.
    enum class TKeep { Cached, Once };
    TStatement(TConnection& conn, const QString& sql, TPath path, TKeep keep = TKeep::Cached);
    bool StepOnce();
    bool StepInATransactionOfItsOwn();

    TConnection& conn;
    QString sql;
    sqlite3_stmt* stmt = nullptr;
    bool controlsTransactions = false;
    TPath path;
    TKeep keep;
    bool inStep = false; // inside sqlite3_step: a callback from within SQLite runs
};

// One open SQLite database. Qt's QSQLITE driver owns the file; the raw handle
// is used for prepared statements, column metadata and our SQL functions: the
// books' round(), seat() (Seat.h) and the collation "pinyin" for orderings by a
// Chinese name.
class TConnection {
public:
    explicit TConnection(QString name);
    ~TConnection();

    // Opens a database file read-write; throws EDbError for a file it could
    // only read (ReadOnlyRefusal), as for one that is no database.
    void Open(const QString& path, bool createIfMissing = false);
    void OpenMemory();
    // Never throws: it ends the connection whatever it finds.
    void Close() noexcept;
    bool Connected() const { return db != nullptr; }
    const QString& Path() const { return path; }
    const QString& Name() const { return name; }

    // Runs one statement with bound values through the write path (TStatement);
    // returns the number of changed rows.
    int Exec(const QString& sql, const QVariantList& params = {});
    // Runs one statement that controls transactions or the connection and its
    // files (begin, commit, rollback, savepoint, release, a pragma, vacuum) as
    // it stands: never made a transaction of its own, raising no write
    // counter. The first column of its first row, null when it gives none.
    QVariant ExecControl(const QString& sql, const QVariantList& params = {});
    qint64 LastInsertId() const;
    bool TableExists(const QString& table);
    QStringList TableColumns(const QString& table);

    sqlite3* Handle() const { return db; }
    // Throws EDbError when the file opened is no longer the set: deleted or
    // replaced meanwhile (its device and inode are not those opened), another
    // file copied over it in place (another set identity, a copy out of
    // write-ahead-log mode), an older copy of it put back (its write counter
    // went back on disk, or stands beyond any write made), or cut short (it
    // lost length and holds fewer pages than its header counts: a crash in a
    // checkpoint leaves it short too, but never shorter than it was). A
    // write would go to a file nobody sees, or mix this log into another file.
    // Reads the header through SQLite's own handle, once per write transaction.
    void CheckFileIdentity();
    // Raises the set's write counter; in every write transaction, after the check.
    void RaiseWriteCounter();
    // Folds the log into the file as far as readers allow, and notes the write
    // counter the file then holds.
    void Checkpoint();
    // A set without an identity in its header (made before sets had one) gets one.
    void GiveSetIdentity();

    struct TFileIdentity {
        quint64 device = 0, inode = 0; // 0: a database in memory
        quint32 set = 0;               // 0: none known
        bool walMode = false;          // the file was in write-ahead-log mode
        quint32 writes = 0;            // the highest write counter seen on disk
        qint64 size = 0;               // the file's length when last seen whole
        quint64 logInode = 0;          // the write-ahead log opened beside it
    };
    [[noreturn]] void Fail(const QString& what) const;

    // Transaction nesting depth, kept by TTransaction.
    int depth = 0;

private:
    friend class TStatement;
    // A statement as prepared, with what SQLite's parser said of it.
    struct TPrepared {
        sqlite3_stmt* stmt = nullptr;
        bool controlsTransactions = false; // begin, commit, rollback, savepoint, release, rollback to
    };
    // A write to the set outside any transaction: TStatement makes it one.
    bool WritesOnItsOwn(sqlite3_stmt* stmt) const;
    TPrepared Acquire(const QString& sql);
    void Release(const QString& sql, const TPrepared& prepared);
    [[noreturn]] void RefuseTransactionControl(const QString& sql) const;
    static int NoteWhatItControls(void* self, int action, const char*, const char*, const char*, const char*);
    void ClearCache();
    void FinalizeBorrowed();
    void Configure();
    void SwitchToLog();
    void RecordFileIdentity();
    bool LooksLikeTheSetOpened();
    bool StillTheSetOpened();
    bool SurelyTheSetOpened() noexcept;
    quint32 CommittedWrites();
    void NoteCheckpoint();
    static int CheckpointAndNote(void* self, sqlite3* db, const char* name, int frames);
    void KeepLogAside(const QString& file, quint64 logInode);

    QString name;
    QString path;
    sqlite3* db = nullptr;
    TFileIdentity identity;
    std::unordered_multimap<QString, TPrepared> cache;
    bool preparedControlsTransactions = false; // set by the parser's callback while preparing
    std::unordered_set<TStatement*> borrowed;
};
