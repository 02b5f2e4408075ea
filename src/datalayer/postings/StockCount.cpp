#include "StockCount.h"
#include "StockWalk.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1String>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace {

QString EndOfDay(const QString& date) { return date.left(10) + QStringLiteral(" 23:59:59"); }

// Whether a ledger row dated after endOfDay (and meeting `rowTerm`, an SQL
// term ending in "and ") moves a goods that `goods` (a select of g_sn binding
// goodsParams) names. Led by the goods, the statement reads every row of every
// counted goods; when few rows follow the day (a count of today: none), the
// date index reads just those. The bound keeps the date-led read no longer
// than the goods-led one would be.
bool GoodsMovedAfter(const QString& endOfDay, const QString& rowTerm, const QString& goods,
                     const QVariantList& goodsParams)
{
    const qint64 bound = std::max<qint64>(
        1000, 16 * GetSqlValue(QStringLiteral("select count(*) from (") + goods + QStringLiteral(")"), goodsParams)
                       .toLongLong());
    const bool fewFollow = GetSqlValue(QStringLiteral("select count(*) from (select 1 from jxc_goodslist where gl_kdrq>? "
                                                      "limit ?)"),
                                       {endOfDay, bound})
                               .toLongLong()
        < bound;
    // The unary plus keeps the goods' indexes out of the date-led plan.
    return !GetSqlValue(QStringLiteral("select 1 from jxc_goodslist where ") + rowTerm
                            + QStringLiteral("gl_kdrq>? and ") + (fewFollow ? QStringLiteral("+g_sn") : QStringLiteral("g_sn"))
                            + QStringLiteral(" in (") + goods + QStringLiteral(") limit 1"),
                        QVariantList{endOfDay} + goodsParams)
                .isEmpty();
}

const QString kBookStock = QStringLiteral("select coalesce(kc_sl,0),coalesce(kc_cbj,0) from jxc_kcsp where g_sn=? "
                                          "and ck_sn=? order by id limit 1");

TBookStock ReadBookStock(TStatement& st, const QByteArray& goodsSn, const QByteArray& warehouseSn)
{
    sqlite3_bind_text(st.Handle(), 1, goodsSn.constData(), int(goodsSn.size()), SQLITE_STATIC);
    sqlite3_bind_text(st.Handle(), 2, warehouseSn.constData(), int(warehouseSn.size()), SQLITE_STATIC);
    TBookStock stock;
    if (st.Step())
        stock = {true, st.Text(0).toDouble(), st.Text(1).toDouble()};
    st.Reset();
    return stock;
}

struct TCountLine {
    qint64 id;
    double counted, price, book;
};

// Every line of the number with the stock of now in the count's warehouse
// (its newest header's), read in one pass.
std::vector<TCountLine> CountLinesWithBook(const QString& number)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select b.id,b.pd_sl,b.pd_dj,coalesce((select coalesce(k.kc_sl,0) from jxc_kcsp k "
                                 "where k.g_sn=b.g_sn and k.ck_sn=h.ck_sn order by k.id limit 1),0) from jxc_kcpdsp b "
                                 "left join (select ck_sn from jxc_kcpd where gl_djh=?1 order by id desc limit 1) h "
                                 "where b.gl_djh=?1 order by b.id"));
    st.Bind({number});
    std::vector<TCountLine> lines;
    while (st.Step())
        lines.push_back({st.Value(0).toLongLong(), st.Text(1).toDouble(), st.Text(2).toDouble(), st.Text(3).toDouble()});
    return lines;
}

// The book quantity of every line is the warehouse's stock at approval: a line
// entered earlier would move g_kc and the ledger by a stale difference. Each
// line is written once, with the id2 its ledger row carries.
void RefreshBookQuantities(const QString& number)
{
    TStatement line(F_DataModule->ADOConn, QStringLiteral("update jxc_kcpdsp set id2=id,kc_sl=?,pd_zje=? where id=?"));
    sqlite3_stmt* h = line.Handle();
    for (const TCountLine& l : CountLinesWithBook(number)) {
        sqlite3_bind_double(h, 1, l.book);
        sqlite3_bind_double(h, 2, CountAmount(l.price, l.counted, l.book));
        sqlite3_bind_int64(h, 3, l.id);
        line.Step();
        line.Reset();
    }
}

} // namespace

double CountAmount(double price, double counted, double book)
{
    const double amount = price * (counted - book);
    return IsTrueText(Comm::Param_cs_zjews) ? RoundTo(amount, Comm::Param_cs_jews.toInt()) : AsStored(amount);
}

QString LaterCountRefusal(const QString& date)
{
    if (GetSqlValue(QStringLiteral("select pd_rq from jxc_kcpd where pd_rq>? limit 1"), {date}).isEmpty())
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后已有盘点单，不能再次盘点！");
}

QString CountedGoodsMovedRefusal(const QString& number, const QString& date)
{
    if (!GoodsMovedAfter(EndOfDay(date), QString(),
                         QStringLiteral("select g_sn from jxc_kcpdsp where gl_djh=? and ") + OwnRow(),
                         {number, Comm::OperatorName}))
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点的商品已发生业务，不能盘点！");
}

QString CountLaterBusiness(const QString& number, const QString& date)
{
    if (!GoodsMovedAfter(EndOfDay(date), QStringLiteral("gl_djh<>'' and "),
                         QStringLiteral("select g_sn from jxc_kcpdsp where gl_djh=?"), {number}))
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点的商品已发生业务，\r\n\r\n不能盘点，该盘点单 ")
        + number + QStringLiteral(" 已作废！");
}

QString PrepareCountApproval(const QString& number, const QString& date)
{
    if (const QString refusal = CountLaterBusiness(number, date); !refusal.isEmpty())
        return refusal;
    RefreshBookQuantities(number);
    RewriteCountTotals(number);
    return QString();
}

void RewriteCountTotals(const QString& number)
{
    ExecSqlText(QStringLiteral("update jxc_kcpd set pd_sl=round((select coalesce(sum(pd_sl),0) from jxc_kcpdsp where gl_djh=?),6),"
                               "kc_sl=round((select coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=?),6) "
                               "where gl_djh=?"),
                {number, number, number});
}

TCountTotals OwnCountTotals(const QString& number)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select coalesce(sum(pd_sl),0),coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=? and ")
                      + OwnRow());
    st.Bind({number, Comm::OperatorName});
    st.Step();
    return {st.Text(0).toDouble(), st.Text(1).toDouble()};
}

TBookStock ReadBookStock(const QString& goodsSn, const QString& warehouseSn)
{
    TStatement st(F_DataModule->ADOConn, kBookStock);
    return ReadBookStock(st, goodsSn.toUtf8(), warehouseSn.toUtf8());
}

TLastCount LastApprovedCount()
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select gl_djh,pd_rq from jxc_kcpd where pd_status=1 order by pd_rq desc,id desc limit 1"));
    if (!st.Step())
        return {};
    return {st.Text(0), st.Text(1)};
}

QStringList DocumentsAfter(const QString& date)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select distinct gl_djh from jxc_goodslist where gl_flag<>'pd' and gl_flag<>'qc' and "
                                 "gl_kdrq>? order by gl_djh"));
    st.Bind({date});
    QStringList numbers;
    while (st.Step())
        numbers << st.Text(0);
    return numbers;
}
