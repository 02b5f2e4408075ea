#include "AccountsForms.h"
#include "TF_Yfkdj.h"
#include "TF_Yfkfk.h"
#include "TF_Yskdj.h"
#include "TF_Ysksk.h"
#include "kit/WindowRegistry.h"

void RegisterAccountsForms()
{
    RegisterForm(QStringLiteral("TF_Yskdj"), F_Yskdj);
    RegisterForm(QStringLiteral("TF_Yfkdj"), F_Yfkdj);
    RegisterForm(QStringLiteral("TF_Ysksk"), F_Ysksk);
    RegisterForm(QStringLiteral("TF_Yfkfk"), F_Yfkfk);
    RegisterForm(QStringLiteral("TF_Yskdj_Sele"), F_Yskdj_Sele);
    RegisterForm(QStringLiteral("TF_Yfkdj_Sele"), F_Yfkdj_Sele);
    RegisterForm(QStringLiteral("TF_Ysksk_Sele"), F_Ysksk_Sele);
    RegisterForm(QStringLiteral("TF_Yfkfk_Sele"), F_Yfkfk_Sele);
}
