/*
 * Enters, changes, deletes and lists the opening stock of goods per warehouse, keeping three
 * places in step: the stock row in jxc_kcsp, the totals and costs in jxc_goods, and the rows in
 * jxc_goodslist. An entry can be made once per goods and warehouse, and OpeningStockBusiness
 * decides whether it may still be changed or deleted. The batch entry feeds AddOpeningStock one
 * goods at a time. The two list functions only build SQL, and their placeholders must be filled in
 * the order given there.
 */
#include "OpeningStock.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "GoodsWriter.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"

namespace {

// Shifts the total and replaces the costs: g_kc 10 with a change of -3 becomes 7, and a null g_kc
// counts as 0. g_kc belongs to the goods and not to one warehouse, so callers pass a difference,
// never a new quantity. The three prices are overwritten, so the cost entered last applies to the
// goods as a whole.
void SetGoodsCost(const QString& goodsSn, double qtyChange, double cost)
{
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_jj=?,g_scjj=?,g_pjjj=? where g_sn=?"),
                {qtyChange, cost, cost, cost, goodsSn});
}

} // namespace

bool OpeningStockEntered(const QString& goodsSn, const QString& warehouseSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn})
                .isEmpty();
}

TOpeningWrite AddOpeningStock(const QString& goodsSn, const QString& warehouseSn, const QString& warehouseName,
                              double qty, double cost)
{
    TTransaction tx;
    if (OpeningStockEntered(goodsSn, warehouseSn))
        return TOpeningWrite::AlreadyEntered;
    // This has to come before WriteOpeningStock, which builds the ledger row from the goods row
    // and takes its price from g_pjjj. In the other order the row would carry the previous price.
    SetGoodsCost(goodsSn, qty, cost);
    WriteOpeningStock(goodsSn, warehouseSn, warehouseName, cost, qty);
    tx.Commit();
    return TOpeningWrite::Written;
}

TOpeningWrite ModifyOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost)
{
    TTransaction tx;
    if (!OpeningStockBusiness(goodsSn, warehouseSn).isEmpty())
        return TOpeningWrite::HasBusiness;
    // Only the opening row changes: a synchronisation's adjustment beside it
    // stays, and so does the stock it made.
    const QVariantList openingRow{kOpeningStockText, goodsSn, warehouseSn};
    // The old quantity comes from the opening ledger row and not from kc_sl, which may also
    // contain an adjustment. With no such row the sum is 0.
    const double old = GetSqlValue(QStringLiteral("select coalesce(sum(gl_sl),0) from jxc_goodslist "
                                                  "where gl_djh='' and ghs_name=? and g_sn=? and ck_sn=?"),
                                   openingRow)
                           .toDouble();
    // With an opening quantity of 10 changed to 12 the difference is 2. If an adjustment had
    // brought kc_sl to 15, it becomes 17, and g_kc also rises by 2, so the 5 from the adjustment
    // survives.
    const double change = AsStored(qty - old);
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_cbj=?,kc_sl=round(kc_sl+?,6) where g_sn=? and ck_sn=?"),
                {cost, change, goodsSn, warehouseSn});
    // One rounded amount serves both gl_zje and gl_kczje, so the row's own value and the stock
    // value after it agree: 4 at 2.5 puts 10 in each.
    const double amount = RoundHalfAway(qty * cost, TotalDecimals());
    ExecSqlText(QStringLiteral("update jxc_goodslist set gl_dj=?,gl_sl=?,gl_sysl=?,gl_zje=?,gl_pjjj=?,gl_kc=?,gl_kczje=? "
                               "where gl_djh='' and ghs_name=? and g_sn=? and ck_sn=?"),
                QVariantList{cost, qty, qty, amount, cost, qty, amount} + openingRow);
    SetGoodsCost(goodsSn, change, cost);
    // The walk comes after the updates because it has to see the new quantity and cost. Starting
    // at OpeningStockDate also covers an opening row that was dated later because of a closed
    // period.
    RewalkStockPair(goodsSn, warehouseSn, OpeningStockDate());
    tx.Commit();
    return TOpeningWrite::Written;
}

QString OpeningStockBusiness(const QString& goodsSn, const QString& warehouseSn)
{
    const QVariantList key{goodsSn, warehouseSn};
    // The goods stand on the document's lines and the warehouse on its head, hence the join.
    // Approval is not tested, so a document that is saved but not yet posted already blocks
    // changes. Purchases are tried first, then sales, then the ledger, and the lowest line id wins
    // within the first two.
    QString doc = GetSqlValue(QStringLiteral("select a.gl_djh from jxc_jhsp a,jxc_jhd b where a.gl_djh=b.gl_djh and "
                                             "a.g_sn=? and b.ck_sn=? order by a.id limit 1"),
                              key);
    if (doc.isEmpty())
        doc = GetSqlValue(QStringLiteral("select a.gl_djh from jxc_lsxssp a,jxc_lsxsd b where a.gl_djh=b.gl_djh and "
                                         "a.g_sn=? and b.ck_sn=? order by a.id limit 1"),
                          key);
    if (doc.isEmpty())
        doc = FirstBusinessLedgerRow(goodsSn, warehouseSn);
    return doc;
}

