#pragma once
#include "GatewayRequest.h"
#include <QByteArray>
#include <QString>
#include <optional>

// A gateway reply: the text of each child element of the root, in document order.
struct TGatewayReply {
    TParamList elements;
    QString Value(const QString& name) const; // empty when missing
};

// Nothing unless the bytes hold one whole, well-formed XML document.
std::optional<TGatewayReply> ParseReplyXml(const QByteArray& bytes);
// The reply's `sign` equals the signature of its other elements under the key.
bool ReplySignValid(const TGatewayReply& reply, const QString& key);
