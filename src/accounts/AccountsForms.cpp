/*
 * Pairs the text name of each accounts window with its F_ counterpart in the window registry, so
 * that a window can be looked up by a string.
 */
#include "AccountsForms.h"
#include "TF_Nzjs.h"
#include "TF_Yfkdj.h"
#include "TF_Yfkfk.h"
#include "TF_Yfkgl.h"
#include "TF_Yskdj.h"
#include "TF_Yskgl.h"
#include "TF_Ysksk.h"
#include "kit/WindowRegistry.h"

void RegisterAccountsForms()
{
    // The compiler does not compare the string with the identifier beside it, so renaming a window
    // means changing both by hand.
    RegisterForm(QStringLiteral("TF_Yskdj"), F_Yskdj);
    RegisterForm(QStringLiteral("TF_Yfkdj"), F_Yfkdj);
    RegisterForm(QStringLiteral("TF_Ysksk"), F_Ysksk);
    RegisterForm(QStringLiteral("TF_Yfkfk"), F_Yfkfk);
    RegisterForm(QStringLiteral("TF_Yskdj_Sele"), F_Yskdj_Sele);
    RegisterForm(QStringLiteral("TF_Yfkdj_Sele"), F_Yfkdj_Sele);
    RegisterForm(QStringLiteral("TF_Ysksk_Sele"), F_Ysksk_Sele);
    RegisterForm(QStringLiteral("TF_Yfkfk_Sele"), F_Yfkfk_Sele);
    RegisterForm(QStringLiteral("TF_Yskgl"), F_Yskgl);
    RegisterForm(QStringLiteral("TF_Nzjs"), F_Nzjs);
    RegisterForm(QStringLiteral("TF_Yfkgl"), F_Yfkgl);
    RegisterForm(QStringLiteral("TF_Yskgl_Js"), F_Yskgl_Js);
    RegisterForm(QStringLiteral("TF_Yfkgl_Js"), F_Yfkgl_Js);
}
