#pragma once
#include "PreparedReport.h"
#include "ReportDataset.h"
#include "ReportTemplate.h"
#include <QPrinter>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <memory>

class QPrinter;
class QWidget;
class TQuery;

// The report object the windows hold: a loaded template, named variables and
// named datasets; Prepare lays the pages out, the outputs draw them.
class TReport {
public:
    // Loads a template file; a missing file leaves an empty report, without error.
    // Loading discards every variable and the export name set before and takes the template's own.
    void LoadFromFile(const QString& path);
    void Clear();
    const QString& FileName() const { return fileName; }
    TReportTemplate& Template() { return layout; }
    const TReportTemplate& Template() const { return layout; }
    void SetTemplate(TReportTemplate t);

    // Variables hold plain values: what is set is what prints.
    void ClearVariables() { variables.clear(); }
    void SetVariable(const QString& name, const QVariant& value);
    QVariant Variable(const QString& name) const;
    bool HasVariable(const QString& name) const;
    QStringList VariableNames() const;

    // Datasets by the names the bands read ("frxDBDataset1", "cgjhdjb", ...).
    void SetDataset(const QString& name, std::shared_ptr<IReportDataset> dataset);
    void BindQuery(const QString& name, const TQuery& query);
    IReportDataset* Dataset(const QString& name) const;
    QStringList DatasetNames() const;

    TPreparedReport Prepare() const;
    QString Title() const; // the template's file name without folder and extension
    // The file name the preview proposes for an export: the document number or
    // list name set, else the title.
    QString ExportName() const { return exportName.isEmpty() ? Title() : exportName; }
    void SetExportName(const QString& name) { exportName = name; }

    // Outputs. Each prepares the report afresh.
    void ShowPreview(QWidget* parent = nullptr); // modal, through the modal service
    bool Print(QPrinter& printer) const;      // the given printer, no dialog
    bool PrintToDefaultPrinter() const;       // without any dialog; false when no printer took it
    bool PrintWithDialog(QWidget* parent);    // the printer dialog first; false when cancelled
    void ExportPdf(const QString& path) const;
    QStringList ExportPng(const QString& path, int dpi = 150) const; // one file per page
    void ExportHtml(const QString& path) const;
    void ExportXlsx(const QString& path) const; // the master band's rows as cells

private:
    TReportTemplate layout;
    QString fileName;
    QString exportName;
    std::map<QString, QVariant> variables;
    std::map<QString, std::shared_ptr<IReportDataset>> datasets;
};
