#pragma once
#include "datalayer/print/DocumentVariables.h"
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

class QWidget;
class TDataGrid;
class TQuery;
class TReport;

// Where a print goes.
enum class TPrintOutput {
    Preview,         // the preview window, modal
    Print,           // the default printer, without any dialog
    PrintWithDialog, // the system print dialog first
};

// Binds the print rows of a document, the shared query Q_GoodsPrin, under the
// name the document templates read them by, "frxDBDataset1".
TQuery& BindPrintRows(TReport& report);

// Shows or prints a report whose template and variables are set. False when
// the print dialog was cancelled.
bool OutputReport(TReport& report, TPrintOutput output, QWidget* parent = nullptr);

// One print of a document. The number's prefix picks its row of the print-kind
// table (datalayer/PrintKinds.h); a window whose own rules differ overrides a field.
struct TDocumentPrint {
    QString number;
    TPrintOutput output = TPrintOutput::Preview;
    QString templateFile;     // empty: the table's template for the prefix
    QString rowKind;          // empty: the table's print-row kind
    bool offerFormats = true; // false: no format chooser, even where the table has one
    // A document still being entered fills the variables from its window's
    // controls; empty: the stored header (PrintDocument with the table's kind word).
    std::function<void(TReport&)> fillVariables;
    QWidget* parent = nullptr;
};

// The printing sequence of a document: the format chooser (when the table has
// one and its parameter is on), the print rows of PreparePrintRows opened on
// Q_GoodsPrin and read as "frxDBDataset1", the template report/<name> loaded
// (a missing file prints an empty report), the variables, the output, the log
// row of the print, Q_GoodsPrin closed. False, and no log row, when nothing was
// printed: a prefix outside the table, the print dialog cancelled, or no
// printer took the print (the operator is told).
bool PrintDocumentReport(TReport& report, const TDocumentPrint& job);

// One print of a list.
struct TListPrint {
    QString templateFile;    // under report/, e.g. "khxx.fr3"
    QString dataset;         // the name the template reads the rows by; empty: the template's base name ("khxx")
    QDate date1;             // set as the variable date1, "yyyy-MM-dd", when valid
    QDate date2;             // likewise date2
    QString title;           // set as the variable title when not empty
    TReportValues variables; // any further variable ("bTitle", ...)
    TPrintOutput output = TPrintOutput::Preview;
    QWidget* parent = nullptr;
};

// Prints the rows a grid shows, through a list template headed by the company
// variables (CompanyVariables) and the job's own: its quick and like
// filters and its sort live on its query, so the report lists exactly those
// rows. They are read under the job's dataset name and also as "frxDBDataset1",
// the one source the designer offers. The export of the same rows is
// ExportGridWithDialog (kit/DataGrid.h); list windows (kit/ListForm.h) print
// through this once RegisterReportForms has run.
bool PrintGridRows(TReport& report, const TDataGrid& grid, const TListPrint& job);
