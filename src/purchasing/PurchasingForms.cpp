#include "PurchasingForms.h"
#include "TF_Cgjh.h"
#include "TF_Cgjh_Add.h"
#include "TF_Cgjh_Check.h"
#include "TF_Cgjh_Sele.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"

void RegisterPurchasingForms()
{
    RegisterForm(QStringLiteral("TF_Cgjh"), F_Cgjh);
    RegisterForm(QStringLiteral("TF_Cgjh_Add"), F_Cgjh_Add);
    RegisterForm(QStringLiteral("TF_Cgjh_Sele"), F_Cgjh_Sele);
    RegisterForm(QStringLiteral("TF_Cgjh_Check"), F_Cgjh_Check);
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("jh"),
                     {[] { return F_Cgjh ? F_Cgjh->comUser : nullptr; }, [](QComboBox& c) { TF_Cgjh::FillUsers(c); }});
}
