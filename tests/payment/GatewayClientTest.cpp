/*
 * Runs the payment client over HTTPS against a scripted gateway inside the test and checks the
 * message, the button states, the payment row and the bytes sent. The rule behind most cases is
 * where a failure happens: before the request has gone out the payment has failed and leaves no
 * row, but afterwards its fate is unknown, so a pending row is kept and the user is sent to query
 * it. A test scripts the replies and changes settings before it creates the client. The request is
 * written to a file under tmp/ on the way, and the tests expect that folder to be empty
 * afterwards.
 */
#include "GatewayFixture.h"
#include "LinkTrap.h"
#include "ReplyBuilder.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/SqlFunctions.h"
#include "payment/GatewayClient.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHostAddress>
#include <QIODevice>
#include <QKeyEvent>
#include <QLatin1Char>
#include <QLatin1String>
#include <QRegularExpression>
#include <QTcpServer>
#include <QWidget>

namespace {

// The client against the test's own gateway.
class GatewayClientTest : public TGatewayTest {
protected:
    // The spaces around the code are deliberate: the stored auth_code is expected without them. A
    // new client is made for each call, so changes to settings made before it take effect.
    TPaymentOutcome Pay(const QString& amount = QStringLiteral("12.34"))
    {
        return TGatewayClient(settings).Pay(QStringLiteral(" 134567890123456789 "), kOrderNo, amount);
    }
};

// A reply with a status other than 0 is a plain failure and leaves no row. A reply that is broken,
// late, cut short or wrongly signed says nothing certain about the money, so it leaves the pending
// row and shows the query button, even where its content says paid.
TEST_F(GatewayClientTest, PaymentRepliesAsATable)
{
    const struct {
        const char* name;
        TScriptedGateway::TStep step;
        // The slow case answers after 1500 ms against a limit of 300, so it times out quickly; the
        // others keep the 90 seconds.
        int readTimeoutMs;
        QString message;
        QStringList rows;
        TQueryButton button;
        // The amount in fen that is handed back as paid: 12.34 yuan gives 1234. It stays empty
        // unless the payment is confirmed.
        std::optional<qint64> handBack;
    } cases[] = {
        {"paid", TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey)), 90000, "支付成功", {kPaidRow},
         TQueryButton::Hide, 1234},
        {"status not 0", TScriptedGateway::Reply(ReplyXml({{"status", "400"}, {"message", "签名错误"}})), 90000,
         "支付失败", {}, TQueryButton::Keep, std::nullopt},
        {"needs query", TScriptedGateway::Reply(SignedReply(NeedQueryElements(), kMerchantKey)), 90000,
         "需要用户输入支付密码", {"需要查询|<null>|1234|XS26121210001|pay.weixin.micropay"}, TQueryButton::Show,
         std::nullopt},
        {"HTTP 500", TScriptedGateway::Reply("oops", 500), 90000,
         "错误提示: 网关返回错误（HTTP 500 Internal Server Error）\r\n\r\n需要查询", {kPendingRow}, TQueryButton::Show, std::nullopt},
        {"closed mid-reply", TScriptedGateway::CloseMidReply(SignedReply(PaidElements(), kMerchantKey)), 90000,
         "错误提示: 网关回复不完整\r\n\r\n需要查询", {kPendingRow}, TQueryButton::Show, std::nullopt},
        {"slower than the read time-out",
         TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey), 200, 1500), 300,
         "错误提示: 读取网关回复超时\r\n\r\n需要查询", {kPendingRow}, TQueryButton::Show, std::nullopt},
        {"malformed XML", TScriptedGateway::Reply("<xml><status>0</status><result_code>0</result_code></xm>"), 90000,
         "错误提示: 网关回复无法解析\r\n\r\n需要查询", {kPendingRow}, TQueryButton::Show, std::nullopt},
        {"wrong signature",
         TScriptedGateway::Reply(SignedReply(PaidElements(), QStringLiteral("ffffffffffffffffffffffffffffffff"))),
         90000, "错误提示: 网关回复签名不符\r\n\r\n需要查询", {kPendingRow}, TQueryButton::Show, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows() reads the whole table, so the previous case's row has to go first.
        ExecSqlText(QStringLiteral("delete from jxc_wxfk"));
        gateway.Script({c.step});
        settings.readTimeoutMs = c.readTimeoutMs;
        // The gateway keeps the bodies of all cases, so the count is compared with its value
        // before this one.
        const int before = int(gateway.requestBodies.size());
        const TPaymentOutcome o = Pay();
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(o.queryButton, c.button);
        EXPECT_EQ(o.confirmedFen, c.handBack);
        // Exactly one request for each case: the client must not send a payment again by itself,
        // whatever came back.
        EXPECT_EQ(gateway.requestBodies.size(), before + 1);
        ExpectTempFolderEmpty();
    }
}

