/*
 * Links the sales window to the payment dialogs. The sale's number and paid amount go into shared
 * Comm slots, the modal F_Wxfk works on them, and the amount comes back through the same
 * ReturnText slot. The checks and texts around that call rest on the shared parameters and the
 * payment log.
 */
#include "PaymentForms.h"
#include "TF_Wxcx.h"
#include "TF_Wxfk.h"
#include "GatewayTransport.h"
#include "GatewayRequest.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/PaymentLog.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

void RegisterPaymentForms()
{
    RegisterForm(QStringLiteral("TF_Wxfk"), F_Wxfk);
    RegisterForm(QStringLiteral("TF_Wxcx"), F_Wxcx);
}

bool PaymentCollectionOffered()
{
    return IsTrueText(Comm::Param_cs_wxzf) && !Comm::Param_cs_mchid.isEmpty() && !Comm::Param_cs_key.isEmpty();
}

std::optional<qint64> SalePaymentFen(const QString& docNo) { return ConfirmedWxfkFee(docNo); }

QString UnsavedPaidSaleQuestion(const QString& docNo, qint64 fen)
{
    return QStringLiteral("本单已收款 %1 元，还未保存。\r\n\r\n不保存而关闭时，这笔付款仍登记在付款日志中，单号 %2，"
                          "不会转给其他销售单；付款日志在主窗口“统计报表”页的“微信支付宝业务查询”中查看。"
                          "\r\n\r\n确定要关闭吗？")
        .arg(FenToYuanText(fen), docNo);
}

QString CollectSalePayment(const QString& docNo, const QString& paidText)
{
    if (const QString problem = GatewaySettingsProblem(LoadGatewaySettings()); !problem.isEmpty()) {
        ShowMsg(problem);
        return paidText;
    }
    // The guard lives until the function returns, so the return value is copied out of ReturnText
    // before the slots are released.
    TSlotGuard handOver;
    handOver.Set(Comm::PayDocNo, docNo).Set(Comm::ReturnText, paidText).Set(Comm::DocKind, QStringLiteral("spxs"));
    ShowFormModal(FormInstance(F_Wxfk));
    return Comm::ReturnText;
}
