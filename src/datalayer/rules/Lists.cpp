/*
 * Reads list contents and default rows from master tables, tests whether rows exist, and writes
 * regions and goods classes. List functions run their SELECT on a shared named query and copy the
 * rows out before returning, so the result outlives the next use of that query. Table names,
 * column names and clauses are spliced into the SQL and must come from the program; values to
 * compare with are bound as parameters.
 */
#include "Lists.h"
#include "datalayer/sql/DataModule.h"
#include "Numbering.h"
#include "Pinyin.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1String>

namespace {

QStringList TrimmedTexts(const QString& table, const QString& textColumn, const QString& order)
{
    // QueryTmp is shared, so a caller still stepping through its own rows on it would lose them
    // here.
    TQuery& q = F_DataModule->Q(QStringLiteral("QueryTmp"));
    OpenQuery(q, QStringLiteral("select * from %1 order by %2").arg(table, order));
    QStringList texts;
    for (q.First(); !q.Eof(); q.Next())
        texts << q.FieldByName(textColumn).AsString().trimmed();
    return texts;
}

// The texts are kept as stored, unlike the trimmed ones of the plain lists. Both columns are
// looked up by name in a "select *", so they must be columns of the table read.
TKeyedItems ReadKeyedItems(TQuery& q, const QString& sql, const QString& textColumn, const QString& keyColumn,
                           const QVariantList& params = {})
{
    OpenQuery(q, sql, params);
    TKeyedItems items;
    items.reserve(q.RecordCount());
    for (q.First(); !q.Eof(); q.Next())
        items.push_back({q.FieldByName(textColumn).AsString(), q.FieldByName(keyColumn).AsString()});
    return items;
}

// The where text is either empty or a whole clause including the word "where", with one entry in
// params for each '?' in it.
TKeyedItems RowsWhere(const QString& table, const QString& textColumn, const QString& where, const QString& order,
                      const QString& keyColumn, const QVariantList& params)
{
    return ReadKeyedItems(F_DataModule->Q(QStringLiteral("QueryTmp")),
                          QStringLiteral("select * from %1 %2 order by %3").arg(table, where, order), textColumn,
                          keyColumn, params);
}

// The first query's value, or the fallback's when the first gives nothing.
QString FirstOf(const QString& sql, const QString& fallbackSql)
{
    // A row found with an empty value in the wanted column counts as nothing, so the fallback
    // query runs then too.
    const QString value = GetSqlValue(sql);
    return value.isEmpty() ? GetSqlValue(fallbackSql) : value;
}

// If several suppliers are marked default, the lowest id wins. A marked but disabled one is passed
// over in favour of the first enabled supplier.
QString DefaultSupplier(const QString& column)
{
    return FirstOf(
        QStringLiteral("select %1 from jxc_ghsxx where ghs_default<>0 and ghs_forbid=0 order by id limit 1").arg(column),
        QStringLiteral("select %1 from jxc_ghsxx where ghs_forbid=0 order by id limit 1").arg(column));
}

QString DefaultCustomer(const QString& column)
{
    return FirstOf(
        QStringLiteral("select %1 from jxc_khxx where kh_default<>0 and kh_forbid=0 order by id limit 1").arg(column),
        QStringLiteral("select %1 from jxc_khxx where kh_forbid=0 order by id limit 1").arg(column));
}

QString DefaultUser(const QString& column)
{
    // Both tests are needed for a missing name, because in SQL a null name does not equal ''.
    return FirstOf(
        QStringLiteral("select %1 from jxc_user where u_name='' or u_name is null order by id limit 1").arg(column),
        QStringLiteral("select %1 from jxc_user order by id limit 1").arg(column));
}

// Warehouses are not tested for being disabled, unlike suppliers and customers.
QString DefaultWarehouse(const QString& column)
{
    return FirstOf(QStringLiteral("select %1 from jxc_ckxx where ck_default<>0 order by id limit 1").arg(column),
                   QStringLiteral("select %1 from jxc_ckxx order by id limit 1").arg(column));
}

void EditCurrentRow(TQuery& q)
{
    // A row already being edited or inserted is left in that state, so values set earlier but not
    // yet posted are kept.
    if (q.State() == TQuery::TState::Browse)
        q.Edit();
}

} // namespace

