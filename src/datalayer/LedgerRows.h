#pragma once
#include "StockWalk.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class TConnection;
class TStatement;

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
// The mark (gl_bz) of a row whose average an average change set.
inline const QString kRevaluationText = QStringLiteral("修改均价");

// A numeric cell; null and empty text read as 0.
double ColumnNumber(const TStatement& st, int col);
TWalkRow ReadWalkRow(const TStatement& st, int firstCol);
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
// Calls visit once per goods and warehouse with all its rows in walk order
// (pseudo goods left out).
void ForEachLedgerPair(TConnection& conn,
                       const std::function<void(const TLedgerPair&, std::vector<TWalkRow>&)>& visit);

// The ledger rows dated from a date on, in every warehouse or one (pseudo
// goods left out), read in one pass and grouped by goods and warehouse in walk
// order. Walking every pair through the pair index fetches each row from
// wherever the table keeps it; in date order the table, written as the days
// went by, is read nearly page by page. (Reading the whole table in its own
// order and sorting each pair by date measured no faster.) The caller keeps
// its own rows: Read() calls read once per row, in walk order, with the
// statement and the first of columns.
class TLedgerScan {
public:
    TLedgerScan(TConnection& conn, const QString& fromDate, const QString& warehouseSn);
    // At most this many rows are read: room to make before Read().
    size_t ExpectedRows() const { return expected; }
    void Read(const QString& columns, const std::function<void(const TStatement&, int firstCol)>& read);

    // Whether a row of the scanned warehouses is dated before the date.
    bool HasEarlierRows() const { return hasEarlier; }
    size_t RowCount() const { return pairOf.size(); }
    int PairCount() const { return int(first.size()) - 1; }
    // The pair of the given codes, -1 when it has no row.
    int PairOf(const QString& goodsSn, const QString& warehouseSn) const;
    // The scan positions of pair p's rows in walk order.
    const quint32* Begin(int p) const { return order.data() + first[size_t(p)]; }
    const quint32* End(int p) const { return order.data() + first[size_t(p) + 1]; }
    int PairOfRow(size_t row) const { return pairOf[row]; }
    // The pairs in the order of their codes.
    std::vector<int> PairsByCode() const;

private:
    void Group();

    TConnection& conn;
    QString fromDate, warehouseSn;
    size_t expected = 0;
    QHash<QByteArray, int> index;
    std::vector<int> pairOf;
    std::vector<quint32> order;
    std::vector<quint32> first{0};
    bool hasEarlier = false;
};

// The walk rows of a scan, lent out pair by pair to be walked in place.
class TLedgerSlice {
public:
    // An empty warehouseSn reads every warehouse.
    TLedgerSlice(TConnection& conn, const QString& fromDate, const QString& warehouseSn = {});
    TLedgerSlice(const TLedgerSlice&) = delete;
    TLedgerSlice& operator=(const TLedgerSlice&) = delete;

    // The pair's rows in walk order, to be walked in place until the next call;
    // empty when it has none.
    std::vector<TWalkRow>& Rows(const QString& goodsSn, const QString& warehouseSn);
    bool HasEarlierRows() const { return scan.HasEarlierRows(); }
    // Writes the fresh figures of the changed rows of the pairs handed out by
    // Rows(), in id order: the table's pages one after another.
    void WriteChangedRows(TConnection& conn);

private:
    void KeepWalked();

    TLedgerScan scan;
    // Kept in one array: an array per pair growing row by row fragments the heap.
    std::vector<TWalkRow> rows;
    std::vector<bool> walked;
    std::vector<TWalkRow> lent; // the rows handed out last
    int lentPair = -1;
};
