/*
 * Puts report templates where the program looks for them in the test's home, either copies of the
 * shipped files or a small one built in code.
 */
#include "ReportTemplates.h"
#include "datalayer/sql/AppPaths.h"
#include "report/ReportTemplate.h"
#include <QDir>
#include <QFile>

void UseShippedTemplates()
{
    const QString shipped = AppPaths::ShippedResources() + "/report/";
    QDir().mkpath(AppPaths::File("report"));
    for (const QString& file : QDir(shipped).entryList({"*.fr3"}, QDir::Files)) {
        // QFile::copy refuses to overwrite, so an older file of the same name would otherwise stay
        // in place.
        QFile::remove(AppPaths::File("report/" + file));
        QFile::copy(shipped + file, AppPaths::File("report/" + file));
    }
}

void WriteRowsTemplate(const QString& file, const QString& dataset, const QString& field)
{
    TReportBand title{TBandKind::ReportTitle, "Title", 6, "", "", 1, false,
                      {TReportObject{TObjectKind::Text, "File", {0, 0, 190, 6}, "模板" + file}}};
    // The text is a field expression: dataset D and field g_name give [D."g_name"], evaluated for
    // each row.
    TReportBand rows{TBandKind::MasterData, "Rows", 6, dataset, "", 1, false,
                     {TReportObject{TObjectKind::Text, "Row", {0, 0, 190, 6}, "[" + dataset + ".\"" + field + "\"]"}}};
    TReportTemplate t;
    t.bands = {title, rows};
    QDir().mkpath(AppPaths::File("report"));
    t.SaveFile(AppPaths::File("report/" + file));
}
