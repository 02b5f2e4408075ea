/*
 * Copies name and value pairs into a report's variables, for a stored document from its looked-up
 * header.
 */
#include "PrintDocument.h"
#include "Report.h"
#include "datalayer/print/DocumentVariables.h"

void SetReportVariables(TReport& report, const TReportValues& values)
{
    for (const auto& [name, value] : values.Pairs())
        report.SetVariable(name, value);
}

void PrintDocument(TReport& report, const QString& number, const QString& kind)
{
    const TDocumentVariables header = DocumentVariables(number, kind);
    // Clearing comes first, or it would drop the header's values too.
    if (header.replacesTemplateVariables)
        report.ClearVariables();
    SetReportVariables(report, header.values);
}
