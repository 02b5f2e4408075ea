/*
 * Turns an .xlsx archive into rows of cell texts. ReadXlsx opens the zip and reads the workbook
 * parts for the sheet list and date system. It loads the shared strings and cell styles before the
 * sheet, because cells refer to both by index. TSheetParser then streams through the sheet XML,
 * places each text by its row and column number, and hands the rows to SheetTableFromRows. The
 * element readers share one QXmlStreamReader: each starts on an element's start tag and consumes
 * it up to the end tag, so the caller's loop goes on behind it.
 */
#include "XlsxReader.h"
#include "CellText.h"
#include "ZipReader.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/WorkProgress.h"
#include <QChar>
#include <QLatin1Char>
#include <QLatin1String>
#include <QXmlStreamAttribute>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <cstring>
#include <map>
#include <vector>

namespace {

// With A as 1, XFD is 24 * 676 + 6 * 26 + 4 = 16384.
constexpr int kMaxColumns = 16384;   // XFD, the widest sheet Excel writes
constexpr int kMaxRows = 1048576;

struct TSheetRef {
    QString name;
    QString part; // path of the sheet inside the archive
};

EDbError Damaged(const QString& path, const QString& what)
{
    return EDbError(QStringLiteral("%1: %2").arg(path, what));
}

// Excel holds at most 32,767 characters in a cell; written as XML each takes
// at most 8 bytes (an escape such as "&quot;" or a character reference).
constexpr qsizetype kMaxCellXmlBytes = 32767 * 8;

// Reads the XML of a sheet or its shared strings, refused as it is unpacked
// when a stretch between two tag marks (a text, or a tag itself) grows longer
// than any cell can be: the parser would first hold it several times over in
// memory, and take seconds.
QByteArray ReadCellXml(const TZipReader& archive, const QString& member, const QString& path)
{
    // The count lives outside the lambda because a long text can begin in one unpacked piece and
    // end in another. The limit is 32767 * 8 = 262136 bytes: a run of exactly that length passes,
    // and the next byte throws.
    qsizetype run = 0; // across pieces
    return archive.Read(member, [&](const char* piece, qsizetype size) {
        for (const char* at = piece; at < piece + size; ++at) {
            if (*at == '<' || *at == '>')
                run = 0;
            else if (++run > kMaxCellXmlBytes)
                throw ECellTooLong(QStringLiteral("%1: more than %2 bytes between tags in %3").arg(path).arg(kMaxCellXmlBytes).arg(member));
        }
    });
}

// Relationship targets are relative to the xl folder unless they begin with a slash, while archive
// names carry no leading slash. Both "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" come
// out as "xl/worksheets/sheet1.xml".
QString Resolve(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// XML booleans may be written either way. A missing attribute arrives as an empty view and counts
// as false.
bool IsTrue(QStringView v) { return v == QLatin1String("1") || v == QLatin1String("true"); }

struct TWorkbook {
    QList<TSheetRef> sheets; // in workbook order
    bool date1904 = false;
};

TWorkbook ReadWorkbook(const TZipReader& archive, const QString& path)
{
    // The relationships must be read first: a sheet element holds just a relationship id, and this
    // map leads from the id to the part that holds the cells.
    std::map<QString, QString> targets;
    QXmlStreamReader rels(archive.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
            targets[rels.attributes().value(QLatin1String("Id")).toString()] =
                Resolve(rels.attributes().value(QLatin1String("Target")).toString());
    }
    TWorkbook book;
    QXmlStreamReader xml(archive.Read(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            book.date1904 = IsTrue(a.value(QLatin1String("date1904")));
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            // QXmlStreamAttribute::name() leaves the namespace prefix out, so r:id is found
            // whatever prefix the writer chose. The sheetId attribute has another local name and
            // does not match.
            for (const QXmlStreamAttribute& attr : a)
                if (attr.name() == QLatin1String("id"))
                    id = attr.value().toString();
            // An id without a relationship gives an empty part name instead of failing here, so
            // the sheet is still listed.
            book.sheets.append({a.value(QLatin1String("name")).toString(), targets[id]});
        }
    }
    // atEnd() is also true after a parse error, so the loops above end quietly on broken XML.
    // Without this check a truncated workbook would pass as one with fewer sheets.
    if (xml.hasError() || rels.hasError())
        throw Damaged(path, xml.hasError() ? xml.errorString() : rels.errorString());
    return book;
}

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString RichText(QXmlStreamReader& xml)
{
    QString text;
    // The caller stands on the start tag, so this is the name of the element to read to its end.
    // It is copied because the view from name() does not outlast the next readNext().
    const QString end = xml.name().toString();
    // Counts the open rPh elements. While it is above zero, t elements are passed over, so runs
    // "AB" and "C" with a phonetic run "x" give "ABC".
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

// A cell of type "s" holds a position in this list, so each si element must add exactly one entry,
// even an empty one; skipping any would shift all the later texts.
QStringList SharedStrings(const TZipReader& archive, const QString& path)
{
    QStringList strings;
    // The part is optional: a workbook may hold numbers or inline strings alone.
    if (!archive.Has(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    const QString member = QStringLiteral("xl/sharedStrings.xml");
    QXmlStreamReader xml(ReadCellXml(archive, member, path));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << RichText(xml);
    }
    return strings;
}

// What each cell style (the cell's s attribute) makes of a number.
std::vector<TNumberKind> CellStyles(const TZipReader& archive)
{
    std::vector<TNumberKind> styles;
    if (!archive.Has(QStringLiteral("xl/styles.xml")))
        return styles;
    // Formats defined by the workbook, by numFmtId. The styles part lists them ahead of cellXfs,
    // so the map is filled by the time the xf elements look into it.
    std::map<int, TNumberKind> custom;
    QXmlStreamReader xml(archive.Read(QStringLiteral("xl/styles.xml")));
    // The xf elements under cellStyleXfs look the same but are not what a cell's s attribute
    // counts, so only those inside cellXfs may be added.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            const QXmlStreamAttributes a = xml.attributes();
            custom[a.value(QLatin1String("numFmtId")).toInt()] =
                NumberKindOfFormat(a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            // True from the start tag of cellXfs, false again from its end tag.
            inCellXfs = xml.isStartElement();
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            const auto it = custom.find(id);
            // A format defined in the workbook wins over the built-in meaning of the same id. A
            // missing numFmtId reads as 0 and takes the built-in path unless the workbook defines
            // 0 itself.
            styles.push_back(it != custom.end() ? it->second : NumberKindOfBuiltinFormat(id));
        }
    }
    return styles;
}

// Column index of a cell reference such as "AB12" (0-based), -1 when it is none.
int ColumnOf(QStringView ref)
{
    // Letters are digits in base 26 with A as 1 and no zero. For "AB12", A gives 1, B gives 1 * 26
    // + 2 = 28, the digit stops the loop and the result is 27. A reference without leading letters
    // leaves 0 and so answers -1.
    int col = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
        // Leaving inside the loop also keeps a long run of letters from overflowing the int.
        if (col > kMaxColumns)
            return -1;
    }
    return col - 1;
}

// Collects the rows of one sheet. It keeps references to the strings, styles and path, so these
// must outlive it. The rows and the row index carry over between calls, so each sheet needs a
// parser of its own.
class TSheetParser {
public:
    TSheetParser(const QStringList& shared, const std::vector<TNumberKind>& styles, bool date1904, const QString& path)
        : shared(shared), styles(styles), date1904(date1904), path(path)
    {
    }

    QList<QStringList> Rows(const QByteArray& data)
    {
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("row"))
                StartRow(xml.attributes().value(QLatin1String("r")).toInt());
            else if (xml.isEndElement() && xml.name() == QLatin1String("row"))
                EndRow(xml.characterOffset(), data.size());
            else if (xml.isStartElement() && xml.name() == QLatin1String("c"))
                ReadCell(xml);
        }
        // A parse error ends the loop just as the end of the document does; here the rows read so
        // far are dropped instead of passing for the whole sheet.
        if (xml.hasError())
            throw Damaged(path, xml.errorString());
        return rows;
    }

private:
    void StartRow(int r)
    {
        // Must come before the loop below, which adds as many empty rows as the number read from
        // the file asks for.
        if (r > kMaxRows)
            throw Damaged(path, QStringLiteral("row %1").arg(r));
        // The r attribute is optional, and without it the row follows the one before. Empty rows
        // are left out of the XML and filled in here: after row 1, a row 4 gives index 3, two
        // empty rows are added, and EndRow appends the row itself at index 3.
        rowIndex = r > 0 ? r - 1 : rowIndex + 1;
        while (rows.size() < rowIndex)
            rows.append(QStringList());
        row.clear();
    }