QStringList ComboBoxItems(const QString& table, const QString& textColumn, const QString& fixedItem,
                          const QString& blankFlag, const QString& order)
{
    QStringList items;
    // Only the exact text "1" asks for the blank item; any other value, also an empty one, leaves
    // it out.
    if (blankFlag == QLatin1String("1"))
        items << QString();
    if (!fixedItem.isEmpty())
        items << fixedItem;
    // Positions in the result count the extra items: with a blank and a fixed item, the first
    // table row is at index 2.
    return items + TrimmedTexts(table, textColumn, order);
}

QStringList CxComboBoxItems(const QString& table, const QString& textColumn, const QString& fixedItem,
                            const QString& blankFlag, const QString& order)
{
    QStringList items;
    if (!fixedItem.isEmpty())
        items << fixedItem;
    if (blankFlag == QLatin1String("1"))
        items << QString();
    return items + TrimmedTexts(table, textColumn, order);
}

TKeyedItems AccountSetItems(const QString& table, const QString& textColumn, const QString& orderColumn,
                            const QString& keyColumn)
{
    // The account sets are read on a query of their own, QueryTmpZT, which leaves QueryTmp
    // untouched. Descending zt_default puts a set marked 1 before those with 0, and the order
    // column sorts within each group.
    return ReadKeyedItems(F_DataModule->Q(QStringLiteral("QueryTmpZT")),
                          QStringLiteral("select * from %1 where zt_forbid=0 order by zt_default desc,%2")
                              .arg(table, orderColumn),
                          textColumn, keyColumn);
}

TKeyedItems KeyedItems(const QString& table, const QString& textColumn, const QString& allCaption,
                       const QString& order, const QString& keyColumn)
{
    // An empty where clause makes the SELECT read the whole table.
    return KeyedItemsWhere(table, textColumn, allCaption, QString(), order, keyColumn);
}

TKeyedItems KeyedItemsWhere(const QString& table, const QString& textColumn, const QString& allCaption,
                            const QString& where, const QString& order, const QString& keyColumn,
                            const QVariantList& params)
{
    TKeyedItems items;
    // The extra item comes from the caption and not from a row, so callers must test for its key
    // before looking a row up by it.
    if (!allCaption.isEmpty())
        items.push_back({allCaption, kExtraItemKey});
    const TKeyedItems rows = RowsWhere(table, textColumn, where, order, keyColumn, params);
    items.insert(items.end(), rows.begin(), rows.end());
    return items;
}

TKeyedItems KeyedItemsWhereAllLast(const QString& table, const QString& textColumn, const QString& allCaption,
                                   const QString& where, const QString& order, const QString& keyColumn,
                                   const QVariantList& params)
{
    TKeyedItems items = RowsWhere(table, textColumn, where, order, keyColumn, params);
    // Without a where clause the caption is dropped, whereas KeyedItemsWhere adds it regardless.
    if (!allCaption.isEmpty() && !where.isEmpty())
        items.push_back({allCaption, kExtraItemKey});
    return items;
}

QString GetDefaultSupplierSn() { return DefaultSupplier(QStringLiteral("ghs_sn")); }
QString GetDefaultSupplierName() { return DefaultSupplier(QStringLiteral("ghs_name")); }
QString GetDefaultCustomerSn() { return DefaultCustomer(QStringLiteral("kh_sn")); }
QString GetDefaultCustomerName() { return DefaultCustomer(QStringLiteral("kh_name")); }
QString GetDefaultUserSn() { return DefaultUser(QStringLiteral("u_sn")); }
QString GetDefaultUserName() { return DefaultUser(QStringLiteral("u_name")); }
QString GetDefaultWarehouseSn() { return DefaultWarehouse(QStringLiteral("ck_sn")); }
QString GetDefaultWarehouseName() { return DefaultWarehouse(QStringLiteral("ck_name")); }

