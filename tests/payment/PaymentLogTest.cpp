#include "TestHome.h"
#include "datalayer/PaymentLog.h"
#include "datalayer/SqlFunctions.h"

namespace {

using PaymentLogTest = TTestHome;

TWxfkRow Waiting(const QString& orderNo, qint64 fen)
{
    TWxfkRow row;
    row.outTradeNo = row.docNo = orderNo;
    row.totalFee = fen;
    row.errMsg = kWxfkNeedsQuery;
    row.errCode = QStringLiteral("ignored while not confirmed");
    return row;
}

QString ConfirmedTotal()
{
    return GetSqlValue(QStringLiteral("select coalesce(sum(total_fee),0) from jxc_wxfk where ") +
                       WxfkConfirmedCondition());
}

// A payment pressed twice under one order number can only have been charged
// once: a confirming query marks the newest waiting row and totals it once.
TEST_F(PaymentLogTest, QueryOutcomesChangeOnlyTheOrdersWaitingRows)
{
    AppendWxfkRow(Waiting(QStringLiteral("XS1"), 500));
    AppendWxfkRow(Waiting(QStringLiteral("XS1"), 600));
    AppendWxfkRow(Waiting(QStringLiteral("XS2"), 700));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_wxfk where err_code is null and service is null")),
              QStringLiteral("3"));
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS1")), 600);
    EXPECT_EQ(ConfirmedTotal(), QStringLiteral("0"));

    EXPECT_TRUE(ConfirmPendingWxfk(QStringLiteral("XS1"), {QStringLiteral("unified.trade.micropay"), 600,
                                                          QStringLiteral("SUCCESS—支付成功"), QStringLiteral("pay.alipay.micropay"),
                                                          QString(), QString(), QString()}));
    EXPECT_EQ(ConfirmedTotal(), QStringLiteral("600"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select trade_type from jxc_wxfk where total_fee=600")),
              QStringLiteral("pay.alipay.micropay"));
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS1")), 500);

    EXPECT_EQ(ResolvePendingWxfk(QStringLiteral("XS1"), QStringLiteral("CLOSED—已关闭")), 1);
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS1")), std::nullopt);
    EXPECT_FALSE(ConfirmPendingWxfk(QStringLiteral("XS1"), {}));
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS2")), 700);
    EXPECT_EQ(ConfirmedTotal(), QStringLiteral("600"));
}

} // namespace
