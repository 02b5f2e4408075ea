#include "Schema.h"
#include "AppPaths.h"
#include "Connection.h"
#include "DbError.h"
#include "HomeTemporaries.h"
#include "SchemaTables.h"
#include "Transaction.h"
#include <QFileInfo>
#include <QLatin1Char>
#include <QLatin1String>

namespace Schema {

// numeric(28,6) keeps SQLite's NUMERIC affinity: a whole value is stored as an
// integer (3.0 as 3), any other as a double of 15 significant digits, and text that
// reads as a number is converted on the way in. Query edits round to 6 places
// before they are written (TQuery::Post); bit stays the declared type so that
// reads can give "True"/"False".
QString SqlType(const QString& word)
{
    const QString w = word.simplified().toLower();
    if (w == QLatin1String("counter"))
        return QStringLiteral("integer primary key autoincrement");
    if (w.startsWith(QLatin1String("varchar")) || w.startsWith(QLatin1String("nvarchar")))
        return QString(w).remove(QLatin1Char(' ')) + QStringLiteral(" collate nocase");
    if (w == QLatin1String("text") || w == QLatin1String("memo"))
        return QStringLiteral("text collate nocase");
    return QString(w).remove(QLatin1Char(' '));
}

QStringList Indexes(const QString& table, const QStringList& columnLists)
{
    QStringList statements;
    for (const QString& cols : columnLists)
        statements << QStringLiteral("create index ix_%1_%2 on %1 (%3)").arg(table, QString(cols).replace(QLatin1Char(','), QLatin1Char('_')), cols);
    return statements;
}

namespace {

std::vector<TTableDef> Collect()
{
    std::vector<TTableDef> all;
    for (auto part : {SystemTables, MasterTables, DocumentTables, LedgerTables}) {
        auto tables = part();
        std::move(tables.begin(), tables.end(), std::back_inserter(all));
    }
    for (TTableDef& t : all)
        if (SeatedTables().contains(t.name))
            t.columns.push_back(kSeatColumn);
    return all;
}

TTableDef CatalogTable()
{
    return {"jxc_xtzt",
            {{"id", "Counter"},
             {"zt_sn", "varchar (8)"},
             {"zt_name", "nvarchar (32)"},
             {"zt_default", "bit"},
             {"zt_forbid", "bit"},
             {"zt_note", "nvarchar (32)"},
             {"zt_dbname", "varchar (64)"},
             {"zt_dbpwd", "varchar (32)"}},
            {"insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,zt_dbpwd) "
             "values ('100001','默认帐套',1,0,'','" + AppPaths::kDefaultDbName + "','')"},
            {}};
}

void CreateFrom(TConnection& conn, const TTableDef& t)
{
    if (conn.TableExists(t.name))
        conn.Exec(QStringLiteral("drop table ") + t.name);
    conn.Exec(CreateStatement(t));
    for (const QString& s : t.seeds)
        conn.Exec(s);
    for (const QString& s : t.indexes)
        conn.Exec(s);
}

// Builds a new database file beside its final name, under a name of this
// program's own, and moves it into place only while nothing stands there, so a
// failure never leaves a half-made account set behind, and two programs making
// the same file at once (two clerks' first starts of a new home) never touch
// each other's: the first in place is the file, the other's is dropped.
template <typename Fill>
void CreateFile(const QString& path, Fill fill)
{
    HomeFiles::TTemporary temp;
    if (const QString failure = temp.MakeBeside(path); !failure.isEmpty())
        throw EDbError(QStringLiteral("Could not create file '%1': %2").arg(path, failure));
    {
        TConnection conn(QStringLiteral("schema-") + temp.Path());
        conn.Open(temp.Path(), true);
        TTransaction tx(conn);
        fill(conn);
        conn.ExecControl(QStringLiteral("pragma application_id=") + QString::number(DrawSetIdentity()));
        tx.Commit();
        conn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
    } // closed before the file moves: a failure or another start's file first drops it, with its log
    bool taken = false;
    if (const QString failure = temp.MoveIntoPlaceIfFree(path, taken); !failure.isEmpty())
        throw EDbError(QStringLiteral("Could not create file '%1': %2").arg(path, failure));
}

} // namespace

const QStringList& SeatedTables()
{
    static const QStringList tables = {
        QStringLiteral("jxc_jhsp"),    QStringLiteral("jxc_thsp"),    QStringLiteral("jxc_lsxssp"),
        QStringLiteral("jxc_xsthsp"),  QStringLiteral("jxc_scrksp"),  QStringLiteral("jxc_bmlysp"),
        QStringLiteral("jxc_kcpdsp"),  QStringLiteral("jxc_dbsp"),    QStringLiteral("jxc_bssp"),
        QStringLiteral("jxc_bysp"),    QStringLiteral("jxc_scjgdlb"), QStringLiteral("jxc_scjgdpl"),
        QStringLiteral("jxc_planlb"),  QStringLiteral("jxc_planpl"),  QStringLiteral("jxc_tempspxf"),
        QStringLiteral("jxc_scjgdpltmp"),
    };
    return tables;
}

const std::vector<TTableDef>& AllTables()
{
    static const std::vector<TTableDef> all = Collect();
    return all;
}

const TTableDef& Table(const QString& name)
{
    for (const TTableDef& t : AllTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw EDbError(QStringLiteral("Unknown table %1").arg(name));
}

QString CreateStatement(const TTableDef& t)
{
    QStringList cols;
    for (const TColumnDef& c : t.columns)
        cols << c.name + QLatin1Char(' ') + SqlType(c.type);
    return QStringLiteral("create table ") + t.name + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void CreateTable(TConnection& conn, const QString& name)
{
    TTransaction tx(conn);
    CreateFrom(conn, Table(name));
    tx.Commit();
}

void CreateAllTables(TConnection& conn)
{
    TTransaction tx(conn);
    for (const TTableDef& t : AllTables())
        CreateFrom(conn, t);
    tx.Commit();
}

void CreateAccountSetFile(const QString& path)
{
    CreateFile(path, [](TConnection& conn) {
        for (const TTableDef& t : AllTables())
            CreateFrom(conn, t);
    });
}

void CreateCatalogFile(const QString& path)
{
    CreateFile(path, [](TConnection& conn) { CreateFrom(conn, CatalogTable()); });
}

void EnsureDefaultFiles()
{
    const QString db = AppPaths::DataFile(AppPaths::kDefaultDbName);
    if (!QFileInfo::exists(db))
        CreateAccountSetFile(db);
    const QString catalog = AppPaths::DataFile(AppPaths::kCatalogDbName);
    if (!QFileInfo::exists(catalog))
        CreateCatalogFile(catalog);
}

} // namespace Schema
