/*
 * Takes a spreadsheet from file to written rows in stages. ReadImportSheet copies the first sheet
 * into a TSheetRows and closes the file again, so what follows works from memory. ListImportFields
 * and ListImportRows fill the two work tables, which ImportMapping and RunImport later read back
 * in id order. Those listing functions have to run first on the same connection: they make the
 * temporary tables, and without them the same names resolve to the tables of the main database.
 * RunImport pairs listed rows with sheet rows purely by position, so both lists must keep one
 * order.
 */
#include "SheetImport.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/sql/WorkProgress.h"
#include <QMetaType>
#include <QVariant>
#include <QRegularExpression>
#include <cmath>

TSheetRows TSheetRows::Read(const QString& sheet)
{
    TQuery& excel = F_DataModule->Q(QStringLiteral("Q_Excel"));
    OpenQuery(excel, QStringLiteral("select * from [") + sheet + QStringLiteral("]"));
    TSheetRows sheetRows;
    QStringList names;
    for (int c = 0; c < excel.FieldCount(); ++c)
        names << excel.FieldName(c);
    sheetRows.SetColumns(names, ExcelSheetTitles());
    sheetRows.rows.reserve(size_t(excel.RecordCount()));
    for (int r = 0; r < excel.RecordCount(); ++r) {
        if (r % 512 == 0)
            ReportWorkProgress(r, excel.RecordCount(), 900, 1000);
        QStringList cells;
        cells.reserve(names.size());
        for (int c = 0; c < names.size(); ++c) {
            const QVariant value = excel.CellValue(r, c);
            if (value.typeId() == QMetaType::QByteArray) { // the loader's form of an unreadable cell
                // r is also the index the row gets from push_back below, so the mark and the cells
                // agree. The text is kept beside the mark because the refusal quotes it.
                sheetRows.MarkUnreadable(r, c);
                cells << QString::fromUtf8(value.toByteArray());
            } else {
                cells << excel.CellText(r, c);
            }
        }
        sheetRows.rows.push_back(std::move(cells));
    }
    excel.Close();
    return sheetRows;
}

void TSheetRows::SetColumns(QStringList names, QStringList typedTitles)
{
    columns = std::move(names);
    // Titles are used only when there is one per column; with 5 names and 4 titles the names stand
    // in, so a position is valid in both lists or in neither.
    titles = typedTitles.size() == columns.size() ? std::move(typedTitles) : columns;
    index.clear();
    // emplace keeps the first entry, so if a name did occur twice, Cell would read the leftmost of
    // its columns.
    for (int c = 0; c < columns.size(); ++c)
        index.emplace(columns[c], c);
}

QString TSheetRows::Cell(int row, const QString& column) const
{
    const auto it = index.find(column);
    return it == index.end() ? QString() : CellAt(row, it->second);
}

// value() gives an empty text for a column outside the row, -1 included, but the row itself is not
// checked: it must lie between 0 and RowCount() - 1.
QString TSheetRows::CellAt(int row, int column) const { return rows[size_t(row)].value(column); }

// Reports the first marked cell in the order the positions are given, not in sheet order. A
// negative position stands for a column that is not there and is passed over.
QString TSheetRows::UnreadableReasonAt(int row, const std::vector<int>& columnPositions) const
{
    for (const int c : columnPositions) {
        if (c < 0 || !unreadable.count({row, c}))
            continue;
        const QString shown = CellAt(row, c);
        return QStringLiteral("“") + titles.value(c) + QStringLiteral("”列的值无法读取")
            + (shown.isEmpty() ? QString() : QStringLiteral("（") + shown + QStringLiteral("）"));
    }
    return {};
}

QString TSheetRows::UnreadableReason(int row, const QStringList& columnNames) const
{
    std::vector<int> positions;
    for (const QString& name : columnNames) {
        const auto it = index.find(name);
        if (it != index.end())
            positions.push_back(it->second);
    }
    return UnreadableReasonAt(row, positions);
}

// Throws rather than returning an empty name; ReadImportSheet turns the exception into its refusal
// text.
QString FirstSheetName()
{
    const QStringList names = ExcelTableNames();
    if (names.isEmpty())
        throw EDbError(QStringLiteral("您没有安装Excel或导入文件不是Excel，不能进行导入操作！"));
    return names.first();
}

