#pragma once
#include "GatewayTransport.h"
#include "PaymentDecision.h"
#include <QString>

// The payment window's client of the gateway: builds and signs the request from
// the window's fields and the login state (merchant id and key, company short
// name, local IP, operator, DocKind), posts it once, decides the outcome and
// records it in jxc_wxfk. The request and reply pass through files under tmp/,
// deleted after use. Each call blocks until the gateway answers or a time-out
// ends it; keys and clicks made meanwhile are dropped, never replayed.
class TGatewayClient {
public:
    explicit TGatewayClient(TGatewaySettings settings = LoadGatewaySettings());

    // F5: "unified.trade.micropay" for the scanned code, the order and the amount in yuan as typed.
    TPaymentOutcome Pay(const QString& authCode, const QString& orderNo, const QString& amountText);
    // F6: "unified.trade.query" for the order.
    TPaymentOutcome Query(const QString& orderNo);
    // The raw reply of the last call, for the window's reply area; empty when none arrived.
    const QString& LastReplyText() const { return lastReply; }

private:
    TTransportResult Exchange(const QString& orderNo, const QByteArray& request);
    TTransportResult ReadBackReply(const TTransportResult& posted);
    void RecordOrWarn(TPaymentOutcome& outcome, const QString& authCode, const QString& orderNo,
                      std::optional<qint64> requestedFen);
    void Record(const TPaymentOutcome& outcome, const QString& authCode, const QString& orderNo,
                std::optional<qint64> requestedFen);

    TGatewaySettings settings;
    QString lastReply;
};
