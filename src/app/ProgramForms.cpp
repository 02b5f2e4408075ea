#include "ProgramForms.h"
#include "purchasing/PurchasingForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
    RegisterPurchasingForms();
}
