#include "XlsReader.h"
#include "XlsFormulas.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/WorkProgress.h"
#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <freexl.h>

namespace {

// An open workbook, closed when the scope ends.
class TXlsHandle {
public:
    explicit TXlsHandle(const QString& path) : path(path)
    {
        const QByteArray file = QFile::encodeName(path);
        const int rc = freexl_open(file.constData(), &handle);
        if (rc != FREEXL_OK) {
            if (handle)
                freexl_close(handle);
            handle = nullptr;
            throw Error(rc);
        }
    }
    ~TXlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    TXlsHandle(const TXlsHandle&) = delete;
    TXlsHandle& operator=(const TXlsHandle&) = delete;

    const void* Get() const { return handle; }
    EDbError Error(int rc) const { return EDbError(QStringLiteral("%1: freexl error %2").arg(path).arg(rc)); }
    void Check(int rc) const
    {
        if (rc != FREEXL_OK)
            throw Error(rc);
    }
    unsigned Info(unsigned short what) const
    {
        unsigned value = 0;
        Check(freexl_get_info(handle, what, &value));
        return value;
    }

private:
    QString path;
    const void* handle = nullptr;
};

QString CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return FloatToText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATETIME: {
        // A date-time at midnight reads as the date alone, as in .xlsx files.
        const QString text = QString::fromUtf8(cell.value.text_value);
        return text.endsWith(QLatin1String(" 00:00:00")) ? text.left(text.size() - 9) : text;
    }
    default:
        return QString();
    }
}

} // namespace

bool XlsIsEncrypted(const QString& path) { return XlsStreamEncrypted(XlsWorkbookStream(path)); }

TSheetTable ReadXls(const QString& path)
{
    const TXlsHandle xls(path);
    if (xls.Info(FREEXL_BIFF_SHEET_COUNT) == 0)
        throw EDbError(QStringLiteral("%1: no sheet").arg(path));
    const char* name = nullptr;
    xls.Check(freexl_get_worksheet_name(xls.Get(), 0, &name));
    xls.Check(freexl_select_active_worksheet(xls.Get(), 0));
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    xls.Check(freexl_worksheet_dimensions(xls.Get(), &rowCount, &columnCount));
    // A row keeps its cells up to the last one holding something: the claimed
    // dimensions may be far larger than the data (up to 65,536 × 256).
    QList<QStringList> rows;
    for (unsigned r = 0; r < rowCount; ++r) {
        if (r % 512 == 0)
            ReportWorkProgress(r, rowCount, 100, 700); // opening the workbook read it whole
        QStringList row;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            xls.Check(freexl_get_cell_value(xls.Get(), r, c, &cell));
            const QString text = CellText(cell);
            if (text.isEmpty())
                continue;
            while (row.size() < c)
                row << QString();
            row << text;
        }
        rows << row;
    }
    // libfreexl gives formula cells no value: they read as saved with their formulas.
    const QString sheetName = QString::fromUtf8(name);
    for (const auto& [at, text] : XlsFormulaCells(XlsWorkbookStream(path), sheetName)) {
        if (text.isEmpty())
            continue;
        while (rows.size() <= at.first)
            rows << QStringList();
        QStringList& row = rows[at.first];
        while (row.size() <= at.second)
            row << QString();
        row[at.second] = text;
    }
    return SheetTableFromRows(sheetName, rows);
}
