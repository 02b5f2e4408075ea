#include "TableRebuild.h"
#include "datalayer/sql/Connection.h"
#include <utility>
#include <vector>

namespace {

// The name and the creating statement of each index of the table led by one
// of the columns.
std::vector<std::pair<QString, QString>> IndexesLedBy(TConnection& conn, const QString& table,
                                                      const QStringList& leadingColumns)
{
    TStatement st(conn, QStringLiteral("select m.name,m.sql,(select i.name from pragma_index_info(m.name) i "
                                       "where i.seqno=0) from sqlite_master m where m.type='index' and "
                                       "m.tbl_name=? and m.sql is not null"));
    st.Bind({table});
    std::vector<std::pair<QString, QString>> indexes;
    while (st.Step())
        if (leadingColumns.contains(st.Text(2), Qt::CaseInsensitive))
            indexes.emplace_back(st.Text(0), st.Text(1));
    return indexes;
}

QString PragmaValue(TConnection& conn, const QString& pragma)
{
    return conn.ExecControl(QStringLiteral("pragma ") + pragma).toString();
}

} // namespace

void WithIndexesMadeAfter(TConnection& conn, const QString& table, const QStringList& leadingColumns,
                          const std::function<void()>& change)
{
    const auto indexes = IndexesLedBy(conn, table, leadingColumns);
    for (const auto& index : indexes)
        conn.Exec(QStringLiteral("drop index ") + index.first);
    change();
    for (const auto& index : indexes)
        conn.Exec(index.second);
}

namespace {

// The bulk settings: the pragma and the value the scope gives it.
const std::pair<const char*, const char*> kBulkSettings[] = {
    {"secure_delete", "fast"},
    {"threads", "4"},
    {"cache_size", "-16384"},
};

} // namespace

TBulkChangeScope::TBulkChangeScope(TConnection& c) : conn(c)
{
    for (const auto& [name, value] : kBulkSettings) {
        const QString pragma = QString::fromLatin1(name);
        QString found = PragmaValue(conn, pragma);
        // secure_delete reads fast as 2 but takes it back only by name.
        if (pragma == QLatin1String("secure_delete") && found == QLatin1String("2"))
            found = QStringLiteral("fast");
        settings << pragma + QLatin1Char('=') + found;
        PragmaValue(conn, pragma + QLatin1Char('=') + QString::fromLatin1(value));
    }
}

TBulkChangeScope::~TBulkChangeScope()
{
    try {
        for (const QString& setting : std::as_const(settings))
            PragmaValue(conn, setting);
    } catch (...) {
        // A connection that cannot take a pragma keeps the setting until it is opened again.
    }
}