QString GetFirstId(const QString& table, const QString& column, const QString& value)
{
    // Ordering by id makes the answer the same each time when several rows hold the value.
    return GetSqlValue(QStringLiteral("select id from %1 where %2=? order by id limit 1").arg(table, column), {value});
}

QString GetImportFieldId(const QString& fieldCaption, const QString& tableName)
{
    // The bound values follow the '?' marks, table first, which is the reverse of this function's
    // own arguments. A caption not in the map gives an empty text.
    return GetSqlValue(QStringLiteral("select i_fieldid from jxc_import where i_tablename=? and i_fieldname=?"),
                       {tableName, fieldCaption});
}

bool RowExists(const QString& table, const QString& column, const QString& where, const QVariantList& params)
{
    // The test looks at the value and not at the row: a matching row whose column is empty or null
    // counts as absent. Pass a column that is always filled, such as id.
    return !GetSqlValue(QStringLiteral("select %1 from %2 %3 limit 1").arg(column, table, where), params).isEmpty();
}

bool HasRowWithValue(const QString& table, const QString& column, const QString& value)
{
    // Selecting id and not the tested column lets a search for an empty text succeed as well.
    return !GetSqlValue(QStringLiteral("select id from %1 where %2=? order by id desc limit 1").arg(table, column),
                        {value})
                .isEmpty();
}

// The tests and the numbering below share one write transaction with their writes.
void EnsureZone(const QString& name)
{
    if (name.isEmpty())
        return;
    TTransaction tx;
    // Leaving without a commit loses nothing, as only a read has taken place by then.
    if (!GetSqlValue(QStringLiteral("select z_name from jxc_zone where z_name=?"), {name}).isEmpty())
        return;
    // The new region gets z_default 0, so adding it does not change which region is the default.
    ExecSqlText(QStringLiteral("insert into jxc_zone (z_sn,z_name,z_jm,z_default) values (?,?,?,0)"),
                {GetNextSn(QStringLiteral("jxc_zone"), QStringLiteral("z_sn")), name, GetPyCodeAnsi(name)});
    tx.Commit();
}

void SetClassCodes(TQuery& classQuery)
{
    TTransaction tx;
    // The key is read from the stored row, which is why the row must have been posted before this
    // call.
    const QString key = classQuery.FieldByName(QStringLiteral("gc_key")).AsString();
    // The number is drawn inside the transaction that also stores it, so no other station can take
    // the same one in between.
    const QString code = GetNextClassSn(key);
    EditCurrentRow(classQuery);
    classQuery.FieldByName(QStringLiteral("gc_jm")) =
        GetPyCodeAnsi(classQuery.FieldByName(QStringLiteral("gc_name")).AsString());
    classQuery.FieldByName(QStringLiteral("gc_sn")) = code;
    // The class number repeats the row's own key: a row with gc_key 12 gets gc_cid 12.
    classQuery.FieldByName(QStringLiteral("gc_cid")) = key;
    // Posting must come before the commit, or the row would be written outside the transaction
    // that guards its code.
    classQuery.Post();
    tx.Commit();
}

// The class code gc_sn stays as it is, so goods that refer to the class by it keep their class
// after a rename. No number is drawn, and a single post writes both fields together.
void SetClassName(TQuery& classQuery, const QString& name)
{
    EditCurrentRow(classQuery);
    classQuery.FieldByName(QStringLiteral("gc_name")) = name;
    classQuery.FieldByName(QStringLiteral("gc_jm")) = GetPyCodeAnsi(name);
    classQuery.Post();
}
