#include "ExcelConnection.h"
#include "SheetReader.h"
#include "datalayer/Connection.h"
#include "datalayer/DataModule.h"
#include "datalayer/Transaction.h"
#include <QLatin1Char>

namespace {

QString Quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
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
    for (const QStringList& row : sheet.rows) {
        insert.Reset();
        for (int c = 0; c < row.size(); ++c)
            insert.Bind(c + 1, row[c].isEmpty() ? QVariant() : QVariant(row[c]));
        insert.Step();
    }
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
