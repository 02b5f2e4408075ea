#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One spreadsheet template of the imports: its file, sheet and column titles.
struct TImportTemplate {
    QString file;
    QString sheet;
    QStringList titles;
};

// Reads a description of templates: one a line, "file|sheet|title|title...",
// blank lines and lines starting with "#" left out. Throws EDbError naming the
// line when one holds no title.
std::vector<TImportTemplate> ParseImportTemplates(const QString& description);
// Writes each described template that folder does not hold yet (a header row
// of the titles); a template already there is left as the user may have edited it.
void WriteImportTemplates(const std::vector<TImportTemplate>& templates, const QString& folder);
// The shipped description (resources/importtemplates.txt) written into
// 模板文件/ of the home folder, as the other shipped files are copied there.
void WriteMissingImportTemplates();
