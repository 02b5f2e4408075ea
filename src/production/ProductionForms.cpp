#include "ProductionForms.h"
#include "TF_Scrk.h"
#include "TF_Scrk_Add.h"
#include "TF_Scrk_Sele.h"
#include "TF_Sctk.h"
#include "documentwindow/DepartmentWindowPickBacks.h"
#include "kit/WindowRegistry.h"

void RegisterProductionForms()
{
    RegisterForm(QStringLiteral("TF_Scrk"), F_Scrk);
    RegisterForm(QStringLiteral("TF_Sctk"), F_Sctk);
    RegisterForm(QStringLiteral("TF_Scrk_Add"), F_Scrk_Add);
    RegisterForm(QStringLiteral("TF_Scrk_Sele"), F_Scrk_Sele);
    RegisterDepartmentWindow(F_Scrk, QStringLiteral("scrk"), QStringLiteral("SC"));
    RegisterDepartmentWindow(F_Sctk, QStringLiteral("sctk"), QStringLiteral("ST"));
}
