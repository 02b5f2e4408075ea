#include "ExcelConnection.h"
#include "SheetReader.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/sql/WorkProgress.h"
#include <QByteArray>
#include <QLatin1Char>

namespace {

QString Quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// An empty cell is NULL; one that cannot be read a blob of what it shows.
QVariant CellValue(const QString& cell)
{
    if (IsUnreadableCell(cell))
        return QVariant(QByteArray("", 0) + UnreadableShown(cell).toUtf8()); // never a null blob: that binds as NULL
    return cell.isEmpty() ? QVariant() : QVariant(cell);
}

} // namespace

QString SheetTableName(const QString& sheetName)
{
    // Excel allows no "]" in a sheet name; one from a crafted file must not end the brackets.
    QString name = sheetName.isEmpty() ? QStringLiteral("Sheet1") : sheetName;
    name.replace(QLatin1Char(']'), QLatin1Char('_'));
    return name + QLatin1Char('$');
}

void LoadSheetTable(TConnection& conn, const TSheetTable& sheet)
{
    const QString table = Quoted(SheetTableName(sheet.name));
    QStringList columns;
    QStringList marks;
    for (const QString& c : sheet.columns) {
        columns << Quoted(c) + QStringLiteral(" text");
        marks << QStringLiteral("?");
    }
    if (columns.isEmpty()) { // a sheet without cells still lists as a table
        columns << QStringLiteral("\"F1\" text");
        marks << QStringLiteral("?");
    }
    TTransaction tx(conn);
    conn.Exec(QStringLiteral("create table ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QLatin1Char(')'));
    TStatement insert(conn, QStringLiteral("insert into ") + table + QStringLiteral(" values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        if (r % 512 == 0)
            ReportWorkProgress(r, sheet.rows.size(), 700, 900);
        insert.Reset();
        for (int c = 0; c < row.size(); ++c)
            insert.Bind(c + 1, CellValue(row[c]));
        insert.Step();
    }
    // The titles as typed, apart from the sheet (a temporary table is no sheet of the file).
    conn.Exec(QStringLiteral("create temp table ") + QLatin1String(kSheetTitlesTable) + QStringLiteral(" (position integer, title text)"));
    for (int c = 0; c < sheet.titles.size(); ++c)
        conn.Exec(QStringLiteral("insert into ") + QLatin1String(kSheetTitlesTable) + QStringLiteral(" values (?,?)"),
                  {c, sheet.titles[c]});
    tx.Commit();
}

void InstallExcelLoader()
{
    TF_DataModule::SetExcelLoader([](TConnection& xlsConn, const QString& path) {
        TExcelReader format = TExcelReader::None;
        LoadSheetTable(xlsConn, ReadSheetFile(path, &format));
        return format;
    });
}
