/*
 * Fills the form registry with the purchasing windows, pairing each class name with the global
 * pointer that holds its instance. The two handler pick-backs are registered here too, one for
 * receipts and one for returns.
 */
#include "PurchasingForms.h"
#include "TF_Cgjh.h"
#include "TF_Cgjh_Add.h"
#include "TF_Cgjh_Check.h"
#include "TF_Cgjh_Import.h"
#include "TF_Cgjh_Sele.h"
#include "TF_Cgth.h"
#include "TF_Cgth_Add.h"
#include "TF_Cgth_Check.h"
#include "TF_Cgth_Sele.h"
#include "TF_ModiDateJh.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

void RegisterPurchasingForms()
{
    RegisterForm(QStringLiteral("TF_Cgjh"), F_Cgjh);
    RegisterForm(QStringLiteral("TF_Cgjh_Add"), F_Cgjh_Add);
    RegisterForm(QStringLiteral("TF_Cgjh_Sele"), F_Cgjh_Sele);
    RegisterForm(QStringLiteral("TF_Cgjh_Check"), F_Cgjh_Check);
    RegisterForm(QStringLiteral("TF_Cgth"), F_Cgth);
    RegisterForm(QStringLiteral("TF_Cgth_Add"), F_Cgth_Add);
    RegisterForm(QStringLiteral("TF_Cgth_Sele"), F_Cgth_Sele);
    RegisterForm(QStringLiteral("TF_Cgth_Check"), F_Cgth_Check);
    RegisterForm(QStringLiteral("TF_ModiDateJh"), F_ModiDateJh);
    RegisterForm(QStringLiteral("TF_Cgjh_Import"), F_Cgjh_Import);
    // "user" and "jh" together name this caller. The combo is read through F_Cgjh at the moment of
    // the call, and a window that does not exist yields nullptr.
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("jh"),
                     {[] { return F_Cgjh ? F_Cgjh->comUser : nullptr; }, [](QComboBox& c) { TF_Cgjh::FillUsers(c); }});
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("th"),
                     {[] { return F_Cgth ? F_Cgth->comUser : nullptr; }, [](QComboBox& c) { TF_Cgth::FillUsers(c); }});
}
