#include "SheetTable.h"
#include <QChar>
#include <QSet>
#include <algorithm>

namespace {

// The spreadsheet drivers read no further column, and SQLite takes at most 2,000.
constexpr int kMaxColumns = 255;

// A noncharacter: no text a workbook holds begins with it (XML cannot even carry it).
constexpr char16_t kUnreadableMark = 0xFFFF;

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

QString Title(const QString& cell) { return IsUnreadableCell(cell) ? UnreadableShown(cell) : cell.trimmed(); }

QStringList ColumnNames(const QStringList& header, int width)
{
    QStringList names;
    QSet<QString> taken; // SQL column names compare without case
    for (int c = 0; c < width; ++c) {
        const QString position = QString::number(c + 1);
        QString name = Title(header.value(c));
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

QString UnreadableCell(const QString& shown) { return QChar(kUnreadableMark) + shown; }

bool IsUnreadableCell(const QString& cell) { return cell.startsWith(QChar(kUnreadableMark)); }

QString UnreadableShown(const QString& cell) { return IsUnreadableCell(cell) ? cell.mid(1) : QString(); }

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
    const QStringList header = rows.takeFirst();
    table.columns = ColumnNames(header, width);
    for (int c = 0; c < width; ++c)
        table.titles << Title(header.value(c));
    table.rows.reserve(rows.size());
    for (QStringList& r : rows) {
        r = r.mid(0, width);
        while (r.size() < width)
            r.append(QString());
        table.rows.append(std::move(r));
    }
    return table;
}
