#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// Where and how the gateway is reached: the address and the CA certificate file
// trusted beside the system's, as the settings window stores them with the
// merchant id and key; the file jxc.ini in the home folder may override either
// (group "payment", keys "gateway" and "cafile"). No gateway is built in: the
// firm's merchant id, signature and the customer's code go only where the firm
// chose to send them.
struct TGatewaySettings {
    QUrl url;
    QString caFile;
    int connectTimeoutMs = 90000;
    int readTimeoutMs = 90000;
};
TGatewaySettings LoadGatewaySettings();
// Why the settings cannot reach a gateway, and where to mend it; empty when they can.
QString GatewaySettingsProblem(const TGatewaySettings& settings);

// How far a request got: not sent at all (the gateway cannot have acted on it),
// answered whole with HTTP success, or anything in between, where the gateway
// may have acted and only a query can tell.
enum class TDelivery { NotSent, Answered, Unknown };

struct TTransportResult {
    TDelivery delivery = TDelivery::NotSent;
    QByteArray body;  // the reply body when answered
    QString error;    // why it was not answered
};

// One HTTPS POST on a fresh connection, never repeated: the certificate is
// verified, the connect and read time-outs are applied, and the reply counts as
// answered only when it arrived whole. User input arriving while it waits is dropped.
TTransportResult PostToGateway(const TGatewaySettings& settings, const QByteArray& body);

// An HTTP/1.1 reply read so far; nothing until it is whole. `closed`: the peer
// has closed the connection, which ends a body of no declared length.
struct THttpReply {
    int status = 0;
    QString reason;
    QByteArray body;
};
std::optional<THttpReply> ParseHttpReply(const QByteArray& raw, bool closed);
