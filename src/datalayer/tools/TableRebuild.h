#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class TConnection;

// Runs change, statements that delete or rewrite much of a table, with the
// table's indexes led by one of leadingColumns set aside, and makes them
// again afterwards. Deleting most of a large table through an index whose
// order is not the table's visits it once for every row that goes, at a
// random place; without it the rows go in table order, and the index is then
// made in one sorted pass over what stays. Indexes that follow the table's
// order (a date, a number that grows with the date) are better kept: the
// deletes walk them page by page. The change must not need the indexes set
// aside to find its rows. Runs inside the caller's transaction, and no other
// statement of the connection may be reading while it does.
void WithIndexesMadeAfter(TConnection& conn, const QString& table, const QStringList& leadingColumns,
                          const std::function<void()>& change);

// While it lives, the connection is set for one bulk change of large tables
// inside a transaction; the settings it found come back when it ends.
// - Deletes zero what they remove only in pages they write anyway: a page a
//   delete or a dropped index frees is not written again full of zeros (SQLite
//   builds that zero every freed page otherwise double what a bulk delete
//   writes).
// - Index builds sort in small runs on helper threads and merge them: one
//   sort of a whole index's keys in a large cache is slower, on one core, than
//   runs that fit the processor's caches. The smaller page cache costs the
//   bulk statements nothing, since they read and write each page about once.
class TBulkChangeScope {
public:
    explicit TBulkChangeScope(TConnection& conn);
    ~TBulkChangeScope();
    TBulkChangeScope(const TBulkChangeScope&) = delete;
    TBulkChangeScope& operator=(const TBulkChangeScope&) = delete;

private:
    TConnection& conn;
    QStringList settings; // each "name=value" as found
};