    void EndRow(qint64 at, qint64 size)
    {
        rows.append(row);
        // The position is counted in characters and the size in bytes, so with non-ASCII text the
        // progress runs somewhat behind.
        if (rows.size() % 512 == 0)
            ReportWorkProgress(at, size, 0, 700);
    }

    void ReadCell(QXmlStreamReader& xml)
    {
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        const QStringView ref = a.value(QLatin1String("r"));
        const int col = ref.isEmpty() ? int(row.size()) : ColumnOf(ref);
        // Also catches the -1 that ColumnOf answers for a malformed reference.
        if (col < 0 || col >= kMaxColumns)
            throw Damaged(path, QStringLiteral("cell %1").arg(ref.toString()));
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        bool formula = false;
        bool hasValue = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("f")) {
                // Only the presence of a formula matters; its text is passed over by the loop.
                formula = true;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                // Set even when the element is empty, so a formula whose saved result is an empty
                // text is not taken for one without a result.
                hasValue = true;
                value = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                hasValue = true;
                value = RichText(xml);
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // A formula saved without its result (as some writers leave it for Excel to work out) cannot be read.
        const QString text = formula && !hasValue ? UnreadableCell(QStringLiteral("无计算结果")) : CellText(type, value, style);
        if (text.isEmpty())
            return; // formatted but empty cells, often to the sheet's last column, hold nothing
        // Grows the row just far enough: with C1 as the first cell, col is 2 and three empty texts
        // are added before the third is set. A repeated reference overwrites the earlier text.
        while (row.size() <= col)
            row.append(QString());
        row[col] = text;
    }

