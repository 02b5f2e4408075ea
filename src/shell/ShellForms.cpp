/*
 * Hands the window registry nine pairs of a class-name text and its F_ variable. The texts are
 * plain literals, so the compiler does not notice when a class is renamed and its text here is
 * not.
 */
#include "ShellForms.h"
#include "TF_About.h"
#include "TF_Admin.h"
#include "TF_Bqjl.h"
#include "TF_Mryt.h"
#include "TF_PwdModi.h"
#include "TF_Rjbz.h"
#include "TF_Role.h"
#include "TF_Skin.h"
#include "TF_Xtsd.h"
#include "kit/WindowRegistry.h"

void RegisterShellForms()
{
    RegisterForm(QStringLiteral("TF_Admin"), F_Admin);
    RegisterForm(QStringLiteral("TF_Role"), F_Role);
    RegisterForm(QStringLiteral("TF_PwdModi"), F_PwdModi);
    RegisterForm(QStringLiteral("TF_Skin"), F_Skin);
    RegisterForm(QStringLiteral("TF_Mryt"), F_Mryt);
    RegisterForm(QStringLiteral("TF_Bqjl"), F_Bqjl);
    RegisterForm(QStringLiteral("TF_Rjbz"), F_Rjbz);
    RegisterForm(QStringLiteral("TF_About"), F_About);
    RegisterForm(QStringLiteral("TF_Xtsd"), F_Xtsd);
}