TEST_F(GatewayClientTest, PaidRowHoldsTheReplyAndTheLoginState)
{
    gateway.Script({TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
    TGatewayClient client(settings);
    const TPaymentOutcome o = client.Pay(QStringLiteral(" 134567890123456789 "), kOrderNo, QStringLiteral("12.34"));
    ASSERT_EQ(o.state, TPayState::Paid);
    // The kept text must turn back into the very bytes the gateway sent.
    EXPECT_EQ(client.LastReplyText().toUtf8(), SignedReply(PaidElements(), kMerchantKey));
    EXPECT_FALSE(o.payEnabled);
    EXPECT_EQ(FenToYuanText(*o.confirmedFen), QStringLiteral("12.34"));
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_wxfk"));
    ASSERT_EQ(q.RecordCount(), 1);
    const QStringList expected = {
        "auth_code=134567890123456789", "out_trade_no=XS26121210001", "gl_djh=XS26121210001", "total_fee=1234",
        "mch_create_ip=192.168.1.10", "service=unified.trade.micropay", "err_code=", "err_msg=",
        "trade_type=pay.weixin.micropay", "transaction_id=755437000006202612121234567890",
        "out_transaction_id=4200001234202612121234567890", "mch_id=755437000006", "wx_flag=spxs",
        "time_end=20261212103000", "a_name=admin"};
    // Each entry is column=value. The part before the first = names the column to read, and the
    // pair is then rebuilt from the database and compared whole.
    for (const QString& pair : expected) {
        const QString column = pair.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(column + QLatin1Char('=') + q.FieldByName(column).AsString(), pair);
    }
    // The time differs from run to run, so only its form is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(q.FieldByName(QStringLiteral("wx_time")).AsString())
                    .hasMatch());
    // The gateway received exactly the signed document the request builder makes.
    const QByteArray body = gateway.requestBodies.value(0);
    // The nonce cannot be known in advance, so it is cut out of the sent body: the 32 characters
    // after its opening tag. With it the request can be rebuilt and compared byte for byte,
    // signature included.
    const QString nonce = QString::fromUtf8(body).section(QStringLiteral("<nonce_str><![CDATA["), 1).left(32);
    const TPayRequest sent{QStringLiteral("134567890123456789"), Comm::Param_cs_mchid, nonce, Comm::CompanyShortName,
                           kOrderNo, 1234, Comm::LocalIp};
    EXPECT_EQ(body, RequestBytes(PayParams(sent, kMerchantKey)));
    // The key signs; it is neither sent nor written to any log or other table.
    EXPECT_FALSE(body.contains(kMerchantKey.toUtf8()));
    TConnection& conn = F_DataModule->ADOConn;
    // Leaves out jxc_xtcs, the one table not searched for the key.
    TQuery& tables = OpenSelect(QStringLiteral("select name from sqlite_master where type='table' and name<>'jxc_xtcs'"));
    QStringList names;
    // The names are collected first, so this query is closed before the counts for each column
    // begin.
    for (tables.First(); !tables.Eof(); tables.Next())
        names << tables.Fields(0).AsString();
    tables.Close();
    // instr also finds the key inside a longer value, such as a logged request. Table and column
    // names cannot be bound as parameters, so they are put into the text, while the key is bound.
    for (const QString& table : names)
        for (const QString& column : conn.TableColumns(table))
            EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from %1 where instr(%2,?)>0").arg(table, column),
                                  {kMerchantKey}),
                      QStringLiteral("0"))
                << table.toStdString() << "." << column.toStdString();
}