    // Chooses the text by the cell's type attribute. A missing type means a number, so that case
    // comes last, and only there does the style count.
    QString CellText(const QString& type, const QString& value, int style) const
    {
        // QList::value() answers an empty text for an index outside the list, which ReadCell then
        // drops.
        if (type == QLatin1String("s"))
            return shared.value(value.toInt());
        if (type == QLatin1String("b"))
            return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("d"))
            return IsoDateText(value);
        if (type == QLatin1String("e"))
            return UnreadableCell(value); // an error such as "#DIV/0!"
        if (!type.isEmpty() && type != QLatin1String("n"))
            return value; // inline and formula strings
        bool ok = false;
        const double v = value.toDouble(&ok);
        // Covers a cell without a value too: the empty text comes back as it is and ReadCell skips
        // it.
        if (!ok)
            return value;
        // A style outside the list, or any style when the workbook has no styles part, reads as a
        // plain number.
        const TNumberKind kind = style >= 0 && size_t(style) < styles.size() ? styles[size_t(style)] : TNumberKind::Number;
        return NumberCellText(v, kind, date1904);
    }

    const QStringList& shared;
    const std::vector<TNumberKind>& styles;
    const bool date1904;
    const QString& path;
    QList<QStringList> rows;
    QStringList row;
    // Starts at -1 so that a first row without a number gets index 0.
    int rowIndex = -1;
};

} // namespace

// Reads only the workbook parts and no cells, so it stays quick for a large workbook.
QStringList XlsxSheetNames(const QString& path)
{
    const TZipReader archive(path);
    QStringList names;
    for (const TSheetRef& s : ReadWorkbook(archive, path).sheets)
        names << s.name;
    return names;
}

TSheetTable ReadXlsx(const QString& path, const QString& sheetName)
{
    const TZipReader archive(path);
    const TWorkbook book = ReadWorkbook(archive, path);
    // Points into book.sheets, so book must stay alive and unchanged until the sheet is read.
    const TSheetRef* chosen = nullptr;
    for (const TSheetRef& s : book.sheets)
        if (sheetName.isEmpty() || s.name == sheetName) {
            chosen = &s;
            break;
        }
    if (!chosen)
        throw EDbError(QStringLiteral("%1: no sheet %2").arg(path, sheetName));
    const QStringList shared = SharedStrings(archive, path);
    const std::vector<TNumberKind> styles = CellStyles(archive);
    TSheetParser parser(shared, styles, book.date1904, path);
    return SheetTableFromRows(chosen->name, parser.Rows(ReadCellXml(archive, chosen->part, path)));
}
