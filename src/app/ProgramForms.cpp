#include "ProgramForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
}
