#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Building the gateway's signed XML requests.
using TParamList = QList<QPair<QString, QString>>;

inline const QString kServicePay = QStringLiteral("unified.trade.micropay");
inline const QString kServiceQuery = QStringLiteral("unified.trade.query");

// 32 characters, each drawn uniformly from digits and ASCII letters.
QString RandomNonce();
// "name=value" pairs in list order joined by "&".
QString JoinParams(const TParamList& params);
// "<xml> " + "<name><![CDATA[value]]></name>"... + "</xml>", no line breaks.
QString ParamsToXml(const TParamList& params);
// MD5 of "a=..&b=..&key=<key>" over the non-empty values sorted by name
// (case-insensitive), as 32 upper-case hexadecimal digits.
QString SignParams(const TParamList& params, const QString& key);

struct TPayRequest {
    QString authCode;   // trimmed
    QString mchId;
    QString nonce;
    QString body;       // company short name
    QString outTradeNo;
    qint64 totalFee = 0; // fen
    QString createIp;
};
struct TQueryRequest {
    QString mchId;
    QString nonce;
    QString outTradeNo;
};
// The parameters in request order, empty values left out, `sign` last.
TParamList PayParams(const TPayRequest& r, const QString& key);
TParamList QueryParams(const TQueryRequest& r, const QString& key);
// The request file's bytes: UTF-8 with the byte-order mark.
QByteArray RequestBytes(const TParamList& params);

// Yuan to fen, exactly: the amount rounded to cents, then llround; nothing for an
// amount that is not positive or too large for the gateway's integer.
std::optional<qint64> AmountToFen(double yuan);
// The amount typed in the window; nothing when it is not a number.
std::optional<double> ParseAmountText(const QString& text);
// 1234 -> "12.34", 30 -> "0.3", 10000 -> "100": the plain text a paid field takes.
QString FenToYuanText(qint64 fen);
// The amount field's text in fen: plain digits with at most two decimals
// ("12.3", "12.34"), more than zero and within the gateway's integer. Nothing,
// with the refusal to show, for anything else ("1e3", "1,000", "12.345").
std::optional<qint64> AmountTextToFen(const QString& text, QString& refusal);
// The longest amount text a sale's paid amount can be handed in as (numeric(28,6)).
inline constexpr int kAmountTextLength = 30;
// The order number as a file name part: anything but [A-Za-z0-9_-] becomes "_".
QString SafeFileStem(const QString& orderNo);
