/*
 * Keeps the component lines of a product in jxc_plxx, grouped by a bill key in g_sn, and builds
 * the subquery that multiplies them for a number of products. The key may be a product's code or
 * the operator's own key from NewGoodsBillKey.
 */
#include "GoodsBill.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"

QString NewGoodsBillKey() { return QStringLiteral("-1") + Comm::OperatorName; }

// Returns an empty text on success, otherwise the reason. A component equal to the bill key or to
// the product is refused regardless of case, so a product cannot be its own component; productSn
// may be empty.
QString AddBillLine(const QString& billKey, const QString& productSn, const QString& componentSn, double qty,
                    const QString& warehouseSn)
{
    if (componentSn.compare(billKey, Qt::CaseInsensitive) == 0
        || (!productSn.isEmpty() && componentSn.compare(productSn, Qt::CaseInsensitive) == 0))
        return QStringLiteral("该配料信息不能加入！");
    TTransaction tx;
    if (!GetSqlValue(QStringLiteral("select id from jxc_plxx where g_sn=? and pl_gsn=? limit 1"), {billKey, componentSn})
             .isEmpty())
        return QStringLiteral("配料信息已存在，不能加入！");
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,a_name,ck_sn) values (?,?,?,?,?)"),
                {billKey, componentSn, qty, Comm::OperatorName, warehouseSn});
    tx.Commit();
    return QString();
}

void ChangeBillLine(qint64 lineId, double qty, const QString& warehouseSn)
{
    ExecSqlText(QStringLiteral("update jxc_plxx set pl_sl=?,ck_sn=? where id=?"), {qty, warehouseSn, lineId});
}

void DeleteBillLine(qint64 lineId) { ExecSqlText(QStringLiteral("delete from jxc_plxx where id=?"), {lineId}); }

// An empty operatorName clears the lines of all operators under the key, not none.
void ClearBill(const QString& billKey, const QString& operatorName)
{
    if (operatorName.isEmpty())
        ExecSqlText(QStringLiteral("delete from jxc_plxx where g_sn=?"), {billKey});
    else
        ExecSqlText(QStringLiteral("delete from jxc_plxx where g_sn=? and a_name=?"), {billKey, operatorName});
}

// Components the target already has are skipped and keep their quantity. The copied lines carry
// the current operator's name, and their warehouse is null unless withWarehouse is set.
void CopyBill(const QString& fromProductSn, const QString& billKey, bool withWarehouse)
{
    TTransaction tx;
    ExecSqlText(QStringLiteral("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn,a_name) "
                               "select ?,pl_gsn,pl_sl,pl_note,%1,? from jxc_plxx a where a.g_sn=? and not exists "
                               "(select 1 from jxc_plxx b where b.g_sn=? and b.pl_gsn=a.pl_gsn) order by a.id")
                    .arg(withWarehouse ? QStringLiteral("ck_sn") : QStringLiteral("null")),
                {billKey, Comm::OperatorName, fromProductSn, billKey});
    tx.Commit();
}

QString BillNeedsSql()
{
    return QStringLiteral("(select *,") + HeldQtySql(QStringLiteral("pl_sl*?"))
        + QStringLiteral(" as sl from jxc_plxx where g_sn=?)");
}

QVariantList BillNeedsParams(double count, const QString& productSn) {
    // Bound by position, so the order must match BillNeedsSql: the values for the quantity
    // expression come first, the product last. A line of 2 with a count of 3 needs 6.
    return {HeldQty(count), Comm::QtyDecimals, productSn};
}
