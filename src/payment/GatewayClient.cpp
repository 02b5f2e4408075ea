/*
 * Sends payments and payment queries to the gateway and logs what came of them. Pay and Query
 * share one path: they build the request with the merchant's key, Exchange posts it, DecideOutcome
 * judges the transport result, and RecordOrWarn writes the log as the outcome's row action
 * demands. The text of the latest reply stays in lastReply, which both calls empty at their start.
 * Merchant, key and operator come from Comm at the time of the call.
 */
#include "GatewayClient.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/rules/PaymentLog.h"
#include <QDateTime>
#include <QFile>
#include <QLatin1Char>

namespace {
QString TempFolder() { return AppPaths::File(QStringLiteral("tmp")); }

// A request or reply passes through its file under tmp/, which is removed
// again. What is sent and read is what was written, never what a link another
// user put in the file's place meanwhile points to; a file that could not be
// written (a link there) is left as it is.
bool PassThroughTempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = TempFolder() + QLatin1Char('/') + name;
    // Replace answers an error text, so an empty one means that the file was written.
    if (!HomeFiles::Replace(path, bytes, false).isEmpty())
        return false;
    QFile::remove(path);
    return true;
}

QString Now(const QString& format) { return QDateTime::currentDateTime().toString(format); }

// Pay returns this before anything is sent or logged.
TPaymentOutcome Refusal(const QString& message)
{
    TPaymentOutcome o;
    o.state = TPayState::Refused;
    o.message = message;
    return o;
}
} // namespace

TGatewayClient::TGatewayClient(TGatewaySettings settings) : settings(std::move(settings)) {}

TPaymentOutcome TGatewayClient::Pay(const QString& authCode, const QString& orderNo, const QString& amountText)
{
    // Emptied before the checks, so a refused or unanswered payment does not leave the reply of an
    // earlier one behind.
    lastReply.clear();
    const QString code = authCode.trimmed();
    if (code.isEmpty())
        return Refusal(QStringLiteral("授权码不能为空！"));
    QString amountRefusal;
    // An empty result means that the amount text was not accepted; amountRefusal then holds the
    // reason for the cashier.
    const auto fen = AmountTextToFen(amountText, amountRefusal);
    if (!fen)
        return Refusal(amountRefusal);

    TPayRequest r{code,    Comm::Param_cs_mchid, RandomNonce(), Comm::CompanyShortName,
                  orderNo, *fen,                 Comm::LocalIp};
    // The transport member is left empty here and filled by the next statement, before
    // DecideOutcome reads the exchange.
    TExchange ex{TGatewayService::Pay, {}, Comm::Param_cs_key, fen, orderNo};
    ex.transport = Exchange(orderNo, RequestBytes(PayParams(r, Comm::Param_cs_key)));
    TPaymentOutcome outcome = DecideOutcome(ex);
    RecordOrWarn(outcome, code, orderNo, fen);
    return outcome;
}

TPaymentOutcome TGatewayClient::Query(const QString& orderNo)
{
    lastReply.clear();
    TQueryRequest r{Comm::Param_cs_mchid, RandomNonce(), orderNo};
    // The caller gives only the order number, so the amount is looked up by it; it may be missing,
    // and Record copes with that.
    TExchange ex{TGatewayService::Query, {}, Comm::Param_cs_key, PendingWxfkFee(orderNo), orderNo};
    ex.transport = Exchange(orderNo, RequestBytes(QueryParams(r, Comm::Param_cs_key)));
    TPaymentOutcome outcome = DecideOutcome(ex);
    // A query has no authorization code, so an empty one is passed.
    RecordOrWarn(outcome, QString(), orderNo, ex.requestedFen);
    return outcome;
}

TTransportResult TGatewayClient::Exchange(const QString& orderNo, const QByteArray& request)
{
    const QString requestFile = SafeFileStem(orderNo) + QStringLiteral(".xml");
    // If the request file cannot be written, nothing is posted and the result says NotSent.
    if (!PassThroughTempFile(requestFile, request))
        return {TDelivery::NotSent, {}, QStringLiteral("无法写入请求文件：") + requestFile};
    const TTransportResult posted = PostToGateway(settings, request);
    // Only an answered request has a reply to read back; other results are returned as they are.
    return posted.delivery == TDelivery::Answered ? ReadBackReply(posted) : posted;
}

