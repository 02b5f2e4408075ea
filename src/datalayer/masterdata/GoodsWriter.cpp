/*
 * Creates a goods together with its bill of materials and its opening stock. WriteNewGoods tests
 * the input, then inserts the goods row, takes over the bill and writes the stock in one
 * transaction. The goods row must come first, because WriteOpeningStock copies names, price and
 * code from it into the stock and ledger rows. An answer other than Written means a test stopped
 * the work before the first insert.
 */
#include "GoodsWriter.h"
#include "GoodsClassMoves.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <algorithm>
#include <QLatin1String>

namespace {

void InsertGoodsRow(const QVariantMap& columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // One pass fills all three lists, so each name keeps its mark and value at the same position.
    // The map's keys become column names in the statement text, while its values are bound.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    ExecSqlText(QStringLiteral("insert into jxc_goods (%1) values (%2)").arg(names.join(u','), marks.join(u',')),
                values);
}

// Lines entered before the goods had a code sit under billKey. Keeping them moves them to the real
// code, otherwise they are deleted; both touch only lines of the operator billOperator.
void AdoptBill(const TNewGoods& g, const QString& goodsSn)
{
    if (g.billKey.isEmpty())
        return;
    const QString where = QStringLiteral(" where g_sn=? and a_name=?");
    if (g.keepBill)
        ExecSqlText(QStringLiteral("update jxc_plxx set g_sn=?") + where, {goodsSn, g.billKey, g.billOperator});
    else
        ExecSqlText(QStringLiteral("delete from jxc_plxx") + where, {g.billKey, g.billOperator});
}

// A new opening row is dated after every closed period: the pair has no row
// yet, so it still comes before each of the pair's movements.
QString OpeningRowDate()
{
    const QString closed = LastClosingDay();
    if (closed.isEmpty())
        return OpeningStockDate();
    const QString dayAfter =
        QDate::fromString(closed.left(10), QStringLiteral("yyyy-MM-dd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // Dates as yyyy-MM-dd sort as text in calendar order, so the later one wins: in 2025, a
    // closing day of 2024-12-31 gives 2025-01-01 over 2020-01-01.
    return std::max(dayAfter, OpeningStockDate());
}

} // namespace

bool GoodsCodeExists(const QString& goodsSn, qint64 exceptId)
{
    // Passing a goods' own id as exceptId keeps its own row from counting as a clash.
    return !GetSqlValue(QStringLiteral("select id from jxc_goods where g_sn=? and id<>? limit 1"), {goodsSn, exceptId})
                .isEmpty();
}

QString OpeningStockDate()
{
    return QString::number(QDate::currentDate().year() - 5) + QStringLiteral("-01-01");
}

void WriteOpeningStock(const QString& goodsSn, const QString& warehouseSn, const QString& warehouseName,
                       double stockCost, std::optional<double> quantity)
{
    // Stock held today: refused as a document of today is once today is closed.
    RefuseClosedPeriod(TodayText());
    const QString date = OpeningRowDate();
    // Only an absent quantity falls back to the goods row's g_kc; a quantity of 0 is taken as 0.
    const double qty = quantity ? *quantity
                                : GetSqlValue(QStringLiteral("select coalesce(g_kc,0) from jxc_goods where g_sn=?"), {goodsSn})
                                      .toDouble();
    // Selecting from jxc_goods means that without a goods row of this code nothing is inserted,
    // here or in the ledger below.
    ExecSqlText(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                               "select ?,?,0,g_sn,? from jxc_goods where g_sn=?"),
                {qty, stockCost, warehouseSn, goodsSn});
    const int decimals = Comm::PriceDecimals;
    // The ledger row is valued at the goods row's g_pjjj, not at stockCost: with g_pjjj 2.5 and
    // quantity 4, gl_zje and gl_kczje are both 10.
    ExecSqlText(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,"
                               "color_name,gl_dj,gl_sl,gl_sysl,gl_kc,gl_zje,gl_kczje,gl_pjjj,gl_lr,gl_dzl,u_name,"
                               "a_name,gl_checker,ck_sn,ck_name,ghs_sn,ghs_name,gl_fdmc,g_xlh,gl_dqkc,gl_sqsl,"
                               "gl_sqje,gl_chkrq,gl_note) "
                               "select 'qc','',?,g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_pjjj,?,?,?,"
                               "round(g_pjjj*?,?),round(g_pjjj*?,?),g_pjjj,0,1,?,?,?,?,?,'',?,'','',"
                               "0,0,0,?,g_bz from jxc_goods where g_sn=?"),
                {date, qty, qty, qty, qty, decimals, qty, decimals, GetDefaultUserName(), Comm::OperatorName,
                 Comm::OperatorName, warehouseSn, warehouseName, kOpeningStockText,
                 TodayText(), goodsSn});
    // Runs last, once the stock row and the ledger row both exist, and starts at the new row's
    // date.
    RewalkStockPair(goodsSn, warehouseSn, date);
}

TGoodsWrite WriteNewGoods(const TNewGoods& g)
{
    const QString goodsSn = g.columns.value(QStringLiteral("g_sn")).toString();
    const double qty = g.columns.value(QStringLiteral("g_kc")).toDouble();
    // Needs only the input, so it is tested before the transaction opens. A zero quantity without
    // a warehouse passes, and then no opening stock is written.
    if (g.warehouseSn.isEmpty() && qty != 0)
        return TGoodsWrite::NeedsWarehouse;
    TTransaction tx;
    if (!GoodsClassExists({g.classId, g.columns.value(QStringLiteral("gc_sn")).toString()}))
        return TGoodsWrite::ClassGone;
    if (GoodsCodeExists(goodsSn))
        return TGoodsWrite::CodeTaken;
    InsertGoodsRow(g.columns);
    AdoptBill(g, goodsSn);
    // No quantity is passed, so the g_kc just inserted is used. If the closed-period check refuses
    // by throwing, the commit is not reached and the goods row does not stay either.
    if (!g.warehouseSn.isEmpty())
        WriteOpeningStock(goodsSn, g.warehouseSn, g.warehouseName, g.stockCost);
    tx.Commit();
    return TGoodsWrite::Written;
}
