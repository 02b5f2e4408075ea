/*
 * Drops the indexes a table was given, runs the change, and recreates each index from the
 * statement saved before its drop.
 */
#include "TableRebuild.h"
#include "Connection.h"
#include <utility>
#include <vector>

namespace {

// The name and the creating statement of each index the table was given.
std::vector<std::pair<QString, QString>> IndexesOf(TConnection& conn, const QString& table)
{
    // SQLite's own indexes for primary key and unique constraints have no sql text and cannot be
    // dropped, so they are left out here and stay in place throughout.
    TStatement st(conn, QStringLiteral("select name,sql from sqlite_master where type='index' and tbl_name=? "
                                       "and sql is not null"));
    st.Bind({table});
    std::vector<std::pair<QString, QString>> indexes;
    while (st.Step())
        indexes.emplace_back(st.Text(0), st.Text(1));
    return indexes;
}

} // namespace

void WithIndexesMadeAfter(TConnection& conn, const QString& table, const std::function<void()>& change)
{
    const auto indexes = IndexesOf(conn, table);
    for (const auto& index : indexes)
        conn.Exec(QStringLiteral("drop index ") + index.first);
    change();
    for (const auto& index : indexes)
        conn.Exec(index.second);
}
