#include "GatewayFixture.h"
#include "ReplyBuilder.h"
#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "payment/PaymentForms.h"
#include "payment/TF_Wxfk.h"
#include "report/ReportForms.h"
#include "sales/SalesForms.h"
#include "sales/TF_Spxs.h"
#include <QFile>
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
    ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_sj,g_jy) values ('P1','饮料',12.34,0)"));
    ExecSqlText(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,a_name,t_zp) "
                               "values (?,'P1',12.34,1,12.34,1,?,'')"),
                {w.DocNo(), Comm::OperatorName});
    w.ShowNumber(w.DocNo());
    gateway.Script({TScriptedGateway::Reply(SignedReply(PaidElements(), kMerchantKey))});
    modal->Once(QStringLiteral("TF_Wxfk"), [&w](QDialog& d) {
        auto& pay = static_cast<TF_Wxfk&>(d);
        EXPECT_EQ(pay.tddh->text(), w.DocNo());
        pay.tsqm->setText(QStringLiteral("134567890123456789"));
        pay.tzje->setText(QStringLiteral("12.34"));
        PressKey(&pay, Qt::Key_F5);
        PressKey(&pay, Qt::Key_Escape);
        return pay.result();
    });
    PressKey(&w, Qt::Key_F6);
    EXPECT_EQ(w.tsfje->Value(), 12.34);
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_lsxsd")), QStringLiteral("0"));
}

} // namespace
