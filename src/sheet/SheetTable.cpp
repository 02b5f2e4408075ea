#include "SheetTable.h"
#include <QSet>
#include <algorithm>

namespace {

// The spreadsheet drivers read no further column, and SQLite takes at most 2,000.
constexpr int kMaxColumns = 255;

bool IsBlank(const QStringList& row)
{
    return std::all_of(row.cbegin(), row.cend(), [](const QString& c) { return c.isEmpty(); });
}

int UsedWidth(const QStringList& row)
{
    int w = int(row.size());
    while (w > 0 && row[w - 1].isEmpty())
        --w;
    return w;
}

QStringList ColumnNames(const QStringList& header, int width)
{
    QStringList names;
    QSet<QString> taken; // SQL column names compare without case
    for (int c = 0; c < width; ++c) {
        const QString position = QString::number(c + 1);
        QString name = header.value(c).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("F") + position;
        while (taken.contains(name.toLower()))
            name += position;
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

} // namespace

TSheetTable SheetTableFromRows(const QString& name, QList<QStringList> rows)
{
    while (!rows.isEmpty() && IsBlank(rows.last()))
        rows.removeLast();
    TSheetTable table;
    table.name = name;
    if (rows.isEmpty())
        return table;
    int width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, UsedWidth(r));
    width = std::min(width, kMaxColumns);
    table.columns = ColumnNames(rows.takeFirst(), width);
    table.rows.reserve(rows.size());
    for (QStringList& r : rows) {
        r = r.mid(0, width);
        while (r.size() < width)
            r.append(QString());
        table.rows.append(std::move(r));
    }
    return table;
}
