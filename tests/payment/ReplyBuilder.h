/*
 * Builds the XML replies that the tests put into the gateway's script, along with the order number
 * and log rows they are checked against. A reply starts as a list of name and value pairs, may
 * have a value swapped by With, is then signed, and becomes XML last. The swap has to come before
 * the signing, or the signature would no longer fit the content.
 */
#pragma once
#include "payment/GatewayRequest.h"
#include <QByteArray>
#include <QLatin1Char>

// Gateway replies as the tests' gateway sends them.
inline QByteArray ReplyXml(const TParamList& elements)
{
    // Elements keep the order of the list. CDATA lets a value hold & or < unescaped, but a value
    // must not contain the closing mark ]]>.
    QString xml = QStringLiteral("<xml>");
    for (const auto& [name, value] : elements)
        xml += QLatin1Char('<') + name + QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></") + name +
               QLatin1Char('>');
    return (xml + QStringLiteral("</xml>")).toUtf8();
}

inline QByteArray SignedReply(TParamList elements, const QString& key)
{
    // The signature is computed before the pair is appended, so it covers all the other elements
    // and not itself. The list is a copy, so the caller's stays unsigned.
    elements << qMakePair(QStringLiteral("sign"), SignParams(elements, key));
    return ReplyXml(elements);
}

// The elements with one value changed.
inline TParamList With(TParamList elements, const QString& name, const QString& value)
{
    // Changes each element of that name; a name not in the list changes nothing and is not
    // reported.
    for (auto& e : elements)
        if (e.first == name)
            e.second = value;
    return elements;
}

inline const QString kMerchantKey = QStringLiteral("9d101c97133837e13dde2d32a5054abb");
inline const QString kOrderNo = QStringLiteral("XS26121210001");

// The payment log's rows (GatewayFixture.h) of a paid payment and of one waiting for a query.
inline const QString kPaidRow = QStringLiteral("|unified.trade.micropay|1234|XS26121210001|pay.weixin.micropay");
// The last column is empty because a failed exchange yields no trade type. A signed "needs query"
// reply does carry one, so its row ends in pay.weixin.micropay instead.
inline const QString kPendingRow = QStringLiteral("需要查询|<null>|1234|XS26121210001|");

// A payment the gateway took.
inline TParamList PaidElements()
{
    // The amount is in fen: 1234 stands for the 12.34 yuan that the tests charge.
    return {{QStringLiteral("status"), QStringLiteral("0")},
            {QStringLiteral("result_code"), QStringLiteral("0")},
            {QStringLiteral("service"), kServicePay},
            {QStringLiteral("out_trade_no"), kOrderNo},
            {QStringLiteral("total_fee"), QStringLiteral("1234")},
            {QStringLiteral("trade_type"), QStringLiteral("pay.weixin.micropay")},
            {QStringLiteral("transaction_id"), QStringLiteral("755437000006202612121234567890")},
            {QStringLiteral("out_transaction_id"), QStringLiteral("4200001234202612121234567890")},
            {QStringLiteral("time_end"), QStringLiteral("20261212103000")}};
}

// A payment whose outcome the gateway does not know yet.
inline TParamList NeedQueryElements()
{
    // The exchange itself succeeded (status 0) but the payment did not (result_code 1), and
    // need_query keeps it from counting as a plain failure. The err_msg is what the cashier is
    // shown.
    return {{QStringLiteral("status"), QStringLiteral("0")},
            {QStringLiteral("result_code"), QStringLiteral("1")},
            {QStringLiteral("need_query"), QStringLiteral("Y")},
            {QStringLiteral("err_code"), QStringLiteral("USERPAYING")},
            {QStringLiteral("err_msg"), QStringLiteral("需要用户输入支付密码")},
            {QStringLiteral("trade_type"), QStringLiteral("pay.weixin.micropay")}};
}

// A query's answer in the given trade state.
inline TParamList QueryElements(const QString& tradeState)
{
    // status and result_code are 0 for any trade state, since they speak of the query and not of
    // the payment. Only trade_state tells paid from unpaid.
    return {{QStringLiteral("status"), QStringLiteral("0")},
            {QStringLiteral("result_code"), QStringLiteral("0")},
            {QStringLiteral("service"), kServiceQuery},
            {QStringLiteral("out_trade_no"), kOrderNo},
            {QStringLiteral("trade_state"), tradeState},
            {QStringLiteral("total_fee"), QStringLiteral("1234")},
            {QStringLiteral("trade_type"), QStringLiteral("pay.weixin.micropay")},
            {QStringLiteral("transaction_id"), QStringLiteral("755437000006202612121234567890")},
            {QStringLiteral("time_end"), QStringLiteral("20261212103100")}};
}
