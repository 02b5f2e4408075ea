#include "ProgramForms.h"
#include "masterdata/MasterDataForms.h"
#include "purchasing/PurchasingForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterMasterDataForms();
    RegisterReportForms();
    RegisterPurchasingForms();
}
