/*
 * Renders columns and rows as strings, so that tests can compare them with plain equality.
 * ActualColumns and ExpectedColumns must spell a column alike; AllRows runs TableRows on each
 * table it finds.
 */
#include "SchemaTestSupport.h"
#include <QLatin1Char>
#include <QLatin1String>

QStringList ActualColumns(TConnection& conn, const QString& table)
{
    QStringList cols;
    // An unknown table yields no rows, hence an empty list.
    TStatement st(conn, QStringLiteral("select name, type from pragma_table_info(?) order by cid"));
    st.Bind({table});
    while (st.Step())
        cols << st.Value(0).toString() + QLatin1Char(' ') + st.Value(1).toString().toLower();
    return cols;
}

QStringList ExpectedColumns(const TExpectedTable& table)
{
    QStringList cols;
    for (const QString& col : QString::fromUtf8(table.columns).split(QStringLiteral("; "))) {
        const QString name = col.section(QLatin1Char(' '), 0, 0);
        // All after the first space is the type: "x Decimal(10, 2)" gives "x decimal(10,2)".
        QString type = col.section(QLatin1Char(' '), 1).toLower().remove(QLatin1Char(' '));
        if (type == QLatin1String("counter"))
            type = QStringLiteral("integer");
        cols << name + QLatin1Char(' ') + type;
    }
    return cols;
}

QStringList TableRows(TConnection& conn, const QString& table)
{
    QStringList rows;
    // A table name cannot be bound as a parameter; the table needs an id column.
    TStatement st(conn, QStringLiteral("select * from %1 order by id").arg(table));
    while (st.Step()) {
        QStringList cells;
        for (int c = 0; c < st.ColumnCount(); ++c)
            cells << (st.Value(c).isNull() ? QStringLiteral("<null>") : st.Text(c));
        // A control character parts the cells, so that text with spaces or commas stays
        // unambiguous.
        rows << cells.join(QLatin1Char('\x1f'));
    }
    return rows;
}

std::map<QString, QStringList> AllRows(TConnection& conn)
{
    QStringList tables;
    {
        // Unescaped, the underscore would match any character.
        TStatement st(conn, QStringLiteral("select name from sqlite_master where type='table' and name like 'jxc\\_%' escape '\\'"));
        while (st.Step())
            tables << st.Value(0).toString();
    }
    std::map<QString, QStringList> all;
    for (const QString& t : tables)
        all[t] = TableRows(conn, t);
    return all;
}
