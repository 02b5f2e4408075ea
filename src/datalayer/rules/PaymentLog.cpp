/*
 * Stores payment events in jxc_wxfk, settles those still waiting for a query, and builds the query
 * behind the payment log. A waiting row has kWxfkNeedsQuery in err_msg and no service.
 * ConfirmPendingWxfk fills the service of the newest such row, while ResolvePendingWxfk replaces
 * the text on all of them, and either way the row stops matching the waiting test.
 * WxfkConfirmedCondition is the shared test for paid rows, so sums, order numbers and the log
 * agree on what counts as paid.
 */
#include "PaymentLog.h"
#include "Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1Char>
#include <QVariant>

namespace {
// An invalid QVariant is bound as null, which lets coalesce fall back to the stored value in
// ConfirmPendingWxfk.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Takes the order number first and kWxfkNeedsQuery second; the highest id is the newest row.
const QString kNewestPendingId = QStringLiteral(
    "select id from jxc_wxfk where out_trade_no=? and err_msg=? and coalesce(service,'')='' "
    "order by id desc limit 1");
} // namespace

void AppendWxfkRow(const TWxfkRow& row)
{
    const bool confirmed = !row.service.isEmpty();
    // The values are bound by position, so the list has to follow the column order exactly.
    ExecSqlText(QStringLiteral("insert into jxc_wxfk (auth_code,out_trade_no,gl_djh,total_fee,mch_create_ip,service,"
                               "err_code,err_msg,trade_type,transaction_id,out_transaction_id,mch_id,wx_flag,wx_time,"
                               "time_end,a_name) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {row.authCode, row.outTradeNo, row.docNo, row.totalFee, row.mchCreateIp, TextOrNull(row.service),
                 confirmed ? QVariant(row.errCode) : QVariant(), row.errMsg, row.tradeType, row.transactionId,
                 row.outTransactionId, row.mchId, row.wxFlag, row.wxTime, row.timeEnd, row.operatorName});
}

std::optional<qint64> ConfirmedWxfkFee(const QString& outTradeNo)
{
    const QString fee = GetSqlValue(QStringLiteral("select sum(total_fee) from jxc_wxfk where out_trade_no=? and ") +
                                        WxfkConfirmedCondition(),
                                    {outTradeNo});
    // A sum over no rows is null and reads as empty, which keeps "nothing confirmed" apart from a
    // confirmed fee of 0.
    if (fee.isEmpty())
        return std::nullopt;
    return qRound64(fee.toDouble());
}

std::optional<qint64> PendingWxfkFee(const QString& outTradeNo)
{
    // Looking up the id first tells a missing row from a waiting row whose fee is 0.
    const QString id = GetSqlValue(kNewestPendingId, {outTradeNo, kWxfkNeedsQuery});
    if (id.isEmpty())
        return std::nullopt;
    return qint64(GetSqlValue(QStringLiteral("select total_fee from jxc_wxfk where id=?"), {id}).toDouble());
}

bool ConfirmPendingWxfk(const QString& outTradeNo, const TWxfkConfirmation& c)
{
    // Finding the row and updating it share one transaction, so the row cannot change state in
    // between. The confirmation's service must be filled, because that is what marks the row as
    // paid.
    TTransaction tx;
    const QString id = GetSqlValue(kNewestPendingId, {outTradeNo, kWxfkNeedsQuery});
    if (id.isEmpty())
        return false;
    // A detail the query reply leaves out keeps what the payment reply stored.
    ExecSqlText(QStringLiteral("update jxc_wxfk set service=?,err_code='',err_msg=?,total_fee=?,"
                               "trade_type=coalesce(?,trade_type),transaction_id=coalesce(?,transaction_id),"
                               "out_transaction_id=coalesce(?,out_transaction_id),time_end=coalesce(?,time_end) "
                               "where id=?"),
                {c.service, c.stateText, c.totalFee, TextOrNull(c.tradeType), TextOrNull(c.transactionId),
                 TextOrNull(c.outTransactionId), TextOrNull(c.timeEnd), id});
    tx.Commit();
    return true;
}

int ResolvePendingWxfk(const QString& outTradeNo, const QString& stateText)
{
    return ExecSqlText(QStringLiteral("update jxc_wxfk set err_msg=? where out_trade_no=? and err_msg=? "
                                      "and coalesce(service,'')=''"),
                       {stateText, outTradeNo, kWxfkNeedsQuery});
}

// Null and an empty text both mean not confirmed.
QString WxfkConfirmedCondition() { return QStringLiteral("coalesce(service,'')<>''"); }

QString LargestPaidOrderNo(const QString& stem)
{
    // The parentheses keep the "or" inside the stem filter; without them waiting rows of other
    // days would match too.
    return GetSqlValue(QStringLiteral("select max(gl_djh) from jxc_wxfk where gl_djh like ? and (") +
                           WxfkConfirmedCondition() + QStringLiteral(" or err_msg=?)"),
                       {QString(stem + QLatin1Char('%')), kWxfkNeedsQuery});
}

TSqlText WxfkLogSql(const TWxfkLogFilter& f)
{
    const QString confirmed = WxfkConfirmedCondition();
    TSqlText q;
    // Dividing by 100.0 rather than 100 keeps the fen: 1234 becomes 12.34. The waiting text fills
    // the placeholder in the select list, so it has to be added before the values of the later
    // clauses.
    q.Add(QStringLiteral("select *,total_fee/100.0 as xsje,refund_fee/100.0 as thje,case when ") + confirmed +
              QStringLiteral(" then total_fee/100.0 else 0 end as qrje,case when ") + confirmed +
              QStringLiteral(" then '已付款' when err_msg=? then '待查询' else '未付款' end as fkzt "
                             "from jxc_wxfk where 1=1 "),
          {kWxfkNeedsQuery});
    q.Add(DateRangeClause(QStringLiteral("wx_time"), f.from, f.to));
    q.Add(KeywordClause({QStringLiteral("gl_djh"), QStringLiteral("a_name")}, SafeSqlText(f.key.trimmed())));
    // A row with no trade type (a payment never answered) counts as WeChat.
    if (f.kind == TWxfkKind::Weixin)
        q.Add(QStringLiteral(" and (trade_type like '%weixin%' or coalesce(trade_type,'')='') "));
    else if (f.kind == TWxfkKind::Alipay)
        q.Add(QStringLiteral(" and trade_type like '%alipay%' "));
    q.Add(QStringLiteral("order by id desc"));
    return q;
}
