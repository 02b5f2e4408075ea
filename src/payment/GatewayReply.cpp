/*
 * Turns the gateway's reply bytes into an ordered list of names and values and checks its
 * signature with the same SignParams that signs requests.
 */
#include "GatewayReply.h"
#include <QXmlStreamReader>

QString TGatewayReply::Value(const QString& name) const
{
    for (const auto& [n, v] : elements)
        if (n == name)
            return v;
    return QString();
}

std::optional<TGatewayReply> ParseReplyXml(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    TGatewayReply reply;
    if (!xml.readNextStartElement())
        return std::nullopt;
    // readElementText stops at the child's end tag, so the next turn moves to its sibling; the
    // root's end tag ends the loop.
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        reply.elements << qMakePair(name, text);
    }
    // Read to the end so that anything after the root (a cut or doubled reply) is an error.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return reply;
}

bool ReplySignValid(const TGatewayReply& reply, const QString& key)
{
    const QString sign = reply.Value(QStringLiteral("sign"));
    // The whole list can be passed in because SignParams skips the sign element itself.
    return !sign.isEmpty() && sign.compare(SignParams(reply.elements, key), Qt::CaseInsensitive) == 0;
}