// A payment that needs a query leaves a waiting row, and the query's answer settles it. SUCCESS
// confirms it and fills in the service, NOTPAY replaces the state text, and USERPAYING leaves the
// row as it was, so it can be queried again.
TEST_F(GatewayClientTest, QueryDecidesTheWaitingRow)
{
    const struct {
        const char* state;
        QString message;
        QString row;
        std::optional<qint64> handBack;
        bool confirmed;
    } cases[] = {
        {"SUCCESS", "SUCCESS—支付成功 付款金额：1234 分",
         "SUCCESS—支付成功|unified.trade.micropay|1234|XS26121210001|pay.weixin.micropay", 1234, true},
        {"NOTPAY", "NOTPAY—未支付 付款金额：1234 分", "NOTPAY—未支付|<null>|1234|XS26121210001|pay.weixin.micropay",
         std::nullopt, false},
        {"USERPAYING", "USERPAYING—用户支付中 付款金额：1234 分",
         "需要查询|<null>|1234|XS26121210001|pay.weixin.micropay", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ExecSqlText(QStringLiteral("delete from jxc_wxfk"));
        // The replies are used in order: the first answers Pay and the second answers Query.
        gateway.Script({TScriptedGateway::Reply(SignedReply(NeedQueryElements(), kMerchantKey)),
                        TScriptedGateway::Reply(SignedReply(QueryElements(c.state), kMerchantKey))});
        // One client makes both calls, so LastReplyText must have moved on to the query's reply.
        TGatewayClient client(settings);
        ASSERT_EQ(client.Pay(QStringLiteral("134567890123456789"), kOrderNo, QStringLiteral("12.34")).state,
                  TPayState::NeedsQuery);
        const TPaymentOutcome o = client.Query(kOrderNo);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(Rows(), QStringList{c.row});
        EXPECT_EQ(o.confirmedFen, c.handBack);
        EXPECT_TRUE(client.LastReplyText().contains(QLatin1String(c.state)));
        // Runs the shared condition on the stored row, so the state text that is written and the
        // condition that reads it have to agree.
        EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_wxfk where ") + WxfkConfirmedCondition()),
                  c.confirmed ? QStringLiteral("1") : QStringLiteral("0"));
        ExpectTempFolderEmpty();
    }
    // This is the query of the last case. Its body starts with the UTF-8 byte order mark, and the
    // payment's authorization code has no place in it.
    const QByteArray query = gateway.requestBodies.last();
    EXPECT_TRUE(query.startsWith("\xEF\xBB\xBF<xml> <mch_id><![CDATA[755437000006]]></mch_id><nonce_str>"));
    EXPECT_TRUE(query.contains("<service><![CDATA[unified.trade.query]]></service><sign>"));
}