bool ReadImportSheet(const QString& path, TSheetRows& rows, QString* sheetName, QString& refusal)
{
    refusal.clear();
    try {
        OpenExcelFile(path);
        const QString sheet = FirstSheetName();
        rows = TSheetRows::Read(sheet);
        if (sheetName)
            *sheetName = sheet;
    } catch (const EWorkCancelled&) { // the operator knows
        CloseExcelFile();
        rows = {};
        return false;
    } catch (const EDbError& e) {
        CloseExcelFile();
        rows = {};
        refusal = e.Message();
        return false;
    }
    CloseExcelFile();
    return true;
}

bool ReadImportSheet(const QString& path, TSheetRows& rows, QString* sheetName)
{
    QString refusal;
    const bool read = ReadImportSheet(path, rows, sheetName, refusal);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return read;
}

// Asks temp.sqlite_master first, so a second call on the connection keeps the copies and their
// rows. Otherwise the definition stored in the main database is run again with only its opening
// words changed: "CREATE TABLE jxc_importchk (...)" becomes "create temp table jxc_importchk
// (...)".
void UseOwnImportWorkTables()
{
    for (const QString table : {QStringLiteral("jxc_importchk"), QStringLiteral("jxc_importdata")}) {
        if (!GetSqlValue(QStringLiteral("select 1 from temp.sqlite_master where type='table' and name=?"), {table})
                 .isEmpty())
            continue;
        // The set's own definition, so the copy has the columns the set has.
        QString ddl = GetSqlValue(QStringLiteral("select sql from main.sqlite_master where type='table' and name=?"),
                                  {table})
                          .trimmed();
        static const QRegularExpression create(QStringLiteral("^create\\s+table\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
        ExecSqlText(ddl.replace(create, QStringLiteral("create temp table ")));
    }
}

int ListImportFields(const QStringList& columns, const QString& tableName, const QStringList& titles)
{
    UseOwnImportWorkTables();
    TTransaction tx;
    ExecSqlText(QStringLiteral("delete from jxc_importchk"));
    for (int c = 0; c < columns.size(); ++c) {
        // The caption is looked up by the typed title, but the row stores the column's own name,
        // which is what TSheetRows::Cell searches by. Two columns titled "备注" thus find the same
        // field yet stay apart as "备注" and "备注22".
        const QString field = GetImportFieldId(titles.size() == columns.size() ? titles[c] : columns[c], tableName);
        ExecSqlText(QStringLiteral("insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) values (?,?,?,0)"),
                    {field, columns[c], field.isEmpty() ? 0 : 1});
    }
    tx.Commit();
    return int(columns.size());
}

std::map<QString, QString> ImportMapping()
{
    std::map<QString, QString> mapping;
    TQuery& rows = OpenSelect(QStringLiteral("select i_fieldid,i_excelfield from jxc_importchk "
                                             "where i_sele<>0 and i_fieldid<>'' order by id"));
    // Ascending ids and plain assignment make a later column overwrite an earlier one of the same
    // field.
    for (rows.First(); !rows.Eof(); rows.Next())
        mapping[rows.Fields(0).AsString()] = rows.Fields(1).AsString();
    rows.Close();
    return mapping;
}

// The mapping is walked in order of field id, so with several unreadable cells the one named
// belongs to the lowest field id, not to the leftmost column.
QString UnreadableMappedCell(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                             const QStringList& fieldsLeftOut)
{
    QStringList columns;
    for (const auto& [field, column] : mapping)
        if (!fieldsLeftOut.contains(field))
            columns << column;
    const QString reason = sheet.UnreadableReason(row, columns);
    return reason.isEmpty() ? reason : QStringLiteral("导入失败,") + reason;
}

// The insertion order becomes the id order, and so the position k by which RunImport finds the
// sheet row. Texts must therefore be given in the same order as its listedRows.
void ListImportRows(const QStringList& texts, bool ticked)
{
    UseOwnImportWorkTables();
    TTransaction tx;
    ExecSqlText(QStringLiteral("delete from jxc_importdata"));
    for (const QString& text : texts)
        ExecSqlText(QStringLiteral("insert into jxc_importdata (id_exceldata,id_sele,id_image) values (?,?,?)"),
                    {text, ticked ? 1 : 0, kMarkListed});
    tx.Commit();
}

void TickAllImportRows(bool ticked) { ExecSqlText(QStringLiteral("update jxc_importdata set id_sele=?"), {ticked ? 1 : 0}); }

namespace {

struct TListedRow {
    qint64 id;
    bool ticked;
};

// Copies the list and closes the query before the run starts, so that no select is open on
// jxc_importdata while MarkRow updates it.
std::vector<TListedRow> ListedRows()
{
    std::vector<TListedRow> listed;
    TQuery& rows = OpenSelect(QStringLiteral("select id,id_sele from jxc_importdata order by id"));
    for (rows.First(); !rows.Eof(); rows.Next())
        listed.push_back({rows.Fields(0).AsInteger(), rows.Fields(1).AsBoolean()});
    rows.Close();
    return listed;
}

void MarkRow(qint64 id, int mark, const QString& status)
{
    ExecSqlText(QStringLiteral("update jxc_importdata set id_image=?,id_status=? where id=?"), {mark, status, id});
}

// One row and its mark in one transaction; a refused row's writes are rolled
// back before it is marked.
bool ImportRow(qint64 listedId, const std::function<TRowOutcome()>& write)
{
    TRowOutcome outcome;
    {
        TTransaction tx;
        outcome = write();
        if (outcome.imported) {
            // Marked before the commit, so the row's data and its mark 2 are stored together or
            // not at all.
            MarkRow(listedId, kMarkImported, kImportedText);
            tx.Commit();
            return true;
        }
    }
    // This has to stand outside the block above: inside it, the rollback would take the refusal
    // mark away with the row's writes.
    MarkRow(listedId, kMarkRefused, outcome.refusal);
    return false;
}

} // namespace

// Progress is asked before a row is touched, so stopping at k leaves exactly k rows handled. With
// 10 rows and a false at k = 4, total is 4 and undone is 6. For the rows reached, total equals
// imported plus cancelled plus refused.
TImportCounts RunImport(const std::vector<int>& listedRows, const std::function<TRowOutcome(int)>& writeRow,
                        const std::function<bool(int, int)>& progress)
{
    const std::vector<TListedRow> listed = ListedRows();
    const int count = int(std::min(listed.size(), listedRows.size()));
    TImportCounts counts;
    for (int k = 0; k < count; ++k) {
        if (progress && !progress(k, count)) {
            counts.stopped = true;
            counts.undone = count - k;
            break;
        }
        ++counts.total;
        if (!listed[size_t(k)].ticked) {
            ++counts.cancelled;
            continue;
        }
        if (ImportRow(listed[size_t(k)].id, [&] { return writeRow(listedRows[size_t(k)]); }))
            ++counts.imported;
        else
            ++counts.refused;
    }
    // Reports the end; the answer no longer matters. An empty list also comes here, as progress(0,
    // 0), so the callback must not divide by its total.
    if (progress && !counts.stopped)
        progress(count, count);
    return counts;
}

// Failures are worked out as total less cancelled less imported: 10 reached, 2 unticked and 7
// imported give 1 failed. Unticked rows are left out of that figure even when withCancelled is
// false and they are not named.
QString ImportSummary(const TImportCounts& c, bool withCancelled)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    QString text = (c.stopped ? QStringLiteral("导入已取消") : QStringLiteral("导入完毕")) + gap + QStringLiteral("共")
                   + QString::number(c.total + c.undone) + QStringLiteral("条记录") + gap + QStringLiteral("成功导入")
                   + QString::number(c.imported) + QStringLiteral("条") + gap + QStringLiteral("失败")
                   + QString::number(c.total - c.cancelled - c.imported) + QStringLiteral("条");
    if (withCancelled)
        text += gap + QStringLiteral("取消导入") + QString::number(c.cancelled) + QStringLiteral("条");
    if (c.stopped)
        text += gap + QStringLiteral("未导入") + QString::number(c.undone) + QStringLiteral("条");
    return text;
}

TNumberCell ReadImportNumber(const QString& cell, double& value)
{
    const QString text = cell.trimmed();
    value = 0;
    if (text.isEmpty())
        return TNumberCell::Number;
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (!ok && std::isinf(read))
        return TNumberCell::OutOfRange; // beyond what a double holds
    if (!ok || std::isnan(read))
        return TNumberCell::NotANumber;
    if (!FitsEntry(read))
        return TNumberCell::OutOfRange;
    value = read;
    return TNumberCell::Number;
}

bool ImportNumber(const QString& cell, double& value) { return ReadImportNumber(cell, value) == TNumberCell::Number; }

// A number out of range also falls back to 1, since ImportNumber accepts only TNumberCell::Number;
// "0.85" stays 0.85.
double ImportDiscountRate(const QString& cell)
{
    double rate = 0;
    return ImportNumber(cell, rate) && rate != 0 ? rate : 1;
}

// Trimming comes before the cut, so outer spaces do not use up the length, and the apostrophe is
// replaced one character for one. "  ab'cd " with length 4 gives "ab‘c".
QString ImportText(const QString& cell, int length)
{
    QString text = cell.trimmed().replace(u'\'', QStringLiteral("‘"));
    return length > 0 ? text.left(length) : text;
}
