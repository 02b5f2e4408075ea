#include "ProgramForms.h"
#include "masterdata/GoodsForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
    RegisterGoodsForms();
}