TEST_F(GatewayClientTest, UntrustedCertificateSendsNothing)
{
    // Without the CA file the gateway's self-signed certificate is not accepted. The handshake
    // fails before any request is sent, so the payment has failed outright and there is nothing to
    // query.
    settings.caFile.clear();
    gateway.Script({TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
    const TPaymentOutcome o = Pay();
    EXPECT_EQ(o.state, TPayState::Failed);
    EXPECT_EQ(o.message, QStringLiteral("错误提示: 证书无效（The certificate is self-signed, and untrusted）\r\n\r\n支付失败"));
    EXPECT_EQ(o.queryButton, TQueryButton::Keep);
    EXPECT_EQ(o.confirmedFen, std::nullopt);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(gateway.requestBodies.isEmpty());
    ExpectTempFolderEmpty();
}

TEST_F(GatewayClientTest, ConnectTimeOutSendsNothing)
{
    // The system completes the TCP connection for a listening socket, so the connect time-out has
    // to cover the TLS handshake as well.
    QTcpServer silent; // accepts the connection but never completes the handshake
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    settings.url = QUrl(QStringLiteral("https://127.0.0.1:%1/pay/gateway").arg(silent.serverPort()));
    // Short, so the test does not wait out the usual limit.
    settings.connectTimeoutMs = 300;
    const TPaymentOutcome o = Pay();
    EXPECT_EQ(o.state, TPayState::Failed);
    EXPECT_EQ(o.message, QStringLiteral("错误提示: 连接网关超时\r\n\r\n支付失败"));
    EXPECT_TRUE(Rows().isEmpty());
    ExpectTempFolderEmpty();
}

TEST_F(GatewayClientTest, ResetConnectionReachesTheGatewayOnce)
{
    // The second reply is bait: a client or HTTP layer that quietly retried would collect it and
    // report the payment as paid. A retry could charge the customer twice.
    gateway.Script({TScriptedGateway::Reset(), TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
    const TPaymentOutcome o = Pay();
    EXPECT_EQ(gateway.requestBodies.size(), 1);
    EXPECT_EQ(gateway.connections, 1);
    // The gateway had already received the body when it cut the connection, so the result is
    // unknown and not failed.
    EXPECT_EQ(o.state, TPayState::NeedsQuery);
    EXPECT_EQ(o.message, QStringLiteral("错误提示: 连接被网关关闭（The remote host closed the connection）\r\n\r\n需要查询"));
    EXPECT_EQ(Rows(), QStringList{kPendingRow});
}

// A second F5 pressed while the first payment waits must not be replayed after it.
TEST_F(GatewayClientTest, KeysPressedWhileWaitingAreDropped)
{
    struct TKeyCounter : QWidget {
        int presses = 0;
        void keyPressEvent(QKeyEvent*) override { ++presses; }
    } window;
    auto pressF5 = [&] {
        // The event is posted, not sent, so it waits in the queue until an event loop runs. The
        // queue takes ownership, which is why it is created with new.
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
    };
    // The key is pressed when the request reaches the gateway, and the reply comes 100 ms later,
    // so the press falls within the wait.
    gateway.onRequest = pressF5;
    gateway.Script({TScriptedGateway::Reply(SignedReply(NeedQueryElements(), kMerchantKey), 200, 100)});
    EXPECT_EQ(Pay().state, TPayState::NeedsQuery);
    // Gives a key press that survived the wait its chance to arrive; the count would then be 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 0);
    // The counterpart: a press after the payment is delivered as usual, so the dropping ends with
    // the wait and the zero above is not due to a deaf widget.
    pressF5();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 1);
    EXPECT_EQ(gateway.requestBodies.size(), 1);
}

// 0.004 is refused for its decimals and not rounded to zero. 1e3 and 0x10 are forms that common
// number parsers accept, but they are not amounts here. The largest amount comes to
// 9999999999999900 fen, which still fits in 64 bits, so it is the gateway's limit that refuses it.
TEST_F(GatewayClientTest, BadInputIsRefusedBeforeSending)
{
    const struct {
        QString code;
        QString amount;
        QString message;
    } cases[] = {
        {"  ", "12.34", "授权码不能为空！"},
        {"134567890123456789", "0", "付款金额必须大于0！"},
        {"134567890123456789", "-1", "付款金额必须大于0！"},
        {"134567890123456789", "0.00", "付款金额必须大于0！"},
        {"134567890123456789", "0.004", "付款金额最多两位小数（到分）：0.004"},
        {"134567890123456789", "12.345", "付款金额最多两位小数（到分）：12.345"},
        {"134567890123456789", "abc", "付款金额只能填写数字，如 12.34！"},
        {"134567890123456789", "1e3", "付款金额只能填写数字，如 12.34！"},
        {"134567890123456789", "0x10", "付款金额只能填写数字，如 12.34！"},
        {"134567890123456789", ".", "付款金额只能填写数字，如 12.34！"},
        {"134567890123456789", "99999999999999", "付款金额超出支付网关能收的上限！"},
    };
    for (const auto& c : cases) {
        const TPaymentOutcome o = TGatewayClient(settings).Pay(c.code, kOrderNo, c.amount);
        EXPECT_EQ(o.state, TPayState::Refused);
        EXPECT_EQ(o.message, c.message);
    }
    // The refusal comes before a connection is even opened.
    EXPECT_EQ(gateway.connections, 0);
    EXPECT_TRUE(Rows().isEmpty());
}

// The request file is named after the order number, so joining ../evil to tmp/ as it stands would
// put evil.xml beside the folder. The payment itself still goes through with one request.
TEST_F(GatewayClientTest, OrderNumberCannotLeaveTheTempFolder)
{
    gateway.Script({TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
    TGatewayClient(settings).Pay(QStringLiteral("134567890123456789"), QStringLiteral("../evil"), QStringLiteral("1"));
    EXPECT_EQ(gateway.requestBodies.size(), 1);
    EXPECT_FALSE(QFile::exists(AppPaths::File(QStringLiteral("evil.xml"))));
    ExpectTempFolderEmpty();
}

// A link another clerk left in the home in place of the request's file under
// tmp/ or of the tmp folder is never written through, and nothing is sent:
// what the link points to keeps its bytes and mode and never reaches the gateway.
TEST_F(GatewayClientTest, ALinkInPlaceOfTheRequestOrTheTempFolderSendsNothing)
{
    for (const TLinkPlace& p : LinkPlaces(AppPaths::File(QStringLiteral("tmp/")) + kOrderNo + QStringLiteral(".xml"))) {
        SCOPED_TRACE(p.name);
        const TLinkTrap trap(p.at, p.victim);
        // A paid reply is ready, so a request that got out would show up as a body and a row.
        gateway.Script({TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
        const TPaymentOutcome o = Pay();
        EXPECT_EQ(o.message, QStringLiteral("错误提示: 无法写入请求文件：") + kOrderNo + QStringLiteral(".xml\r\n\r\n支付失败"));
        EXPECT_TRUE(gateway.requestBodies.isEmpty());
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
        // Removes the link itself and not its target, so the next place starts without it.
        QFile::remove(p.at);
    }
}

// No gateway is built in: the settings name it, jxc.ini may override them.
TEST_F(GatewayClientTest, GatewayAddressIsASetting)
{
    // Both settings are emptied first, so no address left by the fixture can hide a built-in one.
    Comm::Param_cs_wxurl.clear();
    Comm::Param_cs_wxca.clear();
    EXPECT_TRUE(LoadGatewaySettings().url.isEmpty());
    EXPECT_TRUE(GatewaySettingsProblem(LoadGatewaySettings()).startsWith(QStringLiteral("没有设置支付网关地址")));
    // The spaces around the address are expected to be trimmed.
    Comm::Param_cs_wxurl = QStringLiteral(" https://gw.example.com/pay/gateway ");
    Comm::Param_cs_wxca = QStringLiteral("/etc/ssl/gw-ca.pem");
    EXPECT_EQ(LoadGatewaySettings().url.toString(), QStringLiteral("https://gw.example.com/pay/gateway"));
    EXPECT_EQ(LoadGatewaySettings().caFile, QStringLiteral("/etc/ssl/gw-ca.pem"));
    EXPECT_TRUE(GatewaySettingsProblem(LoadGatewaySettings()).isEmpty());
    // Only the scheme differs from the address accepted above: plain http is refused.
    Comm::Param_cs_wxurl = QStringLiteral("http://gw.example.com/pay/gateway");
    EXPECT_TRUE(GatewaySettingsProblem(LoadGatewaySettings()).startsWith(QStringLiteral("支付网关地址无效")));
    QFile ini(AppPaths::File(QStringLiteral("jxc.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The database setting still holds the refused http address at this point, so reading the
    // https one back proves that the file wins.
    ini.write("[payment]\ngateway=https://127.0.0.1:8443/pay/gateway\ncafile=/etc/ssl/test-ca.pem\n");
    // Closing flushes the text to disk before the settings are loaded from it.
    ini.close();
    const TGatewaySettings s = LoadGatewaySettings();
    EXPECT_EQ(s.url.toString(), QStringLiteral("https://127.0.0.1:8443/pay/gateway"));
    EXPECT_EQ(s.caFile, QStringLiteral("/etc/ssl/test-ca.pem"));
    // The file names no time-outs, so both stay at the default of 90 seconds.
    EXPECT_EQ(s.connectTimeoutMs, 90000);
    EXPECT_EQ(s.readTimeoutMs, 90000);
}

} // namespace
