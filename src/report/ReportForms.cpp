/*
 * One call fills the kit's window registry and hands it a print callback. The callback makes a
 * fresh TReport for each list, so no report state carries over between prints.
 */
#include "ReportForms.h"
#include "PrintService.h"
#include "Report.h"
#include "TF_Bbsj.h"
#include "TF_PrinSele.h"
#include "kit/DataGrid.h"
#include "kit/ListForm.h"
#include "kit/WindowRegistry.h"

void RegisterReportForms()
{
    RegisterForm(QStringLiteral("TF_Bbsj"), F_Bbsj);
    RegisterForm(QStringLiteral("TF_PrinSele"), F_PrinSele);
    TListForm::SetListPrinter([](TDataGrid& grid, const QString& reportName, const QString& title) {
        TReport report;
        TListPrint job{reportName};
        job.title = title;
        job.parent = grid.window();
        PrintGridRows(report, grid, job);
    });
}
