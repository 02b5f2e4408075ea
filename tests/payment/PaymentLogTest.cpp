/*
 * Checks the payment log table jxc_wxfk: how waiting rows of an order are confirmed or resolved,
 * and how the log query filters and labels rows. Waiting and Event build rows, AppendWxfkRow
 * stores them, and the results are read back by plain SQL or through the statement from
 * WxfkLogSql. In the first test the order of insertion matters, because the newest waiting row of
 * an order is the one confirmed.
 */
#include "TestHome.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1Char>

namespace {

using PaymentLogTest = TTestHome;

TWxfkRow Waiting(const QString& orderNo, qint64 fen)
{
    TWxfkRow row;
    row.outTradeNo = row.docNo = orderNo;
    row.totalFee = fen;
    row.errMsg = kWxfkNeedsQuery;
    // The row has an error code but no service. The count in the test expects both columns to be
    // null, so AppendWxfkRow has to drop the code of an unconfirmed row.
    row.errCode = QStringLiteral("ignored while not confirmed");
    return row;
}

QString ConfirmedTotal()
{
    // A sum over no rows is null, so coalesce turns it into the "0" expected before any
    // confirmation.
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

    // Only the newer XS1 row is confirmed, so the total is 600 and not 1100, and the 500 row
    // becomes the one waiting.
    EXPECT_TRUE(ConfirmPendingWxfk(QStringLiteral("XS1"), {QStringLiteral("unified.trade.micropay"), 600,
                                                          QStringLiteral("SUCCESS—支付成功"), QStringLiteral("pay.alipay.micropay"),
                                                          QString(), QString(), QString()}));
    EXPECT_EQ(ConfirmedTotal(), QStringLiteral("600"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select trade_type from jxc_wxfk where total_fee=600")),
              QStringLiteral("pay.alipay.micropay"));
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS1")), 500);

    // Returns how many rows were changed. Afterwards XS1 has nothing waiting, so another
    // confirmation reports false and leaves the total at 600, and XS2 is untouched.
    EXPECT_EQ(ResolvePendingWxfk(QStringLiteral("XS1"), QStringLiteral("CLOSED—已关闭")), 1);
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS1")), std::nullopt);
    EXPECT_FALSE(ConfirmPendingWxfk(QStringLiteral("XS1"), {}));
    EXPECT_EQ(PendingWxfkFee(QStringLiteral("XS2")), 700);
    EXPECT_EQ(ConfirmedTotal(), QStringLiteral("600"));
}

TWxfkRow Event(const QString& orderNo, const QString& time, const QString& tradeType, const QString& service,
               const QString& errMsg, const QString& operatorName = QStringLiteral("admin"))
{
    TWxfkRow row;
    row.outTradeNo = row.docNo = orderNo;
    // The same 1234 fen for each event, so the qrje column reads 12.34 for a confirmed row and 0
    // for the others.
    row.totalFee = 1234;
    row.wxTime = time;
    row.tradeType = tradeType;
    row.service = service;
    row.errMsg = errMsg;
    row.operatorName = operatorName;
    return row;
}

// "gl_djh fkzt qrje" of each row the log lists, in its order.
QStringList Listed(const TWxfkLogFilter& filter)
{
    const TSqlText log = WxfkLogSql(filter);
    QStringList rows;
    TQuery& q = OpenSelect(log.sql, log.params);
    for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName(QStringLiteral("gl_djh")).AsString() + QLatin1Char(' ') +
                    q.FieldByName(QStringLiteral("fkzt")).AsString() + QLatin1Char(' ') +
                    q.FieldByName(QStringLiteral("qrje")).AsString();
    return rows;
}

TEST_F(PaymentLogTest, LogFiltersAndMarksTheRowsNotConfirmed)
{
    const QString pay = QStringLiteral("unified.trade.micropay");
    const QString wx = QStringLiteral("pay.weixin.micropay");
    const QString ali = QStringLiteral("pay.alipay.micropay");
    // The service marks a row as paid, not its trade type: XS4 has a trade type but no service and
    // is listed as not paid. XS2 has neither, and its waiting text makes it listed as waiting.
    AppendWxfkRow(Event("XS1", "2026-12-01 00:00:00", wx, pay, ""));
    AppendWxfkRow(Event("XS2", "2026-12-10 23:59:59", "", "", kWxfkNeedsQuery));
    AppendWxfkRow(Event("XS3", "2026-12-11 08:00:00", ali, pay, "SUCCESS—支付成功", "王%五"));
    AppendWxfkRow(Event("XS4", "2026-12-12 09:00:00", ali, "", "NOTPAY—未支付"));
    AppendWxfkRow(Event("XS5", "2026-12-13 00:00:00", wx, pay, ""));
    // The times sit on the edges of these dates: XS1 at the first second of d1, XS2 at the last
    // second of d10, and XS5 at midnight just after d12, which is already outside the range.
    const QDate d1(2026, 12, 1), d10(2026, 12, 10), d12(2026, 12, 12);
    // The key is trimmed and matched without regard to case, so " s3 " finds XS3.
    const struct {
        const char* name;
        TWxfkLogFilter filter;
        QStringList rows;
    } cases[] = {
        {"both ends of the range, newest first", {d1, d12},
         {"XS4 未付款 0", "XS3 已付款 12.34", "XS2 待查询 0", "XS1 已付款 12.34"}},
        {"one day, its last second included", {d10, d10}, {"XS2 待查询 0"}},
        {"WeChat takes rows without a trade type", {d1, d12, {}, TWxfkKind::Weixin}, {"XS2 待查询 0", "XS1 已付款 12.34"}},
        {"Alipay", {d1, d12, {}, TWxfkKind::Alipay}, {"XS4 未付款 0", "XS3 已付款 12.34"}},
        {"key in the order number", {d1, d12, QStringLiteral(" s3 ")}, {"XS3 已付款 12.34"}},
        {"key in the operator's name", {d1, d12, QStringLiteral("王")}, {"XS3 已付款 12.34"}},
        {"a percent sign is no wildcard", {d1, d12, QStringLiteral("%")}, {}},
        {"a quote is harmless", {d1, d12, QStringLiteral("' or 1=1 --")}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Listed(c.filter), c.rows) << c.name;
}

} // namespace
