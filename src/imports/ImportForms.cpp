#include "ImportForms.h"
#include "TF_Tmdy.h"
#include "TF_Tmdy_Modi.h"
#include "kit/WindowRegistry.h"

void RegisterImportForms()
{
    RegisterForm(QStringLiteral("TF_Tmdy"), F_Tmdy);
    RegisterForm(QStringLiteral("TF_Tmdy_Modi"), F_Tmdy_Modi);
}
