#include "SalesForms.h"
#include "TF_Price.h"
#include "TF_Spxs.h"
#include "TF_Spxs_Add.h"
#include "TF_Spxs_Add2.h"
#include "TF_Spxs_Check.h"
#include "TF_Spxs_Clsele.h"
#include "TF_Spxs_Sele.h"
#include "TF_Spxs_Sele2.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"

void RegisterSalesForms()
{
    RegisterForm(QStringLiteral("TF_Spxs"), F_Spxs);
    RegisterForm(QStringLiteral("TF_Spxs_Add"), F_Spxs_Add);
    RegisterForm(QStringLiteral("TF_Spxs_Sele"), F_Spxs_Sele);
    RegisterForm(QStringLiteral("TF_Spxs_Check"), F_Spxs_Check);
    RegisterForm(QStringLiteral("TF_Spxs_Add2"), F_Spxs_Add2);
    RegisterForm(QStringLiteral("TF_Spxs_Sele2"), F_Spxs_Sele2);
    RegisterForm(QStringLiteral("TF_Spxs_Clsele"), F_Spxs_Clsele);
    RegisterForm(QStringLiteral("TF_Price"), F_Price);
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("xs"),
                     {[] { return F_Spxs ? F_Spxs->comUser : nullptr; }, [](QComboBox& c) { TF_Spxs::FillUsers(c); }});
}
