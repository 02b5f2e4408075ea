#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes an .xlsx workbook: sheets of a header row (the captions, bold) and rows
// of cells. A cell holding a number (double or integer) becomes a number cell;
// a null cell stays empty; anything else is written as text, so codes such as
// "00000000" keep their zeros. Failures throw EDbError.
class TXlsxWriter {
public:
    explicit TXlsxWriter(const QString& path);
    ~TXlsxWriter();
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Starts a sheet; rows added afterwards go to it.
    void AddSheet(const QString& name, const QStringList& captions);
    void AddRow(const QVariantList& cells);
    // Writes the file; the destructor discards a workbook that was not saved.
    void Save();

private:
    void Check(int error, const char* what) const;

    QString path;
    QTemporaryDir scratch; // where the library writes the workbook before it takes path's place
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    int row = 0;
    std::vector<int> widths;
};

// A whole sheet in one call.
void WriteXlsx(const QString& path, const QString& sheetName, const QStringList& captions,
    const QList<QVariantList>& rows);
