/*
 * Checks and prepares a stock count for approval and answers questions about counts and book
 * stock. Heads are in jxc_kcpd and lines in jxc_kcpdsp, tied by the number in gl_djh. The refusal
 * functions return empty text when the count may go on and otherwise the message to show.
 * PrepareCountApproval checks for later business before it changes anything, then brings the
 * lines' book quantities up to date and last sums the lines into the head.
 */
#include "StockCount.h"
#include "Seat.h"
#include "Comm.h"
#include "DataModule.h"
#include "NumText.h"
#include "Rights.h"
#include "SqlFunctions.h"
#include <QLatin1String>
#include <vector>

namespace {

// Drops any time of day first, so that business on the count's own day does not pass as later
// business.
QString EndOfDay(const QString& date) { return date.left(10) + QStringLiteral(" 23:59:59"); }

struct TCountLine {
    qint64 id;
    QString goodsSn;
    double counted, price;
};

// Reads all lines into memory, so the statement is finished before RefreshBookQuantities updates
// the same table.
std::vector<TCountLine> CountLines(const QString& number)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,g_sn,pd_sl,pd_dj from jxc_kcpdsp where gl_djh=? order by id"));
    st.Bind({number});
    std::vector<TCountLine> lines;
    while (st.Step())
        lines.push_back({st.Value(0).toLongLong(), st.Text(1), st.Text(2).toDouble(), st.Text(3).toDouble()});
    return lines;
}

QString CountWarehouse(const QString& number)
{
    // Should several heads carry the number, the one with the highest id decides.
    return GetSqlValue(QStringLiteral("select ck_sn from jxc_kcpd where gl_djh=? order by id desc limit 1"), {number});
}

// The book quantity of every line is the warehouse's stock at approval: a line
// entered earlier would move g_kc and the ledger by a stale difference.
void RefreshBookQuantities(const QString& number)
{
    const QString warehouse = CountWarehouse(number);
    for (const TCountLine& l : CountLines(number)) {
        const double book = ReadBookStock(l.goodsSn, warehouse).qty;
        // The amount is rewritten together with the book quantity because it is priced on their
        // difference.
        ExecSqlText(QStringLiteral("update jxc_kcpdsp set kc_sl=?,pd_zje=? where id=?"),
                    {book, CountAmount(l.price, l.counted, book), l.id});
    }
}

} // namespace

// Negative for a shortage: price 2.5, counted 8 and book 10 give -5. Rounding to the set number of
// decimals applies only when the parameter asks for it.
double CountAmount(double price, double counted, double book)
{
    const double amount = price * (counted - book);
    return IsTrueText(Comm::Param_cs_zjews) ? RoundTo(amount, Comm::Param_cs_jews.toInt()) : amount;
}

QString LaterCountRefusal(const QString& date)
{
    // Strictly later: a count with exactly this date does not refuse.
    if (GetSqlValue(QStringLiteral("select pd_rq from jxc_kcpd where pd_rq>? limit 1"), {date}).isEmpty())
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后已有盘点单，不能再次盘点！");
}

QString CountedGoodsMovedRefusal(const QString& number, const QString& date)
{
    // Looks only at the operator's own lines. OwnRow() brings a third placeholder, which the
    // operator's name fills, so its place in the text must match the parameter order.
    const QString moved = GetSqlValue(
        QStringLiteral("select gl_kdrq from jxc_goodslist where gl_kdrq>? and g_sn in "
                       "(select g_sn from jxc_kcpdsp where gl_djh=? and ") + OwnRow() + QStringLiteral(") limit 1"),
        {EndOfDay(date), number, Comm::OperatorName});
    if (moved.isEmpty())
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点的商品已发生业务，不能盘点！");
}

QString CountLaterBusiness(const QString& number, const QString& date)
{
    // Unlike CountedGoodsMovedRefusal, this takes the lines of all operators and passes over
    // ledger rows with an empty document number.
    const QString moved = GetSqlValue(
        QStringLiteral("select gl_kdrq from jxc_goodslist where gl_djh<>'' and gl_kdrq>? and g_sn in "
                       "(select g_sn from jxc_kcpdsp where gl_djh=?) limit 1"),
        {EndOfDay(date), number});
    if (moved.isEmpty())
        return QString();
    return QStringLiteral("在【") + date + QStringLiteral("】日期之后盘点的商品已发生业务，\r\n\r\n不能盘点，该盘点单 ")
        + number + QStringLiteral(" 已作废！");
}

QString PrepareCountApproval(const QString& number, const QString& date)
{
    if (const QString refusal = CountLaterBusiness(number, date); !refusal.isEmpty())
        return refusal;
    ExecSqlText(QStringLiteral("update jxc_kcpdsp set id2=id where gl_djh=?"), {number});
    RefreshBookQuantities(number);
    // Comes after the refresh, since it sums the book quantities just written.
    RewriteCountTotals(number);
    return QString();
}

void RewriteCountTotals(const QString& number)
{
    // A count without lines sums to null, which coalesce turns into 0. Rounding to six decimals
    // removes the binary residue of adding fractions.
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
    // A sum without grouping yields one row even when no line matches, so the result is zeros
    // rather than no row.
    st.Step();
    return {st.Text(0).toDouble(), st.Text(1).toDouble()};
}

TBookStock ReadBookStock(const QString& goodsSn, const QString& warehouseSn)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select coalesce(kc_sl,0),coalesce(kc_cbj,0) from jxc_kcsp where g_sn=? and ck_sn=? "
                                 "order by id limit 1"));
    st.Bind({goodsSn, warehouseSn});
    if (!st.Step())
        return {};
    return {true, st.Text(0).toDouble(), st.Text(1).toDouble()};
}

TLastCount LastApprovedCount()
{
    // The id decides between approved counts of the same date.
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select gl_djh,pd_rq from jxc_kcpd where pd_status=1 order by pd_rq desc,id desc limit 1"));
    if (!st.Step())
        return {};
    return {st.Text(0), st.Text(1)};
}

QStringList DocumentsAfter(const QString& date)
{
    // A document has a ledger row per line, hence the distinct. The date is compared as given,
    // without being moved to the end of the day.
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select distinct gl_djh from jxc_goodslist where gl_flag<>'pd' and gl_flag<>'qc' and "
                                 "gl_kdrq>? order by gl_djh"));
    st.Bind({date});
    QStringList numbers;
    while (st.Step())
        numbers << st.Text(0);
    return numbers;
}
