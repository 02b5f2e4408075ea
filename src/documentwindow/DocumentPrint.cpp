/*
 * Each call makes its own local TReport and passes it with the print job to the report service, so
 * no report variables carry over from one print to the next.
 */
#include "DocumentPrint.h"
#include "report/Report.h"
#include <QWidget>

bool PrintDocumentNumber(const QString& number, TPrintOutput output, const std::function<void(TReport&)>& fillVariables,
                         QWidget* parent, bool offerFormats)
{
    TReport report;
    TDocumentPrint job;
    job.number = number;
    job.output = output;
    job.fillVariables = fillVariables;
    job.parent = parent;
    job.offerFormats = offerFormats;
    return PrintDocumentReport(report, job);
}

void PrintDocumentList(const TDataGrid& grid, const TListPrint& job)
{
    TReport report;
    PrintGridRows(report, grid, job);
}
