#include "ProgramForms.h"
#include "imports/ImportForms.h"
#include "masterdata/MasterDataForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterMasterDataForms();
    RegisterReportForms();
    RegisterImportForms();
}
