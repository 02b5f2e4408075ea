/*
 * Exports a prepared report's printed rows as a sheet through WriteXlsx. Cells arrive as printed
 * text, so CellOf decides one by one which become numbers; the header stays text.
 */
#include "ReportOutputs.h"
#include "sheet/XlsxWriter.h"
#include <QFileInfo>
#include <QLatin1Char>
#include <QList>
#include <QRegularExpression>
#include <QVariant>

namespace {

// A printed cell as a spreadsheet cell: amounts and quantities become numbers,
// codes with leading zeros and everything else stay text.
QVariant CellOf(const QString& printed)
{
    // Comma groups must be complete: "1,234.50" becomes 1234.5, but "12,34" or "￥5.00" stays text.
    static const QRegularExpression number(QStringLiteral("^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    const QString t = printed.trimmed();
    if (!number.match(t).hasMatch())
        return printed;
    const QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    // A leading zero marks a code: "007" and "-05" stay text, while "0" and "0.5" become numbers.
    if (digits.size() > 1 && digits.startsWith(QLatin1Char('0')) && digits[1] != QLatin1Char('.'))
        return printed;
    return QString(t).remove(QLatin1Char(',')).toDouble();
}

} // namespace

void WriteSheet(const QString& path, const TPreparedReport& prepared, const QString& title)
{
    QList<QVariantList> rows;
    for (const QStringList& printed : prepared.table.rows) {
        QVariantList cells;
        for (const QString& c : printed)
            cells << CellOf(c);
        rows << cells;
    }
    WriteXlsx(path, title.isEmpty() ? QStringLiteral("Sheet1") : title, prepared.table.header, rows);
}
