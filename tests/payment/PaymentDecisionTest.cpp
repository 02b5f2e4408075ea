/*
 * Checks how one exchange with the gateway becomes what the cashier sees, what the sale gets back
 * and what the payment log records. The table passes a service, a transport result and the sale's
 * own key, amount and order number to DecideOutcome and compares each field of the outcome. The
 * second test applies several outcomes in turn to a TPaymentWindowState, because the query button
 * also depends on earlier presses. Throughout, a payment whose result is in doubt leads to a
 * query, while a query that fails leaves the log alone.
 */
#include "ReplyBuilder.h"
#include "payment/PaymentDecision.h"
#include <gtest/gtest.h>

namespace {

using S = TPayState;
using B = TQueryButton;
using R = TRowAction;
const auto Pay = TGatewayService::Pay;
const auto Query = TGatewayService::Query;

// The three ways a request can end. They matter most for a payment: Unknown may have charged the
// customer, so it needs a query and a log row, whereas NotSent is a plain failure without a row.
TTransportResult Answered(const QByteArray& body) { return {TDelivery::Answered, body, QString()}; }
TTransportResult Unknown(const QString& why) { return {TDelivery::Unknown, {}, why}; }
TTransportResult NotSent(const QString& why) { return {TDelivery::NotSent, {}, why}; }

// Takes the list by value, so the caller's elements stay as they were. It has to run before
// SignedReply, or the signature would cover the element removed.
TParamList Without(TParamList elements, const QString& name)
{
    elements.removeIf([&](const auto& e) { return e.first == name; });
    return elements;
}

// The columns the payment window shows: the message, the query button (F6),
// whether F5 stays offered and what Esc hands back to the sale, plus the row
// written to the payment log.
TEST(PaymentDecision, Table)
{
    const QString wrongKey = QStringLiteral("00000000000000000000000000000000");
    // Signature rules run through the rows. A status other than 0 is accepted unsigned as a
    // failure, but with a wrong signature it leaves the payment in doubt. A reply that claims
    // success needs a valid signature, and the order number and amount it names must match the
    // sale.
    const struct {
        const char* name;
        // The same fault is judged by service: a wrong signature on a payment gives NeedsQuery and
        // a new log row, but on a query it gives QueryFailed and no row.
        TGatewayService service;
        TTransportResult transport;
        S state;
        // When the exchange or a check fails, the text is the reason, an empty line and the
        // verdict. A signed refusal shows its err_msg alone, or the verdict if that is empty. A
        // status other than 0 shows just the verdict, even when the reply has a message.
        QString message;
        // Show goes with NeedsQuery and Hide with a confirmed payment; Keep leaves the button as
        // an earlier press set it.
        B button;
        // False only in the rows where the payment is confirmed, so that the customer is not
        // charged again.
        bool payEnabled;
        // Set only when payment is confirmed. If the reply names no amount, the sale's own 1234
        // fen is used.
        std::optional<qint64> handBack;
        // A query does not append a row: SUCCESS confirms the waiting one, NOTPAY and PAYERROR
        // resolve it, and USERPAYING leaves it waiting for another query.
        R row;
        // For a doubtful payment this is the fixed waiting text, however long the message on
        // screen. For a query it is the trade state without the amount.
        QString rowText;
    } cases[] = {
        {"paid", Pay, Answered(SignedReply(PaidElements(), kMerchantKey)), S::Paid, "支付成功", B::Hide, false, 1234,
         R::AppendPaid, ""},
        // A signed success about another order or amount proves nothing about this one.
        {"paid, another amount", Pay,
         Answered(SignedReply(With(PaidElements(), "total_fee", "1235"), kMerchantKey)), S::NeedsQuery,
         "错误提示: 网关回复的金额1235分与本单1234分不符\r\n\r\n需要查询", B::Show, true, std::nullopt,
         R::AppendNeedsQuery, "需要查询"},
        {"paid, another order", Pay,
         Answered(SignedReply(With(PaidElements(), "out_trade_no", "XS26121210002"), kMerchantKey)), S::NeedsQuery,
         "错误提示: 网关回复的单号XS26121210002与本单XS26121210001不符\r\n\r\n需要查询", B::Show, true,
         std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"query SUCCESS, another order", Query,
         Answered(SignedReply(With(QueryElements("SUCCESS"), "out_trade_no", "XS26121210002"), kMerchantKey)),
         S::QueryFailed, "错误提示: 网关回复的单号XS26121210002与本单XS26121210001不符\r\n\r\n查询失败", B::Keep,
         true, std::nullopt, R::None, ""},
        {"query SUCCESS, another amount", Query,
         Answered(SignedReply(With(QueryElements("SUCCESS"), "total_fee", "1"), kMerchantKey)), S::QueryFailed,
         "错误提示: 网关回复的金额1分与本单1234分不符\r\n\r\n查询失败", B::Keep, true, std::nullopt, R::None, ""},
        {"paid without an amount in the reply", Pay,
         Answered(SignedReply(Without(PaidElements(), "total_fee"), kMerchantKey)), S::Paid, "支付成功", B::Hide, false,
         1234, R::AppendPaid, ""},
        {"status not 0, unsigned", Pay,
         Answered(ReplyXml({{"status", "400"}, {"message", "签名错误"}})), S::Failed, "支付失败", B::Keep, true,
         std::nullopt, R::None, ""},
        {"status not 0, signed", Pay, Answered(SignedReply({{"status", "400"}}, kMerchantKey)), S::Failed, "支付失败",
         B::Keep, true, std::nullopt, R::None, ""},
        {"status not 0 with a wrong signature", Pay, Answered(SignedReply({{"status", "400"}}, wrongKey)),
         S::NeedsQuery, "错误提示: 网关回复签名不符\r\n\r\n需要查询", B::Show, true, std::nullopt,
         R::AppendNeedsQuery, "需要查询"},
        {"needs query", Pay, Answered(SignedReply(NeedQueryElements(), kMerchantKey)), S::NeedsQuery,
         "需要用户输入支付密码", B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"needs query, no text", Pay,
         Answered(SignedReply(With(NeedQueryElements(), "err_msg", ""), kMerchantKey)), S::NeedsQuery, "需要查询",
         B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"declined", Pay,
         Answered(SignedReply({{"status", "0"}, {"result_code", "1"}, {"err_msg", "授权码无效"}}, kMerchantKey)),
         S::Declined, "授权码无效", B::Keep, true, std::nullopt, R::None, ""},
        {"declined, no text", Pay, Answered(SignedReply({{"status", "0"}, {"result_code", "1"}}, kMerchantKey)),
         S::Declined, "支付失败", B::Keep, true, std::nullopt, R::None, ""},
        {"HTTP 500", Pay, Unknown("HTTP 500 Internal Server Error"), S::NeedsQuery,
         "错误提示: HTTP 500 Internal Server Error\r\n\r\n需要查询", B::Show, true, std::nullopt,
         R::AppendNeedsQuery, "需要查询"},
        {"cut reply", Pay, Unknown("网关回复不完整"), S::NeedsQuery, "错误提示: 网关回复不完整\r\n\r\n需要查询",
         B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"never sent", Pay, NotSent("连接网关超时"), S::Failed, "错误提示: 连接网关超时\r\n\r\n支付失败", B::Keep,
         true, std::nullopt, R::None, ""},
        {"malformed", Pay, Answered("<xml><status>0</status><result_code>0</result_code>"), S::NeedsQuery,
         "错误提示: 网关回复无法解析\r\n\r\n需要查询", B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"paid, wrong signature", Pay, Answered(SignedReply(PaidElements(), wrongKey)), S::NeedsQuery,
         "错误提示: 网关回复签名不符\r\n\r\n需要查询", B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"paid, no signature", Pay, Answered(ReplyXml(PaidElements())), S::NeedsQuery,
         "错误提示: 网关回复签名不符\r\n\r\n需要查询", B::Show, true, std::nullopt, R::AppendNeedsQuery, "需要查询"},
        {"query SUCCESS", Query, Answered(SignedReply(QueryElements("SUCCESS"), kMerchantKey)), S::QueryPaid,
         "SUCCESS—支付成功 付款金额：1234 分", B::Hide, false, 1234, R::ConfirmPending, "SUCCESS—支付成功"},
        {"query NOTPAY", Query, Answered(SignedReply(QueryElements("NOTPAY"), kMerchantKey)), S::QueryNotPaid,
         "NOTPAY—未支付 付款金额：1234 分", B::Keep, true, std::nullopt, R::ResolvePending, "NOTPAY—未支付"},
        {"query PAYERROR", Query, Answered(SignedReply(QueryElements("PAYERROR"), kMerchantKey)), S::QueryNotPaid,
         "PAYERROR—支付失败(其他原因，如银行返回失败) 付款金额：1234 分", B::Keep, true, std::nullopt,
         R::ResolvePending, "PAYERROR—支付失败(其他原因，如银行返回失败)"},
        {"query USERPAYING", Query, Answered(SignedReply(QueryElements("USERPAYING"), kMerchantKey)),
         S::QueryPending, "USERPAYING—用户支付中 付款金额：1234 分", B::Keep, true, std::nullopt, R::None, ""},
        {"query, no trade state", Query, Answered(SignedReply(Without(QueryElements(""), "trade_state"), kMerchantKey)),
         S::QueryPending, " 付款金额：1234 分", B::Keep, true, std::nullopt, R::None, ""},
        {"query status not 0", Query, Answered(ReplyXml({{"status", "500"}})), S::QueryFailed, "查询失败", B::Keep,
         true, std::nullopt, R::None, ""},
        {"query refused", Query,
         Answered(SignedReply({{"status", "0"}, {"result_code", "1"}, {"err_msg", "订单不存在"},
                               {"need_query", "Y"}}, kMerchantKey)),
         S::QueryFailed, "订单不存在", B::Keep, true, std::nullopt, R::None, ""},
        {"query SUCCESS, wrong signature", Query, Answered(SignedReply(QueryElements("SUCCESS"), wrongKey)),
         S::QueryFailed, "错误提示: 网关回复签名不符\r\n\r\n查询失败", B::Keep, true, std::nullopt, R::None, ""},
        {"query timed out", Query, Unknown("读取网关回复超时"), S::QueryFailed,
         "错误提示: 读取网关回复超时\r\n\r\n查询失败", B::Keep, true, std::nullopt, R::None, ""},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message, since the expectations below share their lines
        // among all rows.
        SCOPED_TRACE(c.name);
        // The amount and order number are the same for each row, so the mismatch cases change the
        // reply instead.
        const TPaymentOutcome o = DecideOutcome({c.service, c.transport, kMerchantKey, 1234, kOrderNo});
        EXPECT_EQ(o.state, c.state);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.queryButton, c.button);
        EXPECT_EQ(o.payEnabled, c.payEnabled);
        EXPECT_EQ(o.confirmedFen, c.handBack);
        EXPECT_EQ(o.row, c.row);
        EXPECT_EQ(o.rowText, c.rowText);
    }
}

