#include "ProgramForms.h"
#include "payment/PaymentForms.h"
#include "report/ReportForms.h"
#include "shell/ShellForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterReportForms();
    RegisterPaymentForms();
}
