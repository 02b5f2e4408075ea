/*
 * Pins down the exact bytes sent to the payment gateway and the rules for accepting what comes
 * back, using literal data throughout. PayParams and QueryParams give a parameter list whose last
 * pair is the signature, and RequestBytes turns that list into the XML body. Replies take the
 * opposite path: ParseHttpReply decides whether the HTTP message is complete, ParseReplyXml splits
 * the body into elements and ReplySignValid checks them against a key. The digests from the
 * signature test reappear in the expected bodies, so a change in signing breaks both.
 */
#include "payment/GatewayReply.h"
#include "payment/GatewayRequest.h"
#include "payment/GatewayTransport.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kKeyA = QStringLiteral("9d101c97133837e13dde2d32a5054abb");
const QString kKeyB = QStringLiteral("58bb7db599afc86ea7f7b262c32ff42f");

// The nonce is fixed here because it is part of the signed string; a random one would change the
// digest on each run. Changing any value means computing the digest again for both tests that use
// this payment.
TPayRequest PaymentA()
{
    return {QStringLiteral("134567890123456789"), QStringLiteral("755437000006"),
            QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"), QStringLiteral("测试商店"),
            QStringLiteral("XS26121210001"), 1234, QStringLiteral("192.168.1.10")};
}

// Each digest was computed independently with
//   printf '%s' '<signing string>' | openssl dgst -md5
TEST(GatewaySignature, KnownAnswers)
{
    // auth_code=134567890123456789&body=测试商店&mch_create_ip=192.168.1.10&mch_id=755437000006
    // &nonce_str=abcdefghijklmnopqrstuvwxyz012345&out_trade_no=XS26121210001
    // &service=unified.trade.micropay&total_fee=1234&key=9d101c97133837e13dde2d32a5054abb
    EXPECT_EQ(PayParams(PaymentA(), kKeyA).last().second, QStringLiteral("BADBE40D1DA0678C27A08833CAC2DEC5"));

    // Empty body and terminal address are left out of the string:
    // auth_code=280012345678901234&mch_id=101520000465&nonce_str=Zy9XwV8u7T6s5R4q3P2o1N0mLkJiHgFe
    // &out_trade_no=XS26121210002&service=unified.trade.micropay&total_fee=30&key=58bb7db599afc86ea7f7b262c32ff42f
    const TPayRequest b{QStringLiteral("280012345678901234"), QStringLiteral("101520000465"),
                        QStringLiteral("Zy9XwV8u7T6s5R4q3P2o1N0mLkJiHgFe"), QString(), QStringLiteral("XS26121210002"),
                        30, QString()};
    EXPECT_EQ(PayParams(b, kKeyB).last().second, QStringLiteral("5B1566EC999BECE7C6A281F8DE35EC0C"));

    // mch_id=755437000006&nonce_str=0123456789abcdefABCDEF0123456789&out_trade_no=XS26121210001
    // &service=unified.trade.query&key=9d101c97133837e13dde2d32a5054abb
    const TQueryRequest q{QStringLiteral("755437000006"), QStringLiteral("0123456789abcdefABCDEF0123456789"),
                          QStringLiteral("XS26121210001")};
    EXPECT_EQ(QueryParams(q, kKeyA).last().second, QStringLiteral("019DF23802967E8E6A5CF9436CFBF3F7"));
}

TEST(GatewayRequest, PaymentBodyByteForByte)
{
    // Elements go out in their own order, not the sorted order of the signing string: body follows
    // nonce_str here but comes second there. The first three bytes are the UTF-8 byte order mark,
    // and a space follows the opening tag. The shop name is written as hex escapes, which only end
    // at a character that is not a hex digit, here the closing bracket.
    const QByteArray expected =
        "\xEF\xBB\xBF<xml> <auth_code><![CDATA[134567890123456789]]></auth_code>"
        "<mch_id><![CDATA[755437000006]]></mch_id>"
        "<nonce_str><![CDATA[abcdefghijklmnopqrstuvwxyz012345]]></nonce_str>"
        "<body><![CDATA[\xE6\xB5\x8B\xE8\xAF\x95\xE5\x95\x86\xE5\xBA\x97]]></body>"
        "<out_trade_no><![CDATA[XS26121210001]]></out_trade_no>"
        "<total_fee><![CDATA[1234]]></total_fee>"
        "<service><![CDATA[unified.trade.micropay]]></service>"
        "<mch_create_ip><![CDATA[192.168.1.10]]></mch_create_ip>"
        "<sign><![CDATA[BADBE40D1DA0678C27A08833CAC2DEC5]]></sign></xml>";
    EXPECT_EQ(RequestBytes(PayParams(PaymentA(), kKeyA)), expected);
}

