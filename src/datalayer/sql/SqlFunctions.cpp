/*
 * Runs the program's SQL through the connections F_DataModule owns: ADOConn for the account set,
 * ADOConnZT for the catalogue, XLSConn for a loaded spreadsheet. Nothing is kept here between
 * calls, so F_DataModule must exist before any function that reaches for a connection. Database
 * errors pass through to the caller, except while a table is being dropped.
 */
#include "SqlFunctions.h"
#include "AppPaths.h"
#include "Connection.h"
#include "DataModule.h"
#include "DbError.h"
#include "Transaction.h"
#include <QLatin1String>

void SetSqlText(TQuery& query, const QString& sql) { query.SetSql(sql); }

namespace {
QString FirstValue(TConnection& conn, const QString& sql, const QVariantList& params)
{
    TStatement st(conn, sql);
    st.Bind(params);
    // No row gives a null string, which a caller testing isEmpty() cannot tell from an empty
    // value.
    if (!st.Step() || st.ColumnCount() == 0)
        return QString();
    return st.Text(0);
}
} // namespace

QString GetSqlValue(const QString& sql, const QVariantList& params)
{
    return FirstValue(F_DataModule->ADOConn, sql, params);
}

QString GetCatalogValue(const QString& sql, const QVariantList& params)
{
    return FirstValue(F_DataModule->ADOConnZT, sql, params);
}

int ExecSqlText(const QString& sql, const QVariantList& params) { return F_DataModule->ADOConn.Exec(sql, params); }

TQuery& OpenSelect(const QString& sql, const QVariantList& params)
{
    TQuery& q = F_DataModule->Q(QStringLiteral("QuerySelect"));
    q.Open(sql, params);
    return q;
}

void OpenQuery(TQuery& query, const QString& sql, const QVariantList& params) { query.Open(sql, params); }

void DropTableIfExists(const QString& table)
{
    try {
        TConnection& conn = F_DataModule->ADOConn;
        // A table name cannot be bound to a mark, so it enters the text as given and must be valid
        // SQL.
        if (conn.TableExists(table))
            conn.Exec(QStringLiteral("drop table ") + table);
    } catch (const EDbError&) {
        // A table that cannot be probed or dropped is treated as absent.
    }
}

void OpenDatabase(const QString& fileName)
{
    F_DataModule->ADOConn.Open(AppPaths::DataFile(fileName));
    TellOfKeptLogs(F_DataModule->ADOConn.Path());
}

void OpenCatalog() { F_DataModule->ADOConnZT.Open(AppPaths::DataFile(AppPaths::kCatalogDbName)); }

void CloseCatalog() { F_DataModule->ADOConnZT.Close(); }

void OpenExcelFile(const QString& path)
{
    // Closed first, so that a load that throws cannot leave the previous workbook's tables to be
    // read as the new one's.
    F_DataModule->XLSConn.Close();
    F_DataModule->LoadExcelFile(path);
}

QStringList ExcelTableNames()
{
    TConnection& conn = F_DataModule->XLSConn;
    if (!conn.Connected())
        throw EDbError(QStringLiteral("XLSConn: no spreadsheet open"));
    QStringList names;
    TStatement st(conn, QStringLiteral("select name from sqlite_master where type='table' order by rowid"));
    while (st.Step())
        names << st.Text(0);
    return names;
}

QStringList ExcelSheetTitles()
{
    TConnection& conn = F_DataModule->XLSConn;
    QStringList titles;
    if (!conn.Connected())
        return titles;
    // SQLite lists temporary tables only in sqlite_temp_master; selecting from an absent titles
    // table would throw, hence the probe.
    TStatement probe(conn, QStringLiteral("select 1 from sqlite_temp_master where name=?"));
    probe.Bind(1, QString::fromLatin1(kSheetTitlesTable));
    if (!probe.Step())
        return titles;
    TStatement st(conn, QStringLiteral("select title from ") + QLatin1String(kSheetTitlesTable) + QStringLiteral(" order by position"));
    while (st.Step())
        titles << st.Text(0);
    return titles;
}

void CloseExcelFile(const QString&) { F_DataModule->XLSConn.Close(); }

bool WriteUnlessInUse(const QString& probeSql, const QVariantList& probeParams, const std::function<void()>& write)
{
    TTransaction tx;
    // The probe must select a non-empty value: a row whose first column is empty counts as not in
    // use. Returning here, or a throw from write, leaves tx uncommitted and its destructor rolls
    // back.
    if (!GetSqlValue(probeSql, probeParams).isEmpty())
        return false;
    write();
    tx.Commit();
    return true;
}
