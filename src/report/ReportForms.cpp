#include "ReportForms.h"
#include "TF_Bbsj.h"
#include "TF_PrinSele.h"
#include "kit/WindowRegistry.h"

void RegisterReportForms()
{
    RegisterForm(QStringLiteral("TF_Bbsj"), F_Bbsj);
    RegisterForm(QStringLiteral("TF_PrinSele"), F_PrinSele);
}
