#include "GatewayFixture.h"
#include "ReplyBuilder.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "payment/PaymentForms.h"
#include "payment/TF_Wxfk.h"
#include "report/ReportForms.h"
#include "sales/SalesForms.h"
#include "sales/TF_Spxs.h"
#include <QFile>
#include "kit/DateEdit.h"
#include "datalayer/sql/Prompt.h"
#include <functional>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The sales window's 微信收款(F6) in front of the scripted gateway.
class SalesPaymentButtonTest : public TGatewayTest {
protected:
    void SetUp() override
    {
        TGatewayTest::SetUp();
        WriteGatewayIni();
        RegisterReportForms();
        RegisterPaymentForms();
        RegisterSalesForms();
        Comm::PriceDecimals = 2;
        Comm::ShowSalePrice = true;
        Comm::Param_cs_xsje = QStringLiteral("1");
    }

    TF_Spxs& Activated()
    {
        TF_Spxs& w = FormInstance(F_Spxs);
        ActivateForm(w);
        return w;
    }

    static void AddLine(TF_Spxs& w)
    {
        ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_sj,g_jy) select 'P1','饮料',12.34,0 "
                                   "where not exists (select 1 from jxc_goods where g_sn='P1')"));
        ExecSqlText(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,a_name,t_zp) "
                                   "values (?,'P1',12.34,1,12.34,1,?,'')"),
                    {w.DocNo(), Comm::OperatorName});
        w.ShowNumber(w.DocNo());
    }

    // F6 on the sale, then `act` on the payment window, then Esc.
    void PressF6(TF_Spxs& w, const std::function<void(TF_Wxfk&)>& act)
    {
        modal->Once(QStringLiteral("TF_Wxfk"), [&act](QDialog& d) {
            auto& pay = static_cast<TF_Wxfk&>(d);
            act(pay);
            PressKey(&pay, Qt::Key_Escape);
            return pay.result();
        });
        PressKey(&w, Qt::Key_F6);
    }

    // The gateway's success for the sale: the window numbers it for today.
    static QByteArray PaidFor(const QString& docNo)
    {
        return SignedReply(With(PaidElements(), QStringLiteral("out_trade_no"), docNo), kMerchantKey);
    }
    static QString PaidRow(const QString& docNo) { return QString(kPaidRow).replace(kOrderNo, docNo); }

    static void Charge(TF_Wxfk& pay)
    {
        pay.tsqm->setText(QStringLiteral("134567890123456789"));
        pay.tzje->setText(QStringLiteral("12.34"));
        PressKey(&pay, Qt::Key_F5);
    }
};

// F6 is offered only with the payment switch, the merchant id and the key.
TEST_F(SalesPaymentButtonTest, OfferedOnlyWithSwitchMerchantAndKey)
{
    const QString key = Comm::Param_cs_key;
    struct TCase {
        const char* on;
        const char* merchant;
        bool withKey;
        bool shown;
    } cases[] = {{"1", "755437000006", true, true},
                 {"0", "755437000006", true, false},
                 {"1", "", true, false},
                 {"1", "755437000006", false, false}};
    for (const TCase& c : cases) {
        Comm::Param_cs_wxzf = QLatin1String(c.on);
        Comm::Param_cs_mchid = QLatin1String(c.merchant);
        Comm::Param_cs_key = c.withKey ? key : QString();
        EXPECT_EQ(Activated().btnWxsk->isVisibleTo(F_Spxs), c.shown) << c.on << c.merchant << c.withKey;
    }
}

// Without a line F6 refuses; with one, the amount the gateway confirmed lands
// in the paid field and the sale stays unsaved.
TEST_F(SalesPaymentButtonTest, ConfirmedAmountLandsInThePaidField)
{
    Comm::Param_cs_wxzf = QStringLiteral("1");
    TF_Spxs& w = Activated();
    PressKey(&w, Qt::Key_F6);
    EXPECT_EQ(prompt->LastText(), QStringLiteral("单据中没有业务发生，不能收款！"));
    AddLine(w);
    gateway.Script({TScriptedGateway::Reply(PaidFor(w.DocNo()))});
    PressF6(w, [&w](TF_Wxfk& pay) {
        EXPECT_EQ(pay.tddh->text(), w.DocNo());
        Charge(pay);
    });
    EXPECT_EQ(w.tsfje->Value(), 12.34);
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("0"));
}

// A sale paid and then closed unsaved keeps its number with its payment: the
// close asks first, the date field does not move it, and the next sale draws
// another number and starts with nothing paid.
TEST_F(SalesPaymentButtonTest, AbandonedPaidSaleKeepsItsNumber)
{
    Comm::Param_cs_wxzf = QStringLiteral("1");
    TF_Spxs& w = Activated();
    const QString paidNo = w.DocNo();
    AddLine(w);
    gateway.Script({TScriptedGateway::Reply(PaidFor(paidNo))});
    PressF6(w, Charge);
    emit w.dateCg->Exited();
    EXPECT_EQ(w.DocNo(), paidNo);

    const QString question =
        QStringLiteral("本单已收款 12.34 元，还未保存。\r\n\r\n不保存而关闭时，这笔付款仍登记在付款日志中，单号 ")
        + paidNo
        + QStringLiteral("，不会转给其他销售单；付款日志在主窗口“统计报表”页的“微信支付宝业务查询”中查看。"
                         "\r\n\r\n确定要关闭吗？");
    prompt->Clear();
    prompt->Answer(TAnswer::No);
    const QString linesOfThePaidSale = QStringLiteral("select count(*) from jxc_lsxssp where gl_djh='%1'").arg(paidNo);
    PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(GetSqlValue(linesOfThePaidSale), QStringLiteral("1"));
    prompt->Answer({TAnswer::Yes, TAnswer::No});
    PressKey(&w, Qt::Key_Escape);
    EXPECT_EQ(GetSqlValue(linesOfThePaidSale), QStringLiteral("0"));
    EXPECT_EQ(prompt->Texts(), (QStringList{question, question, QStringLiteral("当前单据还未保存，是否保存？")}));

    Activated();
    EXPECT_NE(w.DocNo(), paidNo);
    AddLine(w);
    PressF6(w, [](TF_Wxfk& pay) {
        EXPECT_TRUE(pay.btnFk->isEnabled());
        EXPECT_TRUE(pay.rfk->toPlainText().isEmpty());
    });
    EXPECT_EQ(w.tsfje->Value(), 0);
    EXPECT_EQ(gateway.requestBodies.size(), 1);
    EXPECT_EQ(Rows(), QStringList{PaidRow(paidNo)});
}

// With no gateway address set, F6 says which setting is missing and sends nothing.
TEST_F(SalesPaymentButtonTest, NoGatewayConfiguredSendsNothing)
{
    ASSERT_TRUE(QFile::remove(AppPaths::File(QStringLiteral("jxc.ini"))));
    Comm::Param_cs_wxzf = QStringLiteral("1");
    Comm::Param_cs_wxurl.clear();
    TF_Spxs& w = Activated();
    AddLine(w);
    PressKey(&w, Qt::Key_F6);
    EXPECT_EQ(prompt->LastText(),
              QStringLiteral("没有设置支付网关地址，不能收款。\r\n\r\n请系统管理员在“系统设置”的“微信支付宝参数”页"
                             "中填写“支付网关地址”（形如 https://网关主机/pay/gateway）。"));
    EXPECT_FALSE(modal->Shown().contains(QStringLiteral("TF_Wxfk")));
    EXPECT_EQ(gateway.connections, 0);
    EXPECT_TRUE(Rows().isEmpty());
}

} // namespace
