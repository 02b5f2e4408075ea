#include "PrintService.h"
#include "PrintDocument.h"
#include "Report.h"
#include "TF_PrinSele.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/print/PrintKinds.h"
#include "datalayer/print/PrintRows.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include <QFileInfo>

namespace {

QString TemplatePath(const QString& file) { return AppPaths::File(QStringLiteral("report/") + file); }

// The print rows stay open while the report is shown or printed, and are
// closed after it whatever happens.
class TOpenPrintRows {
public:
    TOpenPrintRows(TQuery& query, const QString& sql) : rows(query) { OpenQuery(rows, sql); }
    ~TOpenPrintRows() { rows.Close(); }

private:
    TQuery& rows;
};

} // namespace

TQuery& BindPrintRows(TReport& report)
{
    TQuery& rows = F_DataModule->Q(QStringLiteral("Q_GoodsPrin"));
    report.BindQuery(QStringLiteral("frxDBDataset1"), rows);
    return rows;
}

bool OutputReport(TReport& report, TPrintOutput output, QWidget* parent)
{
    switch (output) {
    case TPrintOutput::Preview:
        report.ShowPreview(parent);
        return true;
    case TPrintOutput::Print:
        return report.PrintToDefaultPrinter();
    case TPrintOutput::PrintWithDialog:
        return report.PrintWithDialog(parent);
    }
    return false;
}

bool PrintDocumentReport(TReport& report, const TDocumentPrint& job)
{
    const TPrintKind* kind = FindPrintKind(job.number);
    if (!kind)
        return false;
    if (job.offerFormats && kind->AsksFormat())
        ChoosePrintFormat(kind->chooserKind);
    const QString rowKind = job.rowKind.isEmpty() ? kind->rowKind : job.rowKind;
    const TOpenPrintRows rows(BindPrintRows(report), PreparePrintRows(job.number, rowKind));
    // Loading discards the variables, so they are filled after it.
    report.LoadFromFile(TemplatePath(job.templateFile.isEmpty() ? kind->templateName() : job.templateFile));
    report.SetExportName(job.number); // an export proposes the document's number as its file name
    if (job.fillVariables)
        job.fillVariables(report);
    else
        PrintDocument(report, job.number, kind->kindWord);
    if (!OutputReport(report, job.output, job.parent))
        return false;
    LogDocumentPrint(rowKind);
    return true;
}

bool PrintGridRows(TReport& report, const TDataGrid& grid, const TListPrint& job)
{
    report.BindQuery(job.dataset.isEmpty() ? QFileInfo(job.templateFile).completeBaseName() : job.dataset, grid.Query());
    // The designer offers its templates one source of rows, "frxDBDataset1";
    // a list template made there reads the list under that name.
    report.BindQuery(QStringLiteral("frxDBDataset1"), grid.Query());
    report.LoadFromFile(TemplatePath(job.templateFile));
    // An export proposes the list's name as its file name: its title, else its window's.
    report.SetExportName(!job.title.isEmpty() ? job.title : job.parent ? job.parent->window()->windowTitle() : QString());
    SetReportVariables(report, CompanyVariables());
    const QString isoDate = QStringLiteral("yyyy-MM-dd");
    if (job.date1.isValid())
        report.SetVariable(QStringLiteral("date1"), job.date1.toString(isoDate));
    if (job.date2.isValid())
        report.SetVariable(QStringLiteral("date2"), job.date2.toString(isoDate));
    if (!job.title.isEmpty())
        report.SetVariable(QStringLiteral("title"), job.title);
    SetReportVariables(report, job.variables);
    return OutputReport(report, job.output, job.parent);
}
