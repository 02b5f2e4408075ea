#include "XlsxReader.h"
#include "datalayer/DbError.h"
#include "ZipReader.h"
#include <QXmlStreamReader>
#include <map>

namespace {

struct TSheetRef {
    QString name;
    QString part; // path of the sheet inside the archive
};

QString Resolve(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

QList<TSheetRef> Sheets(const TZipReader& archive, const QString& path)
{
    std::map<QString, QString> targets;
    QXmlStreamReader rels(archive.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
            targets[rels.attributes().value(QLatin1String("Id")).toString()] =
                Resolve(rels.attributes().value(QLatin1String("Target")).toString());
    }
    QList<TSheetRef> sheets;
    QXmlStreamReader book(archive.Read(QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == QLatin1String("sheet")) {
            const QXmlStreamAttributes a = book.attributes();
            QString id;
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id"))
                    id = attr.value().toString();
            sheets.append({a.value(QLatin1String("name")).toString(), targets[id]});
        }
    }
    if (book.hasError())
        throw EDbError(QStringLiteral("%1: %2").arg(path, book.errorString()));
    return sheets;
}

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString RichText(QXmlStreamReader& xml)
{
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == QLatin1String("rPh"))
            --phonetic;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

QStringList SharedStrings(const TZipReader& archive)
{
    QStringList strings;
    if (!archive.Has(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    QXmlStreamReader xml(archive.Read(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << RichText(xml);
    }
    return strings;
}

// Column index of a cell reference such as "AB12" (0-based).
int ColumnOf(QStringView ref)
{
    int col = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return col - 1;
}

QString NumberText(const QString& raw)
{
    bool ok = false;
    const double v = raw.toDouble(&ok);
    return ok ? QString::number(v, 'g', 15) : raw;
}

QList<QStringList> SheetRows(const QByteArray& data, const QStringList& shared, const QString& path)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(data);
    QStringList row;
    int rowIndex = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt() - 1;
            rowIndex = r >= 0 ? r : rowIndex + 1;
            while (rows.size() < rowIndex)
                rows.append(QStringList());
            row.clear();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            rows.append(row);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value(QLatin1String("t")).toString();
            const QStringView ref = a.value(QLatin1String("r"));
            const int col = ref.isEmpty() ? int(row.size()) : ColumnOf(ref);
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    value = RichText(xml);
                else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
            }
            if (type == QLatin1String("s"))
                value = shared.value(value.toInt());
            else if (type == QLatin1String("b"))
                value = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else if (type.isEmpty() || type == QLatin1String("n"))
                value = NumberText(value);
            while (row.size() <= col)
                row.append(QString());
            row[col] = value;
        }
    }
    if (xml.hasError())
        throw EDbError(QStringLiteral("%1: %2").arg(path, xml.errorString()));
    return rows;
}

} // namespace

QStringList XlsxSheetNames(const QString& path)
{
    const TZipReader archive(path);
    QStringList names;
    for (const TSheetRef& s : Sheets(archive, path))
        names << s.name;
    return names;
}

TSheetTable ReadXlsx(const QString& path, const QString& sheetName)
{
    const TZipReader archive(path);
    const QList<TSheetRef> sheets = Sheets(archive, path);
    const TSheetRef* chosen = nullptr;
    for (const TSheetRef& s : sheets)
        if (sheetName.isEmpty() || s.name == sheetName) {
            chosen = &s;
            break;
        }
    if (!chosen)
        throw EDbError(QStringLiteral("%1: no sheet %2").arg(path, sheetName));
    QList<QStringList> rows = SheetRows(archive.Read(chosen->part), SharedStrings(archive), path);
    TSheetTable table;
    if (rows.isEmpty())
        return table;
    table.columns = rows.takeFirst();
    while (!table.columns.isEmpty() && table.columns.last().isEmpty())
        table.columns.removeLast();
    for (QStringList& r : rows) {
        r = r.mid(0, table.columns.size());
        while (r.size() < table.columns.size())
            r.append(QString());
        table.rows.append(r);
    }
    return table;
}
