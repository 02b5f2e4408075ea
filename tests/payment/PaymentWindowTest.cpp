/*
 * Opens the payment window against a scripted HTTPS gateway and checks three sides of each
 * outcome: what the cashier sees, what the payment log jxc_wxfk holds and which amount goes back
 * to the sale. Most tests pass through Collect, which queues a handler for the modal window and
 * then calls CollectSalePayment. Checks on widgets therefore run inside the handler while the
 * window is open, and checks on prompts, log rows and the returned amount follow once it has
 * closed. The gateway uses up one scripted step per request, so the order of a script must match
 * the order of the keys that send requests.
 */
#include "GatewayFixture.h"
#include "ReplyBuilder.h"
#include "ShotDir.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Screenshot.h"
#include "payment/PaymentForms.h"
#include "payment/TF_Wxfk.h"
#include <QFile>
#include <QLatin1String>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The log test reads this code back from the auth_code column, so it has to arrive there
// unchanged.
const QString kAuthCode = QStringLiteral("134567890123456789");
// The sale hands in a paid amount other than the one the cashier charges, so
// what comes back shows which of them the window returned.
const QString kSalePaid = QStringLiteral("20");
// In yuan, and tied to the 1234 fen in the replies of ReplyBuilder.h. If only one of the two
// changed, a success would count as one for another amount, as the case "paid another amount"
// shows.
const QString kCharged = QStringLiteral("12.34");

// The payment window opened as the sales window opens it, its gateway named in jxc.ini.
class PaymentWindowTest : public TGatewayTest {
protected:
    void SetUp() override
    {
        TGatewayTest::SetUp();
        WriteGatewayIni();
    }

    // Opens the window for the sale, lets `act` work on it, then leaves with Esc;
    // returns what the sale's paid field takes.
    QString Collect(const std::function<void(TF_Wxfk&)>& act)
    {
        // Queued before CollectSalePayment, because that call opens the window and returns only
        // after it has closed. Holding act by reference is enough, since the handler runs inside
        // this call.
        modal->Once(QStringLiteral("TF_Wxfk"), [&act](QDialog& d) {
            auto& w = static_cast<TF_Wxfk&>(d);
            act(w);
            PressKey(&w, Qt::Key_Escape);
            return w.result();
        });
        // With nothing collected the sale gets its own 20 back; after a confirmed payment it gets
        // the collected amount instead.
        const QString back = CollectSalePayment(kOrderNo, kSalePaid);
        // Checked after each collection, whatever its outcome: these fields are shared by the
        // whole program, and a value left in them would reach the next reader.
        EXPECT_TRUE(Comm::PayDocNo.isEmpty() && Comm::ReturnText.isEmpty() && Comm::DocKind.isEmpty());
        return back;
    }

    // Only fills in the two fields. The test itself starts the payment with F5 or the button, so
    // it can set up or check something in between.
    static void Charge(TF_Wxfk& w)
    {
        w.tsqm->setText(kAuthCode);
        w.tzje->setText(kCharged);
    }
};

// A reply whose signature matches the merchant key. The "wrong signature" case calls SignedReply
// with another key instead.
QByteArray Signed(const TParamList& elements) { return SignedReply(elements, kMerchantKey); }