QString DeleteOpeningStock(const QString& goodsSn, const QString& goodsName, const QString& warehouseSn)
{
    TTransaction tx;
    const QString doc = OpeningStockBusiness(goodsSn, warehouseSn);
    if (!doc.isEmpty())
        return doc;
    // Read before the deletes, because both the log entry and the reduction of g_kc need the
    // quantity.
    const QString qty = GetStockQty(warehouseSn, goodsSn);
    WriteLog(QStringLiteral("删除期初建账商品数据商品编号：") + goodsSn + QStringLiteral("，商品名称：") + goodsName +
             QStringLiteral("，操作员：") + Comm::OperatorName + QStringLiteral("，仓库编号：") + warehouseSn +
             QStringLiteral("，库存数量：") + qty);
    ExecSqlText(QStringLiteral("delete from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)-?,6) where g_sn=?"), {qty.toDouble(), goodsSn});
    // Unlike ModifyOpeningStock, this removes every ledger row of the goods in the warehouse,
    // adjustments included. It may do so only because the test above found no business there.
    ExecSqlText(QStringLiteral("delete from jxc_goodslist where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
    tx.Commit();
    return {};
}

int BatchOpeningStock(const QString& warehouseSn, const QString& warehouseName, double qty, const QString& classSn)
{
    QString sql = QStringLiteral("select g_sn,coalesce(g_jj,0) from jxc_goods where g_sn<>'00000000' and g_sn not in "
                                 "(select g_sn from jxc_kcsp where ck_sn=?)");
    QVariantList params{warehouseSn};
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and gc_sn=?");
        params << classSn;
    }
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_GoodsPrice"));
    OpenQuery(goods, sql + QStringLiteral(" order by g_sn"), params);
    // The list is copied out and the query closed before the first entry is written, since each
    // entry adds to jxc_kcsp, the table this query reads to leave goods out.
    std::vector<std::pair<QString, double>> rows;
    for (goods.First(); !goods.Eof(); goods.Next())
        rows.emplace_back(goods.Fields(0).AsString(), goods.Fields(1).AsFloat());
    goods.Close();
    int written = 0;
    // AddOpeningStock tests again for itself, so goods entered by someone else since the list was
    // read come back as AlreadyEntered and are not counted.
    for (const auto& [goodsSn, price] : rows)
        if (AddOpeningStock(goodsSn, warehouseSn, warehouseName, qty, price) == TOpeningWrite::Written)
            ++written;
    return written;
}

TSqlText OpeningStockList(const QString& warehouseSn)
{
    TSqlText s;
    // The first two values fill the ck_sn tests; the two carry-forward texts fill the placeholders
    // that kBusinessLedgerRow brings with it. Goods whose class code has no row in jxc_goodsclass
    // drop out of the inner join and do not appear.
    s.Add(QStringLiteral("select distinct a.*,b.g_sn as ggsn from (select m.id,n.gc_sn,m.g_sn,m.g_name,n.gc_name,"
                         "m.dw_name,m.gg_name,m.color_name,p.kc_sl,p.kc_cbj,m.g_jm,m.g_sptm from jxc_goods m,"
                         "jxc_goodsclass n,jxc_kcsp p where m.gc_sn=n.gc_sn and m.g_sn=p.g_sn and m.g_jy=0 and "
                         "m.g_sn<>'00000000' and p.ck_sn=?) a left outer join (select distinct g_sn from jxc_goodslist "
                         "where ck_sn=? and ")
              + kBusinessLedgerRow + QStringLiteral(") b on a.g_sn=b.g_sn order by a.gc_sn,a.id"),
          {warehouseSn, warehouseSn, kCarryForwardText, kCarryForwardText});
    return s;
}

QString OpeningCatalogueSql(bool ofClass)
{
    // The caller binds the values: the class code first and then the warehouse when ofClass is
    // true, the warehouse alone otherwise.
    return QStringLiteral("select a.*,b.g_sn as gsn from (select * from jxc_goods where g_jy=0 and g_sn<>'00000000'") +
           (ofClass ? QStringLiteral(" and gc_sn=?") : QString()) +
           QStringLiteral(") a left outer join (select g_sn from jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn order by a.g_sn");
}
