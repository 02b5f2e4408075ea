#include "ImportTemplates.h"
#include "XlsxWriter.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1Char>

std::vector<TImportTemplate> ParseImportTemplates(const QString& description)
{
    std::vector<TImportTemplate> templates;
    const QStringList lines = description.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList parts = line.split(QLatin1Char('|'));
        for (QString& p : parts)
            p = p.trimmed();
        if (parts.size() < 3 || parts[0].isEmpty())
            throw EDbError(QStringLiteral("import templates, line %1: %2").arg(n + 1).arg(line));
        templates.push_back({parts[0], parts[1], parts.mid(2)});
    }
    return templates;
}

void WriteImportTemplates(const std::vector<TImportTemplate>& templates, const QString& folder)
{
    if (const QString failure = HomeFiles::MakeFolder(folder); !failure.isEmpty())
        throw EDbError(failure);
    for (const TImportTemplate& t : templates) {
        const QString path = QDir(folder).filePath(t.file);
        // A link there, to anything or nothing, is there too.
        if (const QFileInfo there(path); !there.exists() && !there.isSymLink())
            WriteXlsx(path, t.sheet, t.titles, {});
    }
}

void WriteMissingImportTemplates()
{
    QFile description(AppPaths::ShippedResources() + QStringLiteral("/importtemplates.txt"));
    if (!description.open(QIODevice::ReadOnly))
        return; // as a shipped file that cannot be copied: the program starts without it
    WriteImportTemplates(ParseImportTemplates(QString::fromUtf8(description.readAll())),
        AppPaths::File(QStringLiteral("模板文件")));
}
