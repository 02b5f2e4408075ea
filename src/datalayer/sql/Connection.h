#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class TConnection;

// A new set identity, as a set's file header keeps it (never 0).
qint32 DrawSetIdentity();

// An ordering term by a Chinese name in pinyin order: "<column> collate pinyin".
inline QString PinyinOrder(const QString& column) { return column + QStringLiteral(" collate pinyin"); }

// A prepared statement borrowed from its connection's cache; reset when released.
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
    TConnection& conn;
    QString sql;
    sqlite3_stmt* stmt = nullptr;
};

// One open SQLite database. Qt's QSQLITE driver owns the file; the raw handle
// is used for prepared statements, column metadata and our SQL functions: the
// books' round(), seat() (Seat.h) and the collation "pinyin" for orderings by a
// Chinese name.
class TConnection {
public:
    explicit TConnection(QString name);
    ~TConnection();

    void Open(const QString& path, bool createIfMissing = false);
    void OpenMemory();
    void Close();
    bool Connected() const { return db != nullptr; }
    const QString& Path() const { return path; }
    const QString& Name() const { return name; }

    // Runs one statement with bound values; returns the number of changed rows.
    int Exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ';' (schema scripts).
    void ExecScript(const QString& sql);
    qint64 LastInsertId() const;
    bool TableExists(const QString& table);
    QStringList TableColumns(const QString& table);

    sqlite3* Handle() const { return db; }
    // Throws EDbError when the file opened was deleted or replaced meanwhile:
    // its device and inode are no longer those opened, or another file was
    // copied over it in place (the set identity in its header differs). A
    // write would go to a file nobody sees, or mix this log into another file.
    // Reads the header from the file itself, once per write transaction.
    void CheckFileIdentity();
    // A set without an identity in its header (made before sets had one) gets one.
    void GiveSetIdentity();

    struct TFileIdentity {
        quint64 device = 0, inode = 0; // 0: a database in memory
        quint32 set = 0;               // 0: none known
    };
    [[noreturn]] void Fail(const QString& what) const;

    // Transaction nesting depth, kept by TTransaction.
    int depth = 0;

private:
    friend class TStatement;
    sqlite3_stmt* Acquire(const QString& sql);
    void Release(const QString& sql, sqlite3_stmt* stmt);
    void ClearCache();
    void Configure();
    void RecordFileIdentity();

    QString name;
    QString path;
    sqlite3* db = nullptr;
    TFileIdentity identity;
    std::unordered_multimap<QString, sqlite3_stmt*> cache;
};
