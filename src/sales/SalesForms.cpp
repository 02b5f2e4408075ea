/*
 * Enters the sales and sales return windows into the window registry, so that code knowing just a
 * class name can reach them, and ties the user boxes of both document windows to the pick-back
 * mechanism.
 */
#include "SalesForms.h"
#include "TF_Price.h"
#include "TF_Spxs.h"
#include "TF_Spxs_Add.h"
#include "TF_Spxs_Add2.h"
#include "TF_Spxs_Check.h"
#include "TF_Spxs_Clsele.h"
#include "TF_Spxs_Sele.h"
#include "TF_Spxs_Import.h"
#include "TF_Spxs_Sele2.h"
#include "TF_ModiDateXs.h"
#include "TF_Xsth.h"
#include "TF_Xsth_Add.h"
#include "TF_Xsth_Check.h"
#include "TF_Xsth_Sele.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QComboBox>

void RegisterSalesForms()
{
    // The text must match the names used elsewhere: SalesKind names "TF_ModiDateXs" as its header
    // form, and TF_Price looks up "TF_Xsth_Sele" by class.
    RegisterForm(QStringLiteral("TF_Spxs"), F_Spxs);
    RegisterForm(QStringLiteral("TF_Spxs_Add"), F_Spxs_Add);
    RegisterForm(QStringLiteral("TF_Spxs_Sele"), F_Spxs_Sele);
    RegisterForm(QStringLiteral("TF_Spxs_Check"), F_Spxs_Check);
    RegisterForm(QStringLiteral("TF_Spxs_Add2"), F_Spxs_Add2);
    RegisterForm(QStringLiteral("TF_Spxs_Sele2"), F_Spxs_Sele2);
    RegisterForm(QStringLiteral("TF_Spxs_Clsele"), F_Spxs_Clsele);
    RegisterForm(QStringLiteral("TF_Price"), F_Price);
    RegisterForm(QStringLiteral("TF_Spxs_Import"), F_Spxs_Import);
    RegisterForm(QStringLiteral("TF_Xsth"), F_Xsth);
    RegisterForm(QStringLiteral("TF_Xsth_Add"), F_Xsth_Add);
    RegisterForm(QStringLiteral("TF_Xsth_Sele"), F_Xsth_Sele);
    RegisterForm(QStringLiteral("TF_Xsth_Check"), F_Xsth_Check);
    RegisterForm(QStringLiteral("TF_ModiDateXs"), F_ModiDateXs);
    // The second key equals the callerKey of the document kind. The getter reads the window
    // variable when called and gives null while there is no window, so registering may come before
    // the windows are created.
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("xs"),
                     {[] { return F_Spxs ? F_Spxs->comUser : nullptr; }, [](QComboBox& c) { TF_Spxs::FillUsers(c); }});
    RegisterPickBack(QStringLiteral("user"), QStringLiteral("xsth"),
                     {[] { return F_Xsth ? F_Xsth->comUser : nullptr; }, [](QComboBox& c) { TF_Xsth::FillUsers(c); }});
}