TEST(GatewayRequest, QueryBodyByteForByte)
{
    const TQueryRequest q{QStringLiteral("755437000006"), QStringLiteral("0123456789abcdefABCDEF0123456789"),
                          QStringLiteral("XS26121210001")};
    const QByteArray expected = "\xEF\xBB\xBF<xml> <mch_id><![CDATA[755437000006]]></mch_id>"
                                "<nonce_str><![CDATA[0123456789abcdefABCDEF0123456789]]></nonce_str>"
                                "<out_trade_no><![CDATA[XS26121210001]]></out_trade_no>"
                                "<service><![CDATA[unified.trade.query]]></service>"
                                "<sign><![CDATA[019DF23802967E8E6A5CF9436CFBF3F7]]></sign></xml>";
    EXPECT_EQ(RequestBytes(QueryParams(q, kKeyA)), expected);
}

TEST(GatewayRequest, ValueCannotEndItsSectionEarly)
{
    const QString xml = ParamsToXml({{QStringLiteral("body"), QStringLiteral("a]]><x>b")}});
    // A "]]>" inside a value would close the CDATA section, so it is split over two: the first
    // ends after "a]]" and the second starts with "><x>b". A parser joins the neighbouring
    // sections, which is why the value read back below is the one put in.
    EXPECT_EQ(xml, QStringLiteral("<xml> <body><![CDATA[a]]]]><![CDATA[><x>b]]></body></xml>"));
    const auto back = ParseReplyXml(xml.toUtf8());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Value(QStringLiteral("body")), QStringLiteral("a]]><x>b"));
}