// Each case plays a script and a row of keys, then compares window, prompts, log, returned amount
// and request count. The cases share one order number and one gateway, so the loop resets the log,
// the prompts and the script before each of them.
TEST_F(PaymentWindowTest, EveryReplyAsTheCashierAndTheSaleSeeIt)
{
    using G = TScriptedGateway;
    // Ends the prompt of each failure after which the payment may still have gone through. The
    // untrusted certificate lacks it: no request left the window, so that case ends in 支付失败 with
    // no log row and no query offered.
    const QString transportNeedsQuery = QStringLiteral("\r\n\r\n需要查询");
    // The rest of a log row once a query has found it paid. The column after the state text is
    // <null> while the payment waits and holds the payment service afterwards, so NOTPAY and
    // USERPAYING keep their <null>.
    const QString queried = QStringLiteral("|unified.trade.micropay|1234|XS26121210001|pay.weixin.micropay");
    const struct {
        const char* name;
        // Answers in the order in which requests arrive; keys that send nothing use up none of
        // them.
        std::initializer_list<G::TStep> script;
        QList<Qt::Key> keys;
        // The prompts in the order shown. Keys that do nothing add no prompt, so four keys can
        // leave a single message, as in "paid".
        QStringList messages;
        QStringList rows;
        bool queryShown;
        // Stands for the code field as well, which must be read-only exactly when paying is
        // switched off.
        bool payEnabled;
        QString handBack;
        // Also catches a silent resend: "connection reset" scripts a paid reply as its second
        // step, and that step must stay unused, since charging again could take the money twice.
        int requests;
        // False empties the window's CA file, so the gateway's self-signed certificate is refused
        // before any request is sent.
        bool trusted = true;
        // The slow case lowers this to 300 ms against a reply delayed by 1500 ms, so the time-out
        // strikes first without a long wait.
        int readTimeoutMs = 90000;
        const char* shot = nullptr;
    } cases[] = {
        // F6 before any payment and F5 after the success reach nothing.
        {"paid", {G::Reply(Signed(PaidElements()))}, {Qt::Key_F6, Qt::Key_F5, Qt::Key_F5, Qt::Key_F6}, {"支付成功"},
         {kPaidRow}, false, false, kCharged, 1, true, 90000, "wxfk-paid.png"},
        {"status not 0", {G::Reply(ReplyXml({{"status", "400"}, {"message", "签名错误"}}))}, {Qt::Key_F5},
         {"支付失败"}, {}, false, true, kSalePaid, 1},
        {"needs query", {G::Reply(Signed(NeedQueryElements()))}, {Qt::Key_F5}, {"需要用户输入支付密码"},
         {"需要查询|<null>|1234|XS26121210001|pay.weixin.micropay"}, true, true, kSalePaid, 1, true, 90000,
         "wxfk-needs-query.png"},
        {"needs query, the query finds it paid",
         {G::Reply(Signed(NeedQueryElements())), G::Reply(Signed(QueryElements("SUCCESS")))},
         {Qt::Key_F5, Qt::Key_F6, Qt::Key_F5, Qt::Key_F6},
         {"需要用户输入支付密码", "SUCCESS—支付成功 付款金额：1234 分"}, {"SUCCESS—支付成功" + queried}, false,
         false, kCharged, 2},
        {"needs query, the query finds it not paid",
         {G::Reply(Signed(NeedQueryElements())), G::Reply(Signed(QueryElements("NOTPAY")))},
         {Qt::Key_F5, Qt::Key_F6}, {"需要用户输入支付密码", "NOTPAY—未支付 付款金额：1234 分"},
         {"NOTPAY—未支付|<null>|1234|XS26121210001|pay.weixin.micropay"}, true, true, kSalePaid, 2},
        {"needs query, the customer is still paying",
         {G::Reply(Signed(NeedQueryElements())), G::Reply(Signed(QueryElements("USERPAYING")))},
         {Qt::Key_F5, Qt::Key_F6}, {"需要用户输入支付密码", "USERPAYING—用户支付中 付款金额：1234 分"},
         {"需要查询|<null>|1234|XS26121210001|pay.weixin.micropay"}, true, true, kSalePaid, 2},
        {"HTTP 500", {G::Reply("oops", 500)}, {Qt::Key_F5},
         {"错误提示: 网关返回错误（HTTP 500 Internal Server Error）" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid, 1},
        {"closed mid-reply", {G::CloseMidReply(Signed(PaidElements()))}, {Qt::Key_F5},
         {"错误提示: 网关回复不完整" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid, 1},
        {"slower than the read time-out", {G::Reply(Signed(PaidElements()), 200, 1500)}, {Qt::Key_F5},
         {"错误提示: 读取网关回复超时" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid, 1, true, 300},
        {"malformed XML", {G::Reply("<xml><status>0</status><result_code>0</result_code></xm>")}, {Qt::Key_F5},
         {"错误提示: 网关回复无法解析" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid, 1},
        {"wrong signature", {G::Reply(SignedReply(PaidElements(), QStringLiteral("ffffffffffffffffffffffffffffffff")))},
         {Qt::Key_F5}, {"错误提示: 网关回复签名不符" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid, 1},
        {"untrusted certificate", {G::Reply(Signed(PaidElements()))}, {Qt::Key_F5},
         {"错误提示: 证书无效（The certificate is self-signed, and untrusted）\r\n\r\n支付失败"}, {}, false, true, kSalePaid, 0,
         false},
        // A signed success about another order or amount pays nothing here.
        {"paid for another order", {G::Reply(Signed(With(PaidElements(), "out_trade_no", "XS26121210002")))},
         {Qt::Key_F5}, {"错误提示: 网关回复的单号XS26121210002与本单XS26121210001不符" + transportNeedsQuery},
         {kPendingRow}, true, true, kSalePaid, 1},
        {"paid another amount", {G::Reply(Signed(With(PaidElements(), "total_fee", "1235")))}, {Qt::Key_F5},
         {"错误提示: 网关回复的金额1235分与本单1234分不符" + transportNeedsQuery}, {kPendingRow}, true, true, kSalePaid,
         1},
        {"connection reset", {G::Reset(), G::Reply(Signed(PaidElements()))}, {Qt::Key_F5},
         {"错误提示: 连接被网关关闭（The remote host closed the connection）" + transportNeedsQuery}, {kPendingRow}, true, true,
         kSalePaid, 1},
    };
    // The screenshots and the size checks depend on Chinese text being drawn, so the test stops
    // here if no suitable font can be set.
    ASSERT_TRUE(UseCjkFont());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A paid row left by the previous case would make the window open as already paid, with
        // the pay button off.
        ExecSqlText(QStringLiteral("delete from jxc_wxfk"));
        prompt->Clear();
        // Replaces whatever is left of the last script. The certificate case leaves its reply
        // unused, and the next case must not receive it.
        gateway.Script(c.script);
        // The gateway keeps its recorded bodies across cases, so a case's own requests are the
        // difference from this count.
        const int before = int(gateway.requestBodies.size());
        const QString back = Collect([&](TF_Wxfk& w) {
            // Set before the first key, so that the first request already runs under the case's
            // limits.
            w.gateway.readTimeoutMs = c.readTimeoutMs;
            if (!c.trusted)
                w.gateway.caFile.clear();
            Charge(w);
            // The keys build on each other: F6 can query only what the F5 before it left waiting.
            for (Qt::Key key : c.keys)
                PressKey(&w, key);
            // Asks whether the button would show inside the window, so the answer does not depend
            // on the window itself being on screen.
            EXPECT_EQ(w.btnFkcx->isVisibleTo(&w), c.queryShown);
            EXPECT_EQ(w.btnFk->isEnabled(), c.payEnabled);
            EXPECT_EQ(w.tsqm->isReadOnly(), !c.payEnabled);
            if (c.shot) {
                EXPECT_TRUE(SaveScreenshot(w, ShotDir(QStringLiteral("payment")) + QLatin1String(c.shot)));
                // The window has to fit a screen of 1024 by 768.
                EXPECT_LE(w.width(), 1024);
                EXPECT_LE(w.height(), 768);
            }
        });
        EXPECT_EQ(prompt->Texts(), c.messages);
        for (const auto& shown : prompt->Shown())
            EXPECT_EQ(shown.caption, QStringLiteral("系统提示"));
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(back, c.handBack);
        EXPECT_EQ(gateway.requestBodies.size() - before, c.requests);
        // No outcome, broken connections included, may leave a file behind.
        ExpectTempFolderEmpty();
    }
}

TEST_F(PaymentWindowTest, ReplyShownAndRowTaggedWithTheSale)
{
    gateway.Script({TScriptedGateway::Reply(Signed(PaidElements()))});
    QString shown;
    Collect([&](TF_Wxfk& w) {
        EXPECT_EQ(w.tddh->text(), kOrderNo);
        // Before Charge overwrites it, the amount field holds what the sale handed in.
        EXPECT_EQ(w.tzje->text(), kSalePaid);
        // The cursor waits in the code field, so a scanner can type at once.
        EXPECT_EQ(w.focusWidget(), w.tsqm);
        Charge(w);
        // Pays by the button, where the other tests use F5.
        w.btnFk->click();
        // Copied out here because the window is at hand only inside the handler.
        shown = w.rfk->toPlainText();
    });
    // Compared as bytes: the window shows the reply as received, markup and signature included.
    EXPECT_EQ(shown.toUtf8(), Signed(PaidElements()));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select wx_flag || '|' || auth_code from jxc_wxfk")),
              QStringLiteral("spxs|") + kAuthCode);
}

// A confirmed payment the log cannot take still ends the charging and reaches the sale.
TEST_F(PaymentWindowTest, PaidStandsWhenTheLogCannotTakeIt)
{
    // Makes each insert into the log fail with a known text, which the prompt must repeat to the
    // cashier.
    ExecSqlText(QStringLiteral("create trigger full before insert on jxc_wxfk begin select raise(abort,'磁盘已满'); end"));
    gateway.Script({TScriptedGateway::Reply(Signed(PaidElements()))});
    EXPECT_EQ(Collect([](TF_Wxfk& w) {
                  Charge(w);
                  PressKey(&w, Qt::Key_F5);
                  EXPECT_FALSE(w.btnFk->isEnabled());
              }),
              kCharged);
    ASSERT_EQ(prompt->Texts().size(), 1);
    // The success comes first and the failed logging second, so the cashier does not take the sale
    // for unpaid and charge again.
    EXPECT_TRUE(prompt->LastText().startsWith(QStringLiteral("支付成功\r\n\r\n付款记录未能保存：")));
    EXPECT_TRUE(prompt->LastText().contains(QStringLiteral("磁盘已满"))) << prompt->LastText().toStdString();
}

// Reopened for a sale already paid, the window offers only Esc and hands back
// what was collected; for a sale whose payment waits, it offers the query.
TEST_F(PaymentWindowTest, ReopeningStartsFromTheSalesPayments)
{
    // Two steps for three openings: the first payment and the query use them up, and the third
    // opening must send nothing.
    gateway.Script({TScriptedGateway::Reply(Signed(NeedQueryElements())),
                    TScriptedGateway::Reply(Signed(QueryElements("SUCCESS")))});
    Collect([](TF_Wxfk& w) {
        Charge(w);
        PressKey(&w, Qt::Key_F5);
    });
    // The new window charges nothing. It finds the waiting payment of this order by itself, and F6
    // brings back 12.34 although 20 was handed in.
    EXPECT_EQ(Collect([](TF_Wxfk& w) {
                  EXPECT_TRUE(w.btnFkcx->isVisibleTo(&w));
                  EXPECT_TRUE(w.btnFk->isEnabled());
                  PressKey(&w, Qt::Key_F6);
              }),
              kCharged);
    EXPECT_EQ(Collect([](TF_Wxfk& w) {
                  EXPECT_FALSE(w.btnFk->isEnabled());
                  EXPECT_FALSE(w.btnFkcx->isVisibleTo(&w));
                  EXPECT_EQ(w.tzje->text(), kCharged);
                  EXPECT_EQ(w.rfk->toPlainText(), QStringLiteral("本单已付款：12.34 元"));
                  // With a code filled in, an empty field cannot be what stops F5; only the
                  // finished payment can.
                  w.tsqm->setText(kAuthCode);
                  PressKey(&w, Qt::Key_F5);
              }),
              kCharged);
    EXPECT_EQ(gateway.requestBodies.size(), 2);
}

// The sale's paid amount arrives whole, however large a sale can hold.
TEST_F(PaymentWindowTest, LargeHandedInAmountIsNotCut)
{
    // Eleven characters long, so a field with a shorter limit would cut it and give the sale a
    // smaller amount back.
    const QString large = QStringLiteral("12345678.91");
    modal->Once(QStringLiteral("TF_Wxfk"), [&](QDialog& d) {
        EXPECT_EQ(static_cast<TF_Wxfk&>(d).tzje->text(), large);
        // Leaves without paying, so the amount must return just as it came.
        d.reject();
        return d.result();
    });
    EXPECT_EQ(CollectSalePayment(kOrderNo, large), large);
}

// While a request is in flight the window cannot be closed, so the amount the
// reply confirms reaches the sale.
TEST_F(PaymentWindowTest, CloseRefusedWhileARequestWaits)
{
    // The delay of 300 ms keeps the request open while the close is tried.
    gateway.Script({TScriptedGateway::Reply(Signed(PaidElements()), 200, 300)});
    // Starts as true, so the test also fails if the request never arrives and the close is never
    // tried.
    bool closed = true;
    EXPECT_EQ(Collect([&](TF_Wxfk& w) {
                  // The gateway calls this before it schedules its answer, so the close falls in
                  // the middle of the wait.
                  gateway.onRequest = [&] { closed = w.close(); };
                  Charge(w);
                  PressKey(&w, Qt::Key_F5);
                  EXPECT_TRUE(w.isVisible());
              }),
              kCharged);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Rows(), QStringList{kPaidRow});
}

// A payment still waiting stays queryable after another payment of the sale
// was confirmed; both reach the sale.
TEST_F(PaymentWindowTest, EveryWaitingPaymentStaysQueryable)
{
    // Used in order: the first F5 is left waiting, the second F5 is paid, and F6 settles the
    // first.
    gateway.Script({TScriptedGateway::Reply(Signed(NeedQueryElements())),
                    TScriptedGateway::Reply(Signed(PaidElements())),
                    TScriptedGateway::Reply(Signed(QueryElements("SUCCESS")))});
    // Two payments of 12.34 make 24.68, so the later confirmation adds to the earlier one and does
    // not replace it.
    EXPECT_EQ(Collect([](TF_Wxfk& w) {
                  Charge(w);
                  PressKey(&w, Qt::Key_F5);
                  PressKey(&w, Qt::Key_F5);
                  // The second payment ends the charging, yet the query stays on offer for the
                  // first one.
                  EXPECT_FALSE(w.btnFk->isEnabled());
                  EXPECT_TRUE(w.btnFkcx->isVisibleTo(&w));
                  PressKey(&w, Qt::Key_F6);
                  EXPECT_FALSE(w.btnFkcx->isVisibleTo(&w));
              }),
              QStringLiteral("24.68"));
    EXPECT_EQ(Rows(), (QStringList{"SUCCESS—支付成功|unified.trade.micropay|1234|XS26121210001|pay.weixin.micropay",
                                   kPaidRow}));
}

// Each bad entry gets its own message and puts the cursor in the field to correct, before anything
// goes out. A code of one blank counts as empty, and 1e3 is refused although it could be read as a
// number.
TEST_F(PaymentWindowTest, BadInputIsRefusedAtItsField)
{
    const struct {
        QString code;
        QString amount;
        const char* field;
        QString message;
    } cases[] = {
        {" ", "12.34", "tsqm", "授权码不能为空！"},
        {kAuthCode, "0", "tzje", "付款金额必须大于0！"},
        {kAuthCode, "1,000", "tzje", "付款金额只能填写数字，如 12.34！"},
        {kAuthCode, "1e3", "tzje", "付款金额只能填写数字，如 12.34！"},
        {kAuthCode, "12.345", "tzje", "付款金额最多两位小数（到分）：12.345"},
    };
    for (const auto& c : cases) {
        // The amounts all differ, so each one names its case.
        SCOPED_TRACE(c.amount.toStdString());
        prompt->Clear();
        EXPECT_EQ(Collect([&](TF_Wxfk& w) {
                      w.tsqm->setText(c.code);
                      w.tzje->setText(c.amount);
                      PressKey(&w, Qt::Key_F5);
                      EXPECT_EQ(w.focusWidget()->objectName(), QLatin1String(c.field));
                  }),
                  kSalePaid);
        EXPECT_EQ(prompt->Texts(), QStringList{c.message});
    }
    // Counts connections, not requests: the input is checked before the gateway is even contacted.
    EXPECT_EQ(gateway.connections, 0);
    EXPECT_TRUE(Rows().isEmpty());
}

// A scanner ends the code with Enter: it moves to the amount, and Enter never pays.
TEST_F(PaymentWindowTest, EnterMovesOnAndNeverPays)
{
    // Both fields are filled with valid input, so if Enter started a payment nothing would hold it
    // back.
    Collect([](TF_Wxfk& w) {
        Charge(w);
        w.tsqm->setFocus();
        PressKey(w.tsqm, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.tzje);
        PressKey(w.tzje, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.btnFk);
        // Even on the pay button Enter just moves the focus on, which keeps a scanner's extra
        // Enter from charging the customer.
        PressKey(w.btnFk, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.rfk);
    });
    EXPECT_EQ(gateway.connections, 0);
}

TEST_F(PaymentWindowTest, PaymentButtonNeedsTheSwitchTheMerchantAndTheKey)
{
    // The switch counts as on for both 1 and True and as off for 0 or empty. Of the merchant id
    // and the key, the cases only vary whether they are filled.
    const struct {
        QString on, mchid, key;
        bool offered;
    } cases[] = {
        {"1", "755437000006", "k", true}, {"True", "755437000006", "k", true}, {"0", "755437000006", "k", false},
        {"", "755437000006", "k", false}, {"1", "", "k", false},              {"1", "755437000006", "", false},
    };
    for (const auto& c : cases) {
        Comm::Param_cs_wxzf = c.on;
        Comm::Param_cs_mchid = c.mchid;
        Comm::Param_cs_key = c.key;
        EXPECT_EQ(PaymentCollectionOffered(), c.offered) << c.on.toStdString() << '/' << c.mchid.toStdString();
    }
}

} // namespace
