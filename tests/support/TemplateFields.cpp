/*
 * Compares the fields a report template mentions for a dataset with the columns of a query,
 * ignoring case. A template that can't be opened gives a one-entry list saying so, so it never
 * passes as complete.
 */
#include "TemplateFields.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Query.h"
#include <QFile>
#include <QRegularExpression>

QStringList MissingTemplateFields(const QString& templateFile, const QString& dataset, const TQuery& query)
{
    QFile file(AppPaths::ShippedResources() + QStringLiteral("/report/") + templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no template ") + templateFile};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList have;
    for (int i = 0; i < query.FieldCount(); ++i)
        have << query.FieldName(i).toLower();
    QStringList missing;
    // Quotes may stand escaped or plain: for dataset D, D.&quot;Name&quot; fills group 1 and
    // D."Name" fills group 2.
    const QRegularExpression field(QRegularExpression::escape(dataset) + QStringLiteral("\\.&quot;(\\w+)&quot;|")
                                   + QRegularExpression::escape(dataset) + QStringLiteral("\\.\"(\\w+)\""));
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (!have.contains(name.toLower()) && !missing.contains(name))
            missing << name;
    }
    return missing;
}
