/*
 * Turns one finished exchange into the message, the buttons and the log change for the payment
 * window. DecideOutcome looks at the delivery first, then has the reply parsed and its signature
 * checked, compares a claimed success with the request, and only then lets DecidePayReply or
 * DecideQueryReply read the result. When it stays open whether a payment went through, the outcome
 * is NeedsQuery rather than a failure, because the customer may have been charged.
 * TPaymentWindowState gathers the outcomes over the life of the window.
 */
#include "PaymentDecision.h"
#include "datalayer/rules/PaymentLog.h"
#include <QLatin1String>

QString TradeStateText(const QString& tradeState)
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("SUCCESS"), QStringLiteral("SUCCESS—支付成功")},
        {QStringLiteral("REFUND"), QStringLiteral("REFUND—转入退款")},
        {QStringLiteral("NOTPAY"), QStringLiteral("NOTPAY—未支付")},
        {QStringLiteral("CLOSED"), QStringLiteral("CLOSED—已关闭")},
        {QStringLiteral("REVOKED"), QStringLiteral("REVOKED—已冲正")},
        {QStringLiteral("USERPAYING"), QStringLiteral("USERPAYING—用户支付中")},
        {QStringLiteral("PAYERROR"), QStringLiteral("PAYERROR—支付失败(其他原因，如银行返回失败)")},
    };
    for (const auto& [state, text] : texts)
        if (state == tradeState)
            return text;
    // DecideQueryReply relies on this empty text to recognise a state it does not know.
    return QString();
}

namespace {
const QString kPayFailed = QStringLiteral("支付失败");
const QString kQueryFailed = QStringLiteral("查询失败");

TPaymentOutcome Outcome(TPayState state, const QString& message)
{
    TPaymentOutcome o;
    o.state = state;
    o.message = message;
    return o;
}

QString TransportMessage(const QString& error, const QString& verdict)
{
    return QStringLiteral("错误提示: ") + error + QStringLiteral("\r\n\r\n") + verdict;
}

TPaymentOutcome NeedsQuery(const QString& message, const TGatewayReply& reply)
{
    // Callers without a believable reply pass an empty one, so nothing from a rejected reply
    // travels on with the outcome.
    TPaymentOutcome o = Outcome(TPayState::NeedsQuery, message);
    o.queryButton = TQueryButton::Show;
    o.row = TRowAction::AppendNeedsQuery;
    o.rowText = kWxfkNeedsQuery;
    o.reply = reply;
    return o;
}

// The gateway's own amount when it gave a sound one, else the amount we know of.
std::optional<qint64> ConfirmedFen(const TGatewayReply& reply, std::optional<qint64> requested)
{
    bool ok = false;
    const qint64 fen = reply.Value(QStringLiteral("total_fee")).toLongLong(&ok);
    // "1234" is taken as it stands; a missing fee, "0" or "12.34" falls back to the requested
    // amount, which may itself be absent.
    return ok && fen > 0 ? std::optional<qint64>(fen) : requested;
}

// A reply is believed only when its signature verifies. By the gateway's rules a
// reply with status other than "0" carries no signature; unsigned, it can only
// report a failure the request itself caused, so it is taken as such.
std::optional<TGatewayReply> TrustedReply(const TExchange& ex, QString& why)
{
    auto reply = ParseReplyXml(ex.transport.body);
    if (!reply) {
        why = QStringLiteral("网关回复无法解析");
        return std::nullopt;
    }
    // A reply without any status also counts as not "0". A failure that does carry a signature
    // must still verify.
    const bool unsignedFailure = reply->Value(QStringLiteral("status")) != QLatin1String("0") &&
                                 reply->Value(QStringLiteral("sign")).isEmpty();
    if (!unsignedFailure && !ReplySignValid(*reply, ex.merchantKey)) {
        why = QStringLiteral("网关回复签名不符");
        return std::nullopt;
    }
    return reply;
}

// Once paid, the window offers only Esc, which hands the confirmed amount back.
TPaymentOutcome Paid(TPayState state, const QString& message, const TGatewayReply& reply,
                     std::optional<qint64> requestedFen, TRowAction row, const QString& rowText)
{
    TPaymentOutcome o = Outcome(state, message);
    o.queryButton = TQueryButton::Hide;
    o.payEnabled = false;
    o.confirmedFen = ConfirmedFen(reply, requestedFen);
    o.row = row;
    o.rowText = rowText;
    o.reply = reply;
    return o;
}

// A signed answer about another order or another amount than the one asked
// about proves nothing about this one: the order number and the amount must be
// those sent (a reply that leaves one out makes no claim on it).
QString MismatchWithRequest(const TGatewayReply& reply, const TExchange& ex)
{
    const QString order = reply.Value(QStringLiteral("out_trade_no"));
    // The two-argument arg() fills both places at once, so a "%2" inside the gateway's text is not
    // taken for a placeholder.
    if (!order.isEmpty() && order != ex.orderNo)
        return QStringLiteral("网关回复的单号%1与本单%2不符").arg(order, ex.orderNo);
    const QString fee = reply.Value(QStringLiteral("total_fee"));
    // The fee is compared as text, so it must be written exactly as the request wrote it: "0100"
    // does not match 100. Without a known requested amount there is nothing to compare.
    if (!fee.isEmpty() && ex.requestedFen && fee != QString::number(*ex.requestedFen))
        return QStringLiteral("网关回复的金额%1分与本单%2分不符").arg(fee).arg(*ex.requestedFen);
    return QString();
}

TPaymentOutcome DecidePayReply(const TGatewayReply& reply, std::optional<qint64> requestedFen)
{
    if (reply.Value(QStringLiteral("status")) != QLatin1String("0"))
        return Outcome(TPayState::Failed, kPayFailed);
    const QString errMsg = reply.Value(QStringLiteral("err_msg"));
    // Success is tested before need_query, so a reply carrying both counts as paid.
    if (reply.Value(QStringLiteral("result_code")) == QLatin1String("0")) {
        return Paid(TPayState::Paid, QStringLiteral("支付成功"), reply, requestedFen, TRowAction::AppendPaid, errMsg);
    }
    // Only an explicit "Y" leaves the payment open; any other refusal is final and becomes
    // Declined.
    if (reply.Value(QStringLiteral("need_query")) == QLatin1String("Y"))
        return NeedsQuery(errMsg.isEmpty() ? kWxfkNeedsQuery : errMsg, reply);
    return Outcome(TPayState::Declined, errMsg.isEmpty() ? kPayFailed : errMsg);
}

TPaymentOutcome DecideQueryReply(const TGatewayReply& reply, std::optional<qint64> requestedFen)
{
    if (reply.Value(QStringLiteral("status")) != QLatin1String("0"))
        return Outcome(TPayState::QueryFailed, kQueryFailed);
    // status and result_code tell only whether the query itself worked. Whether the order was paid
    // is in trade_state, read below.
    if (reply.Value(QStringLiteral("result_code")) != QLatin1String("0")) {
        const QString errMsg = reply.Value(QStringLiteral("err_msg"));
        return Outcome(TPayState::QueryFailed, errMsg.isEmpty() ? kQueryFailed : errMsg);
    }
    const QString state = reply.Value(QStringLiteral("trade_state"));
    const QString stateText = TradeStateText(state);
    // The fee is shown as the gateway sent it, in fen: 1234 reads "1234 分", not 12.34 yuan.
    const QString message =
        stateText + QStringLiteral(" 付款金额：") + reply.Value(QStringLiteral("total_fee")) + QStringLiteral(" 分");
    if (state == QLatin1String("SUCCESS")) {
        return Paid(TPayState::QueryPaid, message, reply, requestedFen, TRowAction::ConfirmPending, stateText);
    }
    // An unknown state is treated like USERPAYING: it proves neither payment nor failure, so no
    // pending row is resolved. The known states left after this, REFUND, NOTPAY, CLOSED, REVOKED
    // and PAYERROR, count as not paid.
    if (stateText.isEmpty() || state == QLatin1String("USERPAYING"))
        return Outcome(TPayState::QueryPending, message);
    TPaymentOutcome o = Outcome(TPayState::QueryNotPaid, message);
    o.row = TRowAction::ResolvePending;
    o.rowText = stateText;
    o.reply = reply;
    return o;
}
} // namespace

