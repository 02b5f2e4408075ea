#pragma once
#include "ExpectedTables.h"
#include "datalayer/sql/Connection.h"
#include <QStringList>
#include <map>

// The columns of a table as the database reports them: "name type" in order.
QStringList ActualColumns(TConnection& conn, const QString& table);
// The expected columns in the form the database reports them (Counter is the integer key).
QStringList ExpectedColumns(const TExpectedTable& table);
// Every row of a table as text, ordered by id.
QStringList TableRows(TConnection& conn, const QString& table);
// Every account-set table (not SQLite's own) with its rows.
std::map<QString, QStringList> AllRows(TConnection& conn);
