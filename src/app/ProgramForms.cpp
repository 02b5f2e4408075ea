#include "ProgramForms.h"
#include "imports/ImportForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
    RegisterImportForms();
}