TPaymentOutcome DecideOutcome(const TExchange& ex)
{
    const bool pay = ex.service == TGatewayService::Pay;
    const QString verdict = pay ? kWxfkNeedsQuery : kQueryFailed;
    // This is the one transport failure that settles a payment as failed, because the gateway
    // cannot have seen the request.
    if (ex.transport.delivery == TDelivery::NotSent)
        return Outcome(pay ? TPayState::Failed : TPayState::QueryFailed,
                       TransportMessage(ex.transport.error, pay ? kPayFailed : kQueryFailed));
    // The same doubt weighs differently by service: a payment may have been charged and needs a
    // query, while a query charges nothing and simply failed.
    if (ex.transport.delivery == TDelivery::Unknown)
        return pay ? NeedsQuery(TransportMessage(ex.transport.error, verdict), {})
                   : Outcome(TPayState::QueryFailed, TransportMessage(ex.transport.error, verdict));
    QString why;
    auto reply = TrustedReply(ex, why);
    if (reply && reply->Value(QStringLiteral("status")) == QLatin1String("0") &&
        reply->Value(QStringLiteral("result_code")) == QLatin1String("0")) {
        why = MismatchWithRequest(*reply, ex);
        // Dropping the reply sends a success for another order or amount down the same path as a
        // bad signature: NeedsQuery for a payment, QueryFailed for a query.
        if (!why.isEmpty())
            reply.reset();
    }
    if (!reply)
        return pay ? NeedsQuery(TransportMessage(why, verdict), {})
                   : Outcome(TPayState::QueryFailed, TransportMessage(why, verdict));
    return pay ? DecidePayReply(*reply, ex.requestedFen) : DecideQueryReply(*reply, ex.requestedFen);
}

void TPaymentWindowState::Apply(const TPaymentOutcome& o)
{
    // This only ever switches off: once an outcome has disabled paying, no later one enables it
    // again.
    payEnabled = payEnabled && o.payEnabled;
    if (o.queryButton != TQueryButton::Keep)
        queryVisible = o.queryButton == TQueryButton::Show;
    // A second payment confirmed for the sale adds to the first.
    if (o.confirmedFen)
        confirmedFen = confirmedFen.value_or(0) + *o.confirmedFen;
}

QString TPaymentWindowState::HandBack(const QString& saleAmount) const
{
    // A confirmed 1250 fen goes back as "12.5"; with nothing confirmed the sale's own text is
    // returned unchanged.
    return confirmedFen ? FenToYuanText(*confirmedFen) : saleAmount;
}