TEST(GatewayRequest, AmountsInFenAreExact)
{
    // The sum 0.1 + 0.2 lies slightly above 0.3 in binary and must still give 30. The double
    // nearest to 1.005 lies slightly below it, so times 100 it is just under 100.5, yet 101 is
    // expected. An amount that rounds to 0 fen, such as 0.004, counts as no amount, like zero,
    // negatives, NaN and infinity.
    const struct {
        double yuan;
        std::optional<qint64> fen;
    } cases[] = {
        {12.34, 1234},       {0.1 + 0.2, 30},   {12345678.90, 1234567890}, {0.01, 1},
        {100, 10000},        {1.005, 101},      {0.004, std::nullopt},     {0, std::nullopt},
        {-5, std::nullopt},  {qQNaN(), std::nullopt}, {qInf(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountToFen(c.yuan), c.fen) << c.yuan;
    // An integer prints all its digits, while QString::number on a double would give 1.23457e+09.
    EXPECT_EQ(QString::number(*AmountToFen(12345678.90)), QStringLiteral("1234567890"));
    EXPECT_EQ(ParseAmountText(QStringLiteral(" 12.34 ")), 12.34);
    EXPECT_FALSE(ParseAmountText(QStringLiteral("12元")));
    EXPECT_FALSE(ParseAmountText(QStringLiteral("1,5")));
    EXPECT_FALSE(ParseAmountText(QString()));
}

TEST(GatewayRequest, FenBackToYuanText)
{
    // Trailing zeros are dropped, and the point with them when nothing follows: 30 gives 0.3 and
    // 10000 gives 100. The zero in 0.05 has to stay.
    EXPECT_EQ(FenToYuanText(1234), QStringLiteral("12.34"));
    EXPECT_EQ(FenToYuanText(30), QStringLiteral("0.3"));
    EXPECT_EQ(FenToYuanText(10000), QStringLiteral("100"));
    EXPECT_EQ(FenToYuanText(1234567890), QStringLiteral("12345678.9"));
    EXPECT_EQ(FenToYuanText(5), QStringLiteral("0.05"));
}

TEST(GatewayRequest, FileNamePartKeepsOnlySafeCharacters)
{
    EXPECT_EQ(SafeFileStem(QStringLiteral("XS26121210001")), QStringLiteral("XS26121210001"));
    // Each replaced character gives one underscore, so "../../" becomes six. The Chinese character
    // below is replaced too, and an empty name gives "_" so that the stem is not empty.
    EXPECT_EQ(SafeFileStem(QStringLiteral("../../etc/passwd")), QStringLiteral("______etc_passwd"));
    EXPECT_EQ(SafeFileStem(QStringLiteral("a b\\c:单-_")), QStringLiteral("a_b_c__-_"));
    EXPECT_EQ(SafeFileStem(QString()), QStringLiteral("_"));
}

TEST(GatewayRequest, NonceIsThirtyTwoAlphanumerics)
{
    const QRegularExpression shape(QStringLiteral("^[0-9A-Za-z]{32}$"));
    const QString a = RandomNonce();
    EXPECT_TRUE(shape.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, RandomNonce());
}

TEST(GatewayReply, OnlyWholeWellFormedDocuments)
{
    const auto ok = ParseReplyXml("\xEF\xBB\xBF<xml><status><![CDATA[0]]></status><message>m</message></xml>");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Value(QStringLiteral("status")), QStringLiteral("0"));
    EXPECT_EQ(ok->Value(QStringLiteral("missing")), QString());
    // Both codes can be read here, but the closing tag is absent. A reply cut off in transit must
    // not pass for a success, so the whole document is refused, as is one with more text after its
    // root.
    EXPECT_FALSE(ParseReplyXml("<xml><status>0</status><result_code>0</result_code>"));
    EXPECT_FALSE(ParseReplyXml("<xml><status>0</status></xml><xml>"));
    EXPECT_FALSE(ParseReplyXml("not xml"));
    EXPECT_FALSE(ParseReplyXml(""));
}

TEST(GatewayReply, SignatureCoversEveryOtherElement)
{
    TParamList elements{{QStringLiteral("status"), QStringLiteral("0")},
                        {QStringLiteral("result_code"), QStringLiteral("0")},
                        {QStringLiteral("err_msg"), QString()},
                        {QStringLiteral("total_fee"), QStringLiteral("1234")}};
    TGatewayReply reply{elements};
    // The signature is added to the reply alone, so the elements list stays unsigned and serves
    // again below as the reply without a signature.
    reply.elements << qMakePair(QStringLiteral("sign"), SignParams(elements, kKeyA));
    EXPECT_TRUE(ReplySignValid(reply, kKeyA));
    EXPECT_FALSE(ReplySignValid(reply, kKeyB));
    // Index 3 is total_fee. Changing 1234 to 1 after signing has to make the check fail.
    reply.elements[3].second = QStringLiteral("1");
    EXPECT_FALSE(ReplySignValid(reply, kKeyA));
    EXPECT_FALSE(ReplySignValid(TGatewayReply{elements}, kKeyA));
}

TEST(GatewayTransport, RepliesCountOnlyWhenWhole)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";
    // The second argument tells whether the connection has closed. With a Content-Length of 10,
    // five bytes are no reply even after closing, while ten are complete without waiting for it.
    EXPECT_FALSE(ParseHttpReply(head + "12345", true));
    EXPECT_EQ(ParseHttpReply(head + "1234567890", false)->body, QByteArray("1234567890"));
    // A chunked body ends with the zero-length chunk, so a connection closed after "hello" leaves
    // it incomplete. With the chunks "hello" and "!" and the zero chunk the body is "hello!".
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n";
    EXPECT_FALSE(ParseHttpReply(chunked, true));
    EXPECT_EQ(ParseHttpReply(chunked + "1\r\n!\r\n0\r\n\r\n", false)->body, QByteArray("hello!"));
    const QByteArray open = "HTTP/1.1 500 Internal Server Error\r\n\r\nbody";
    // With neither a length nor chunks, only closing the connection marks the end of the body, so
    // the same bytes count once closed is true.
    EXPECT_FALSE(ParseHttpReply(open, false));
    const auto closed = ParseHttpReply(open, true);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, 500);
    EXPECT_EQ(closed->reason, QStringLiteral("Internal Server Error"));
    EXPECT_FALSE(ParseHttpReply("HTTP/1.1 200 OK\r\nContent-Le", true));
}

} // namespace
