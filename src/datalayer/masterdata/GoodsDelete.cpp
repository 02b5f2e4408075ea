/*
 * Finds the document that uses a goods, deletes goods that none uses, and changes flags, minimum
 * stock and prices. The search and the row deletes share one transaction, so the answer still
 * holds when the rows go. Tables are searched by what columns the schema gives them, not from a
 * fixed list alone. The flag and stock changes pick goods by row id, while the price change takes
 * column names and an optional class code.
 */
#include "GoodsDelete.h"
#include "datalayer/sql/DbError.h"
#include "GoodsCodeChange.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include <QFile>
#include <QLatin1String>

namespace {

bool HasColumn(const Schema::TTableDef& t, const char* name)
{
    for (const Schema::TColumnDef& c : t.columns)
        if (c.name == QLatin1String(name))
            return true;
    return false;
}

// Document line tables other than the ledger, the purchase and sales lines
// and the operators' work tables, in schema order.
QStringList OtherLineTables()
{
    QStringList tables;
    // Having both gl_djh and g_sn makes a table count as document lines, so a new kind of document
    // is searched once its table is in the schema. The tables named here are left out because
    // GoodsBusinessDoc covers them before this list.
    for (const Schema::TTableDef& t : Schema::AllTables())
        if (HasColumn(t, "gl_djh") && HasColumn(t, "g_sn") && !t.name.endsWith(QLatin1String("tmp"))
            && t.name != QLatin1String("jxc_goodslist") && t.name != QLatin1String("jxc_jhsp")
            && t.name != QLatin1String("jxc_lsxssp"))
            tables << t.name;
    return tables;
}

QString FirstDocOf(const QString& table, const QString& extra, const QString& goodsSn)
{
    return GetSqlValue(QStringLiteral("select gl_djh from %1 where g_sn=? %2 order by id limit 1").arg(table, extra),
                       {goodsSn});
}

// The only names SetPriceFromPrice accepts; a price column added to jxc_goods must be added here
// before it can be used there.
const QStringList kPriceColumns{QStringLiteral("g_sj"),  QStringLiteral("g_sj1"),  QStringLiteral("g_sj2"),
                                QStringLiteral("g_sj3"), QStringLiteral("g_sj4"),  QStringLiteral("g_sj5"),
                                QStringLiteral("g_jj"),  QStringLiteral("g_scjj"), QStringLiteral("g_pjjj")};

} // namespace

QString GoodsBusinessDoc(const QString& goodsSn)
{
    for (const char* table : {"jxc_jhsp", "jxc_lsxssp"}) {
        const QString doc = FirstDocOf(QLatin1String(table), QString(), goodsSn);
        if (!doc.isEmpty())
            return doc;
    }
    QString doc = FirstBusinessLedgerRow(goodsSn);
    // The test comes before the query, so a document found in the ledger or in an earlier table
    // ends the search; what the last table gives falls through to the final return.
    for (const QString& table : OtherLineTables()) {
        if (!doc.isEmpty())
            return doc;
        doc = FirstDocOf(table, QString(), goodsSn);
    }
    return doc;
}

TGoodsDeleteResult DeleteGoods(const QString& goodsSn)
{
    if (goodsSn.compare(kPseudoGoodsSn, Qt::CaseInsensitive) == 0)
        return {TGoodsDeleteResult::Pseudo, {}};
    {
        TTransaction tx;
        const QString doc = GoodsBusinessDoc(goodsSn);
        if (!doc.isEmpty())
            return {TGoodsDeleteResult::InUse, doc};
        ExecSqlText(QStringLiteral("delete from jxc_plxx where g_sn=? or pl_gsn=?"), {goodsSn, goodsSn});
        for (const char* table : {"jxc_goodslist", "jxc_kcsp", "jxc_goods"})
            ExecSqlText(QStringLiteral("delete from %1 where g_sn=?").arg(QLatin1String(table)), {goodsSn});
        tx.Commit();
    }
    // A file delete cannot be rolled back, so it waits until the rows are committed and the
    // transaction's block has ended.
    QFile::remove(GoodsPicturePath(goodsSn));
    return {};
}

void SetGoodsForbidden(qint64 id, bool on)
{
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=? where id=? and g_sn<>?"), {on ? 1 : 0, id, kPseudoGoodsSn});
}

void ToggleGoodsForbidden(const QList<qint64>& ids)
{
    TTransaction tx;
    // Each goods flips from its own state, so a selection with flags 1 and 0 ends as 0 and 1. A
    // null flag takes the else branch and becomes 1, and an id listed twice ends as it began.
    for (qint64 id : ids)
        ExecSqlText(QStringLiteral("update jxc_goods set g_jy=case when g_jy<>0 then 0 else 1 end "
                                   "where id=? and g_sn<>?"),
                    {id, kPseudoGoodsSn});
    tx.Commit();
}

void SetMinimumStock(const QList<qint64>& ids, double value)
{
    TTransaction tx;
    for (qint64 id : ids)
        ExecSqlText(QStringLiteral("update jxc_goods set g_zdkc=? where id=?"), {value, id});
    tx.Commit();
}

void SetPriceFromPrice(const QString& targetColumn, const QString& sourceColumn, double factor, const QString& classSn)
{
    // Column names cannot be bound as parameters and go into the statement text, so both are
    // tested before it is built.
    if (!kPriceColumns.contains(targetColumn) || !kPriceColumns.contains(sourceColumn))
        throw EDbError(QStringLiteral("no such price column"));
    // A source of 12.5 with factor 0.8 gives 10. A null source counts as 0 and so sets the target
    // to 0, and naming one column as both source and target scales it in place.
    const QString sql = QStringLiteral("update jxc_goods set %1=round(coalesce(%2,0)*?,6)").arg(targetColumn, sourceColumn);
    if (classSn.isEmpty())
        ExecSqlText(sql, {factor});
    else
        ExecSqlText(sql + QStringLiteral(" where gc_sn=?"), {factor, classSn});
}
