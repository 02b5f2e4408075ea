#pragma once
#include "datalayer/sql/Connection.h"
#include "StockWalk.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Reading and writing stock-ledger rows for the walk, shared by the re-walk,
// the replay and the invariant checker.

// The columns ReadWalkRow expects, in its order.
inline const QString kWalkColumns =
    QStringLiteral("id,gl_flag,gl_sl,gl_zje,gl_dj,gl_sqsl,gl_sqje,gl_kc,gl_pjjj,gl_kczje,"
                   "gl_flag='qc' and gl_note='数据结算结转',gl_bz='修改均价'");
// The texts a period close leaves in a carry-forward row's ghs_name and gl_note.
inline const QString kCarryForwardText = QStringLiteral("数据结算结转");
// A carry-forward row keeps in gl_dqkc (0 on every other row) the net sales of
// the history it folded, so that sold quantities recounted from the ledger
// still hold the closed periods' sales. A row folded before it kept them reads 0.
inline const QString kClosedSalesColumn = QStringLiteral("gl_dqkc");
// The first row of a goods' ledger, in one warehouse or in every one (empty
// warehouseSn), that is business: a posted document's row, read as its number,
// or a carry-forward row, which stands for the documents a close folded into
// it (as a carried party balance does) and reads as kCarryForwardText. Opening
// stock and synchronisation rows are not business. Empty when there is none.
QString FirstBusinessLedgerRow(const QString& goodsSn, const QString& warehouseSn = {});
// The same test as a condition on the ledger's columns; bind kCarryForwardText
// twice after it.
inline const QString kBusinessLedgerRow =
    QStringLiteral("(gl_djh<>'' and gl_flag<>'qc' or gl_flag='qc' and ghs_name=? and gl_note=?)");
// A carry-forward row keeps in id2 the largest id among the rows it folded
// (earlier carry-forward rows' own marks included): the balance it carries
// stands for rows entered up to then, which a later-entered row dated before
// another tells apart.
inline const QString kClosedEntryColumn = QStringLiteral("id2");
// The mark (gl_bz) of a row whose average an average change set.
inline const QString kRevaluationText = QStringLiteral("修改均价");

// A numeric cell; null and empty text read as 0.
double ColumnNumber(const TStatement& st, int col);
TWalkRow ReadWalkRow(const TStatement& st, int firstCol);
TWalkRow ReadWalkRow(sqlite3_stmt* h, int firstCol);
// Writes a row's fresh figures.
class TFigureWriter {
public:
    explicit TFigureWriter(TConnection& conn);
    void Write(const TWalkRow& row);

private:
    TStatement st;
};
// Writes the fresh figures of the rows that changed.
void WriteChangedRows(TConnection& conn, const std::vector<TWalkRow>& rows);
// Orders UTF-8 codes as the columns compare them: without case.
struct TNoCaseLess {
    bool operator()(const QByteArray& a, const QByteArray& b) const;
};
// A pair's key as the columns compare codes: ASCII letters without case.
void PairKey(QByteArray& key, const char* goodsSn, const char* warehouseSn);
// A quantity that is zero at the columns' six decimals.
bool IsZeroQty(double qty);

struct TLedgerPair {
    QString goodsSn;
    QString warehouseSn;
};
// Steps a statement whose first two columns are g_sn and ck_sn, ordered by
// them: row is called for each row, pairEnd after the last row of each pair,
// until it answers false. Codes compare without case, as the columns do.
void ForEachRowByPair(TStatement& st, const std::function<void(const TStatement&)>& row,
                      const std::function<bool(const TLedgerPair&)>& pairEnd);
// Calls visit once per goods and warehouse with all its rows in walk order
// (pseudo goods left out).
void ForEachLedgerPair(TConnection& conn,
                       const std::function<void(const TLedgerPair&, std::vector<TWalkRow>&)>& visit);

// The ledger rows dated from a date on, in every warehouse or one (pseudo
// goods left out), read in one pass in date order. Walking every pair through
// the pair index fetches each row from wherever the table keeps it; in date
// order the table, written as the days went by, is read nearly page by page.
class TLedgerScan {
public:
    TLedgerScan(TConnection& conn, const QString& fromDate, const QString& warehouseSn);
    // At most this many rows are read.
    size_t ExpectedRows() const { return expected; }
    // Whether a row of the scanned warehouses is dated before the date.
    bool HasEarlierRows() const { return hasEarlier; }
    // Calls read once per row, in walk order, with the row's pair key (see
    // PairKey), the statement and the first of columns, until it answers false.
    void Read(const QString& columns,
              const std::function<bool(const QByteArray& pairKey, const TStatement&, int firstCol)>& read);

private:
    TConnection& conn;
    QString fromDate, warehouseSn;
    size_t expected = 0;
    bool hasEarlier = false;
};
