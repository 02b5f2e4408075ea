#pragma once
#include <QString>
#include <QVariantList>

class TConnection;

// Keeps only the rows of a table that meet a condition (an SQL expression over
// its columns, bound to params). Deleting most of a large table visits every
// index once for each row that goes; setting the rows that stay aside,
// emptying the table and filling it again without its indexes, which are then
// made again, costs only what stays. The table keeps its definition, its ids
// and its id counter. Runs inside the caller's transaction, and no other
// statement of the connection may be reading while it does.
void KeepOnlyRows(TConnection& conn, const QString& table, const QString& condition, const QVariantList& params);
