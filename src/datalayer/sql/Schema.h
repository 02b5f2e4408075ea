#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TConnection;

// The account-set schema, defined once: every table as a list of columns in
// the design's type words, its seed rows and the indexes we add for speed.
namespace Schema {

struct TColumnDef {
    QString name;
    QString type; // "Counter", "int", "bit", "varchar (8)", "nvarchar (32)", "text", "numeric(28,6)"
};

struct TTableDef {
    QString name;
    std::vector<TColumnDef> columns;
    QStringList seeds;   // insert statements, run in order
    QStringList indexes; // "create index ..." statements
};

const std::vector<TTableDef>& AllTables();

// The tables whose rows a seat stages (Seat.h): each carries the seat in its
// last column a_seat.
const QStringList& SeatedTables();
inline const TColumnDef kSeatColumn{QStringLiteral("a_seat"), QStringLiteral("varchar (16)")};
const TTableDef& Table(const QString& name);
QString CreateStatement(const TTableDef& table);
// The SQLite column type for a type word ("varchar (8)" -> "varchar(8) collate nocase").
QString SqlType(const QString& typeWord);

// One creation operation: drop the table if it exists, create it, seed it.
void CreateTable(TConnection& conn, const QString& name);
// Every table of an account set, in one transaction.
void CreateAllTables(TConnection& conn);
// A new account-set file at path holding every table with its seeds. A file
// another program put there meanwhile is kept: it is the one made first.
void CreateAccountSetFile(const QString& path);
// A new catalogue file at path with its built-in row for the default set; the same.
void CreateCatalogFile(const QString& path);
// Inserts the parameter row with the seed values of the columns the table has
// (an older layout may lack some).
void InsertParameterRow(TConnection& conn);
// Creates the default account set and the catalogue when they are missing.
void EnsureDefaultFiles();

} // namespace Schema
