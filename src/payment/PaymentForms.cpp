#include "PaymentForms.h"
#include "TF_Wxcx.h"
#include "TF_Wxfk.h"
#include "datalayer/Comm.h"
#include "datalayer/Rights.h"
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

QString CollectSalePayment(const QString& docNo, const QString& paidText)
{
    TSlotGuard handOver;
    handOver.Set(Comm::PayDocNo, docNo).Set(Comm::ReturnText, paidText).Set(Comm::DocKind, QStringLiteral("spxs"));
    ShowFormModal(FormInstance(F_Wxfk));
    return Comm::ReturnText;
}
