#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The work of the spreadsheet import wizards, without any widget: the field
// map over jxc_importchk, the sheet's rows read once into memory, the list of
// rows offered over jxc_importdata with its marks (1 listed, 2 imported
// "导入成功", 3 refused with the reason), and the run that imports each
// ticked row in a transaction of its own.

inline constexpr int kMarkListed = 1;
inline constexpr int kMarkImported = 2;
inline constexpr int kMarkRefused = 3;
inline const QString kImportedText = QStringLiteral("导入成功");

// The rows of the sheet of the spreadsheet open in XLSConn, every cell as
// text (an empty cell as an empty text), the first row's titles as columns.
// A cell whose value cannot be read (an error such as "#DIV/0!", a formula
// saved without its result) reads as what the spreadsheet shows and is marked
// unreadable: the imports refuse the rows that use it.
class TSheetRows {
public:
    // Reads the whole sheet (Q_Excel on "select * from [sheet]").
    static TSheetRows Read(const QString& sheet);

    // The columns' names, each of its own ("备注", "备注22" for a repeated title).
    const QStringList& Columns() const { return columns; }
    // The titles as typed, one per column (the names when no others were kept).
    const QStringList& Titles() const { return titles; }
    int RowCount() const { return int(rows.size()); }
    // The cell of a column by name; empty for an empty name or one the sheet lacks.
    QString Cell(int row, const QString& column) const;
    // The cell of a column by position; empty when the sheet has fewer.
    QString CellAt(int row, int column) const;
    // Why a row cannot be imported when one of these columns (by name or by
    // position) holds a cell that cannot be read: "“单价”列的值无法读取（#DIV/0!）";
    // empty when they all read.
    QString UnreadableReason(int row, const QStringList& columnNames) const;
    QString UnreadableReasonAt(int row, const std::vector<int>& columnPositions) const;
    // Builds rows directly (tests, benches).
    void SetColumns(QStringList names, QStringList typedTitles = {});
    void AddRow(QStringList cells) { rows.push_back(std::move(cells)); }
    void MarkUnreadable(int row, int column) { unreadable.emplace(row, column); }

private:
    QStringList columns;
    QStringList titles;
    std::map<QString, int> index;
    std::vector<QStringList> rows;
    std::set<std::pair<int, int>> unreadable; // (row, column)
};

// The first sheet of the open spreadsheet, as a table name for the queries.
QString FirstSheetName();
// Reads the first sheet of a workbook into rows (the spreadsheet connection
// is closed again), reporting its progress (WorkProgress.h); false when the
// file cannot be read, with why in refusal (empty when the operator cancelled).
bool ReadImportSheet(const QString& path, TSheetRows& rows, QString* sheetName, QString& refusal);
// The same, showing why.
bool ReadImportSheet(const QString& path, TSheetRows& rows, QString* sheetName = nullptr);

// The import work tables (jxc_importchk, jxc_importdata) as this connection's
// own temporary copies, which shadow the set's tables by name: two programs
// importing at once into one set never see each other's map or rows. Made
// once per connection; the listing functions below call it.
void UseOwnImportWorkTables();

// Empties jxc_importchk and lists the columns of the sheet by name: each
// column whose title as typed (titles, one per column; the names when empty)
// is a caption of the table's field map comes mapped and ticked, so two
// columns of one caption both map its field and the last one is read.
// Returns the number of columns.
int ListImportFields(const QStringList& columns, const QString& tableName, const QStringList& titles = {});
// What each target field reads: field id -> column title, from the ticked
// rows that carry a field (an unticked column is never imported); when
// several columns carry a field, the last one.
std::map<QString, QString> ImportMapping();

// Empties jxc_importdata and lists one row per text, ticked or not, in one
// transaction. Texts are stored as given.
void ListImportRows(const QStringList& texts, bool ticked);
// Ticks or unticks every listed row.
void TickAllImportRows(bool ticked);

// Why a wizard refuses a row one of whose mapped cells (but the fields left
// out) cannot be read: "导入失败,“单价”列的值无法读取（#DIV/0!）"; empty when
// every mapped cell reads.
QString UnreadableMappedCell(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping,
                             const QStringList& fieldsLeftOut = {});

// What the writer of one row answers.
struct TRowOutcome {
    bool imported = false;
    QString refusal; // the status text of a refused row
    static TRowOutcome Imported() { return {true, {}}; }
    static TRowOutcome Refused(const QString& why) { return {false, why}; }
};

struct TImportCounts {
    int total = 0;     // listed rows reached
    int imported = 0;
    int cancelled = 0; // unticked rows
    int refused = 0;
    bool stopped = false; // the operator cancelled before the end
    int undone = 0;       // listed rows not reached when the operator cancelled
};

// Imports the listed rows in list order: listedRows[k] is the sheet row of
// the k-th listed row. Unticked rows are counted as cancelled. Each ticked
// row runs writeRow inside a transaction of its own together with its mark,
// so a row is either wholly written and marked 2, or not written at all and
// marked 3 with the writer's reason. A database error rolls back that row and
// propagates: the rows before it stay imported and marked. progress(done,
// total) returning false stops the run after the row in hand; the rows not
// reached keep mark 1.
TImportCounts RunImport(const std::vector<int>& listedRows, const std::function<TRowOutcome(int sheetRow)>& writeRow,
                        const std::function<bool(int done, int total)>& progress = {});

// "导入完毕\r\n\r\n共n条记录..." with the counts of a run; the goods and party
// imports also name the cancelled (unticked) rows. A run the operator stopped
// is told as "导入已取消" over all listed rows, with the rows left undone.
QString ImportSummary(const TImportCounts& counts, bool withCancelled = true);

enum class TNumberCell { Number, NotANumber, OutOfRange };
// The cell as a number for an import: an empty cell reads as 0; text that is
// no number (nan too) is NotANumber, an infinite number or one of more than
// the digits a single entry may have is OutOfRange; both read as 0.
TNumberCell ReadImportNumber(const QString& cell, double& value);
// Whether ReadImportNumber finds a number that may be booked.
bool ImportNumber(const QString& cell, double& value);
// A discount rate cell of the sales lines import: empty, zero or not a
// number reads as 1 (full price), never as a free line.
double ImportDiscountRate(const QString& cell);
// A cell's text as the imports store names and codes: trimmed, apostrophes
// as "‘", cut to length characters (0: not cut).
QString ImportText(const QString& cell, int length = 0);
