/*
 * Turns the fields of a payment or query into a signed parameter list and then into the bytes to
 * post, and converts amounts between typed yuan and whole fen. PayParams and QueryParams fix the
 * field order, Signed drops empty values and appends the signature, and RequestBytes serialises
 * the list. SignParams also checks replies, so a change to it affects both directions. No function
 * keeps changing state between calls.
 */
#include "GatewayRequest.h"
#include "datalayer/sql/NumText.h"
#include <QChar>
#include <QCryptographicHash>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

QString RandomNonce()
{
    static const QString alphabet = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString nonce;
    nonce.reserve(32);
    // bounded() excludes its upper limit, so with 62 characters the index runs from 0 to 61.
    for (int i = 0; i < 32; ++i)
        nonce += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return nonce;
}

QString JoinParams(const TParamList& params)
{
    QStringList pairs;
    for (const auto& [name, value] : params)
        pairs << name + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char('&'));
}

QString ParamsToXml(const TParamList& params)
{
    QString xml = QStringLiteral("<xml> ");
    for (const auto& [name, value] : params) {
        // A "]]>" inside a value would end the section early: split it across two.
        QString safe = value;
        // For example, "a]]>b" is written as two sections holding "a]]" and ">b", which an XML
        // reader joins back into the original value.
        safe.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
        xml += QLatin1Char('<') + name + QStringLiteral("><![CDATA[") + safe + QStringLiteral("]]></") + name +
               QLatin1Char('>');
    }
    return xml + QStringLiteral("</xml>");
}

QString SignParams(const TParamList& params, const QString& key)
{
    TParamList signing;
    for (const auto& p : params)
        if (!p.second.isEmpty() && p.first != QLatin1String("sign"))
            signing << p;
    // The stable sort keeps list order for names that differ only in case, so the same list gives
    // the same signature.
    std::stable_sort(signing.begin(), signing.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    // The key goes in after sorting because it must stay last, wherever its name would have
    // sorted.
    signing << qMakePair(QStringLiteral("key"), key);
    // The digest covers the plain values in UTF-8, not the CDATA text, so splitting a "]]>" for
    // the XML does not change the signature.
    return QString::fromLatin1(
        QCryptographicHash::hash(JoinParams(signing).toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

namespace {
TParamList Signed(const TParamList& all, const QString& key)
{
    TParamList params;
    for (const auto& p : all)
        if (!p.second.isEmpty())
            params << p;
    params << qMakePair(QStringLiteral("sign"), SignParams(params, key));
    return params;
}
} // namespace

TParamList PayParams(const TPayRequest& r, const QString& key)
{
    return Signed({{QStringLiteral("auth_code"), r.authCode},
                   {QStringLiteral("mch_id"), r.mchId},
                   {QStringLiteral("nonce_str"), r.nonce},
                   {QStringLiteral("body"), r.body},
                   {QStringLiteral("out_trade_no"), r.outTradeNo},
                   {QStringLiteral("total_fee"), QString::number(r.totalFee)},
                   {QStringLiteral("service"), kServicePay},
                   {QStringLiteral("mch_create_ip"), r.createIp}},
                  key);
}

TParamList QueryParams(const TQueryRequest& r, const QString& key)
{
    return Signed({{QStringLiteral("mch_id"), r.mchId},
                   {QStringLiteral("nonce_str"), r.nonce},
                   {QStringLiteral("out_trade_no"), r.outTradeNo},
                   {QStringLiteral("service"), kServiceQuery}},
                  key);
}

QByteArray RequestBytes(const TParamList& params) { return QByteArray("\xEF\xBB\xBF") + ParamsToXml(params).toUtf8(); }

std::optional<qint64> AmountToFen(double yuan)
{
    // Beyond this the fen no longer fit a double exactly.
    constexpr double maxYuan = 9.0e12;
    if (!std::isfinite(yuan))
        return std::nullopt;
    const double cents = RoundTo(yuan, 2);
    if (cents <= 0 || cents > maxYuan)
        return std::nullopt;
    // The product can fall just below the whole number: 0.29 * 100 gives 28.999999999999996, which
    // a cast would cut to 28 and llround makes 29.
    const qint64 fen = std::llround(cents * 100);
    return fen > 0 ? std::optional<qint64>(fen) : std::nullopt;
}

std::optional<double> ParseAmountText(const QString& text)
{
    // No grouping: "1,5" must not become fifteen yuan.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> AmountTextToFen(const QString& text, QString& refusal)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]*(\\.[0-9]*)?$"));
    const QString t = text.trimmed();
    const QString digits = QString(t).remove(QLatin1Char('.'));
    // A leading minus is caught before the pattern check, so "-5" is told that the amount must be
    // above zero rather than that it is not a number.
    if (t.isEmpty() || t.startsWith(QLatin1Char('-'))) {
        refusal = QStringLiteral("付款金额必须大于0！");
        return std::nullopt;
    }
    // The pattern lets "12." and ".5" through, but also a lone "."; the empty digits catch that
    // one.
    if (!plain.match(t).hasMatch() || digits.isEmpty()) {
        refusal = QStringLiteral("付款金额只能填写数字，如 12.34！");
        return std::nullopt;
    }
    // Trailing zeros carry no value, so "12.3400" leaves "34" and passes while "12.345" is
    // refused. This has to come before the conversion, which would silently round the third
    // decimal.
    QString fraction = t.section(QLatin1Char('.'), 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > 2) {
        refusal = QStringLiteral("付款金额最多两位小数（到分）：") + t;
        return std::nullopt;
    }
    const auto amount = ParseAmountText(t);
    const auto fen = amount ? AmountToFen(*amount) : std::nullopt;
    // With the format already checked, only zero or too large an amount is left: "0.00" has the
    // digits "000", all zeros, and gets the first message.
    if (!fen)
        refusal = digits.count(QLatin1Char('0')) == digits.size() ? QStringLiteral("付款金额必须大于0！")
                                                                : QStringLiteral("付款金额超出支付网关能收的上限！");
    return fen;
}

QString FenToYuanText(qint64 fen)
{
    const qint64 whole = fen / 100;
    const qint64 cents = std::abs(fen % 100);
    QString text = QString::number(whole);
    // Division drops the sign when the whole part is zero: -50 gives whole 0 and cents 50, and
    // needs the minus put back to read "-0.5".
    if (fen < 0 && whole == 0)
        text.prepend(QLatin1Char('-'));
    if (cents == 0)
        return text;
    // Padding to two digits keeps 1205 as "12.05", not "12.5". One chop is enough for 1230,
    // "12.30" to "12.3", since zero cents returned above.
    text += QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString SafeFileStem(const QString& orderNo)
{
    QString stem = orderNo;
    for (QChar& c : stem) {
        // Explicit ASCII ranges keep out letters of other scripts, which a Unicode letter test
        // would accept. "A/1" becomes "A_1", the length is unchanged, and an empty number still
        // yields a usable name.
        const bool allowed = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                             c == QLatin1Char('-');
        if (!allowed)
            c = QLatin1Char('_');
    }
    return stem.isEmpty() ? QStringLiteral("_") : stem;
}