// Esc hands back only what the gateway confirmed; once paid only Esc is offered.
TEST(PaymentDecision, WindowStateAcrossPresses)
{
    auto decide = [](TGatewayService service, const QByteArray& reply) {
        return DecideOutcome({service, Answered(reply), kMerchantKey, 1234, kOrderNo});
    };
    TPaymentWindowState abandoned;
    abandoned.Apply(decide(Pay, SignedReply(NeedQueryElements(), kMerchantKey)));
    EXPECT_TRUE(abandoned.queryVisible);
    // This failed second press carries Keep, so the query button shown for the first payment stays
    // and that payment can still be looked up.
    abandoned.Apply(decide(Pay, ReplyXml({{"status", "400"}})));
    EXPECT_TRUE(abandoned.queryVisible);
    EXPECT_TRUE(abandoned.payEnabled);
    abandoned.Apply(decide(Query, SignedReply(QueryElements("NOTPAY"), kMerchantKey)));
    // NOTPAY confirmed nothing, so the text passed in comes back unchanged.
    EXPECT_EQ(abandoned.HandBack("5"), QStringLiteral("5"));

    TPaymentWindowState confirmed;
    confirmed.Apply(decide(Pay, SignedReply(NeedQueryElements(), kMerchantKey)));
    confirmed.Apply(decide(Query, SignedReply(QueryElements("SUCCESS"), kMerchantKey)));
    EXPECT_FALSE(confirmed.payEnabled);
    EXPECT_FALSE(confirmed.queryVisible);
    // Once the query confirms 1234 fen, that amount replaces the "5" passed in and comes back in
    // yuan as 12.34.
    EXPECT_EQ(confirmed.HandBack("5"), QStringLiteral("12.34"));

    TPaymentWindowState paid;
    paid.Apply(decide(Pay, SignedReply(PaidElements(), kMerchantKey)));
    EXPECT_FALSE(paid.payEnabled);
    EXPECT_FALSE(paid.queryVisible);
    // A payment confirmed at once needs no query, and the amount is handed back even though the
    // text passed in is empty.
    EXPECT_EQ(paid.HandBack(""), QStringLiteral("12.34"));
}

} // namespace
