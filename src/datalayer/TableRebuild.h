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

// While it lives, deletes on the connection zero what they remove only in
// pages they write anyway: a page a delete or a dropped index frees is not
// written again full of zeros (SQLite builds that zero every freed page
// otherwise double what a bulk delete writes). The setting it found comes
// back when it ends.
class TBulkDeleteScope {
public:
    explicit TBulkDeleteScope(TConnection& conn);
    ~TBulkDeleteScope();
    TBulkDeleteScope(const TBulkDeleteScope&) = delete;
    TBulkDeleteScope& operator=(const TBulkDeleteScope&) = delete;

private:
    TConnection& conn;
    QString secureDelete;
};