// The reply passes through its file under tmp/, marked as UTF-8.
TTransportResult TGatewayClient::ReadBackReply(const TTransportResult& posted)
{
    const QByteArray bom("\xEF\xBB\xBF");
    // The mark is put in front only when the body lacks it, so it is never doubled. A body of 100
    // bytes without it becomes 103 bytes, and mid(3) below gives the 100 bytes back for lastReply.
    const QByteArray text = posted.body.startsWith(bom) ? posted.body : bom + posted.body;
    const QString replyFile = QStringLiteral("w") + Now(QStringLiteral("yyMMddhhmmss")) + QStringLiteral("xml");
    TTransportResult read = posted;
    // The result is not tested: the reply is taken from memory below, so a file that cannot be
    // written does not lose the gateway's answer.
    PassThroughTempFile(replyFile, text);
    read.body = text;
    lastReply = QString::fromUtf8(read.body.mid(bom.size()));
    return read;
}

// The gateway's answer stands when the log cannot take it: the money has moved
// (or not) either way, so the window still follows the answer and the cashier
// learns that the log misses it.
void TGatewayClient::RecordOrWarn(TPaymentOutcome& outcome, const QString& authCode, const QString& orderNo,
                                  std::optional<qint64> requestedFen)
{
    try {
        Record(outcome, authCode, orderNo, requestedFen);
    } catch (const EDbError& e) {
        // Only the message grows; the state decided from the answer stays. Exceptions other than
        // EDbError go on to the caller.
        outcome.message += QStringLiteral("\r\n\r\n付款记录未能保存：") + e.Message();
    }
}

void TGatewayClient::Record(const TPaymentOutcome& o, const QString& authCode, const QString& orderNo,
                            std::optional<qint64> requestedFen)
{
    const TGatewayReply& reply = o.reply;
    auto value = [&](const char* name) { return reply.Value(QString::fromLatin1(name)); };
    TWxfkRow row;
    row.authCode = authCode;
    row.outTradeNo = orderNo;
    row.docNo = orderNo;
    // The amount confirmed by the gateway goes before the requested one: 1234 confirmed and 1200
    // requested log 1234. Without a confirmed amount 1200 is logged, and with neither 0.
    row.totalFee = o.confirmedFen.value_or(requestedFen.value_or(0));
    row.mchCreateIp = Comm::LocalIp;
    row.errMsg = o.rowText;
    row.tradeType = value("trade_type");
    row.transactionId = value("transaction_id");
    row.outTransactionId = value("out_transaction_id");
    row.mchId = Comm::Param_cs_mchid;
    row.wxFlag = Comm::DocKind;
    row.wxTime = Now(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    row.timeEnd = value("time_end");
    row.operatorName = Comm::OperatorName;
    // A reply that names no service is logged as a payment.
    const QString service = value("service").isEmpty() ? kServicePay : value("service");

    // The row is complete but for service and errCode, which only some cases set; None leaves
    // without writing anything.
    switch (o.row) {
    case TRowAction::None:
        return;
    case TRowAction::AppendNeedsQuery:
        AppendWxfkRow(row);
        return;
    case TRowAction::AppendPaid:
        row.service = service;
        row.errCode = value("err_code");
        AppendWxfkRow(row);
        return;
    case TRowAction::ConfirmPending:
        // A false answer means that no pending row was confirmed. The payment is then appended as
        // a row of its own, so that it is not missing from the log.
        if (!ConfirmPendingWxfk(orderNo, {kServicePay, row.totalFee, o.rowText, row.tradeType, row.transactionId,
                                          row.outTransactionId, row.timeEnd})) {
            row.service = kServicePay;
            AppendWxfkRow(row);
        }
        return;
    case TRowAction::ResolvePending:
        // Only the order number and the text are passed, so the row built above is not used here.
        ResolvePendingWxfk(orderNo, o.rowText);
        return;
    }
}
