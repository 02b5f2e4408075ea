#include "ProgramForms.h"
#include "report/ReportForms.h"
#include "reports/ReportsForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
    RegisterReportsForms();
}
