/*
 * Builds a workbook with libxlsxwriter in a temporary folder and puts it in the target's place
 * only when Save succeeds. The calls go AddSheet, AddRow for each row, then Save; AddRow writes to
 * the sheet added last and opens one itself when there is none. Along the way widths gathers the
 * widest text of each column, which Save turns into column widths before closing the workbook.
 * Library errors become EDbError.
 */
#include "XlsxWriter.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QLatin1String>
#include <QList>
#include <QMetaType>
#include <QVariant>
#include <algorithm>
#include <xlsxwriter.h>

namespace {

// Save adds 2 after applying this limit, so a column gets at most 62.
constexpr int kMaxWidth = 60;

// Excel refuses sheet names longer than 31 characters or holding []:*?/\.
QString SheetName(const QString& name)
{
    QString out;
    // Replaces one character by one, so "A/B" becomes "A_B" and the cut to 31 below still counts
    // the same characters.
    for (const QChar c : name)
        out += QStringLiteral("[]:*?/\\").contains(c) ? QChar(u'_') : c;
    out = out.left(31);
    return out.isEmpty() ? QStringLiteral("Sheet1") : out;
}

// Column width in characters, CJK characters counting double.
int TextWidth(const QString& text)
{
    int w = 0;
    // From 0x2E80 on come the CJK blocks: two Latin letters and two Chinese characters make 2 + 4
    // = 6.
    for (const QChar c : text)
        w += c.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

} // namespace

TXlsxWriter::TXlsxWriter(const QString& file) : path(file)
{
    // libxlsxwriter writes the file on close, following any link: it writes into
    // a folder of this program's own, and the whole workbook then takes the
    // file's place (HomeFiles.h), so a failed export leaves no half-written file.
    const QByteArray tmp = QFile::encodeName(scratch.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook_options options{};
    // The library keeps the cells until the workbook is closed, so memory grows with the size of
    // the export.
    options.constant_memory = LXW_FALSE;
    book = workbook_new_opt(tmp.constData(), &options);
    if (!book)
        throw EDbError(QStringLiteral("cannot create %1").arg(path));
    bold = workbook_add_format(book);
    format_set_bold(bold);
}

// Closing is the library's way to free a workbook, and it writes the file as well. That file lands
// in scratch, which is removed after this body has run, so path stays untouched. Save clears book,
// which prevents a second close.
TXlsxWriter::~TXlsxWriter()
{
    if (book)
        workbook_close(book);
}

void TXlsxWriter::Check(int error, const char* what) const
{
    if (error != LXW_NO_ERROR)
        throw EDbError(QStringLiteral("%1: %2 (%3)").arg(path, QLatin1String(what), QLatin1String(lxw_strerror(lxw_error(error)))));
}

void TXlsxWriter::AddSheet(const QString& name, const QStringList& captions)
{
    sheet = workbook_add_worksheet(book, SheetName(name).toUtf8().constData());
    // The library answers null for a name it refuses, such as one the workbook already has.
    if (!sheet)
        throw EDbError(QStringLiteral("%1: cannot add sheet %2").arg(path, name));
    row = 0;
    widths.assign(captions.size(), 0);
    for (int c = 0; c < captions.size(); ++c) {
        Check(worksheet_write_string(sheet, 0, lxw_col_t(c), captions[c].toUtf8().constData(), bold), "header");
        widths[c] = TextWidth(captions[c]);
    }
    row = captions.isEmpty() ? 0 : 1;
}

void TXlsxWriter::AddRow(const QVariantList& cells)
{
    if (!sheet)
        AddSheet(QString(), {});
    // A row may have more cells than there are captions; the extra columns start at width 0.
    if (widths.size() < size_t(cells.size()))
        widths.resize(cells.size(), 0);
    for (int c = 0; c < cells.size(); ++c) {
        const QVariant& v = cells[c];
        const lxw_col_t col = lxw_col_t(c);
        if (v.isNull() || !v.isValid())
            continue;
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // A workbook stores numbers as doubles, so integers are exact only up to 2^53.
            Check(worksheet_write_number(sheet, lxw_row_t(row), col, v.toDouble(), nullptr), "number");
            widths[c] = std::max(widths[c], int(v.toString().size()));
            break;
        default: {
            const QString text = v.toString();
            Check(worksheet_write_string(sheet, lxw_row_t(row), col, text.toUtf8().constData(), nullptr), "text");
            widths[c] = std::max(widths[c], TextWidth(text));
        }
        }
    }
    ++row;
}

void TXlsxWriter::Save()
{
    // Has to come before the close, which writes the sheet out. A widest text of 10 gives 12, one
    // of 75 gives 62.
    for (size_t c = 0; c < widths.size() && sheet; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths[c], kMaxWidth) + 2, nullptr);
    const lxw_error error = workbook_close(book);
    // The close frees the workbook even when it fails, so the pointer is cleared before the throw;
    // otherwise the destructor would close it again.
    book = nullptr;
    if (error != LXW_NO_ERROR)
        throw EDbError(QStringLiteral("%1: %2").arg(path, QLatin1String(lxw_strerror(error))));
    if (const QString failure = HomeFiles::ReplaceWithCopyOf(path, scratch.filePath(QStringLiteral("book.xlsx")));
        !failure.isEmpty())
        throw EDbError(QStringLiteral("cannot write %1 (%2)").arg(path, failure));
}

void WriteXlsx(const QString& path, const QString& sheetName, const QStringList& captions, const QList<QVariantList>& rows)
{
    TXlsxWriter writer(path);
    writer.AddSheet(sheetName, captions);
    for (const QVariantList& r : rows)
        writer.AddRow(r);
    writer.Save();
}
