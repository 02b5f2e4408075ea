#include "TableRebuild.h"
#include "Connection.h"
#include <utility>
#include <vector>

namespace {

// The name and the creating statement of each index the table was given.
std::vector<std::pair<QString, QString>> IndexesOf(TConnection& conn, const QString& table)
{
    TStatement st(conn, QStringLiteral("select name,sql from sqlite_master where type='index' and tbl_name=? "
                                       "and sql is not null"));
    st.Bind({table});
    std::vector<std::pair<QString, QString>> indexes;
    while (st.Step())
        indexes.emplace_back(st.Text(0), st.Text(1));
    return indexes;
}

} // namespace

void KeepOnlyRows(TConnection& conn, const QString& table, const QString& condition, const QVariantList& params)
{
    const QString kept = table + QStringLiteral("_kept");
    const auto indexes = IndexesOf(conn, table);
    // In id order both ways, so each table is written page after page.
    conn.Exec(QStringLiteral("create table %1 as select * from %2 where %3 order by rowid").arg(kept, table, condition),
              params);
    for (const auto& index : indexes)
        conn.Exec(QStringLiteral("drop index ") + index.first);
    // Without a condition the table is emptied whole; its id counter stays.
    conn.Exec(QStringLiteral("delete from ") + table);
    conn.Exec(QStringLiteral("insert into %1 select * from %2 order by rowid").arg(table, kept));
    conn.Exec(QStringLiteral("drop table ") + kept);
    for (const auto& index : indexes)
        conn.Exec(index.second);
}
