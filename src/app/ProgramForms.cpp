/*
 * Runs the registration functions of the window libraries one after another. RegisterReportForms
 * and RegisterReportsForms are two different functions, as are the master data and goods ones, so
 * neither call of a pair can stand in for the other.
 */
#include "ProgramForms.h"
#include "accounts/AccountsForms.h"
#include "imports/ImportForms.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/MasterDataForms.h"
#include "payment/PaymentForms.h"
#include "purchasing/PurchasingForms.h"
#include "report/ReportForms.h"
#include "reports/ReportsForms.h"
#include "sales/SalesForms.h"
#include "shell/ShellForms.h"
#include "production/ProductionForms.h"
#include "stock/StockForms.h"

void RegisterProgramForms()
{
    RegisterShellForms();
    RegisterMasterDataForms();
    RegisterReportForms();
    RegisterImportForms();
    RegisterReportsForms();
    RegisterGoodsForms();
    RegisterPaymentForms();
    RegisterPurchasingForms();
    RegisterSalesForms();
    RegisterAccountsForms();
    RegisterStockForms();
    RegisterProductionForms();
}
