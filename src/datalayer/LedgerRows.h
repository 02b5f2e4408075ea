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
                   "gl_flag='qc' and gl_note='数据结算结转'");
// The texts a period close leaves in a carry-forward row's ghs_name and gl_note.
inline const QString kCarryForwardText = QStringLiteral("数据结算结转");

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

// Reads the given columns of the ledger rows dated from fromDate on, in every
// warehouse or one (warehouseSn empty: all), in walk order (pseudo goods left
// out), calling read with the statement and the row's pair: the pairs are
// numbered as first met and keyed in index by PairKey. Whether a row of those
// warehouses is dated before fromDate comes back.
bool ScanLedgerByPair(TConnection& conn, const QString& columns, const QString& fromDate, const QString& warehouseSn,
                      QHash<QByteArray, int>& index, const std::function<void(const TStatement&, int pair)>& read);

// The ledger rows dated from a date on, in every warehouse or one, read in one
// pass in date order and kept by goods and warehouse in walk order (pseudo
// goods left out). Walking every pair through the pair index fetches each row
// from wherever the table keeps it; in date order the table, written as the
// days went by, is read nearly page by page.
class TLedgerSlice {
public:
    // An empty warehouseSn reads every warehouse.
    TLedgerSlice(TConnection& conn, const QString& fromDate, const QString& warehouseSn = {});
    TLedgerSlice(const TLedgerSlice&) = delete;
    TLedgerSlice& operator=(const TLedgerSlice&) = delete;

    // The pair's rows in walk order, to be walked in place until the next call;
    // empty when it has none.
    std::vector<TWalkRow>& Rows(const QString& goodsSn, const QString& warehouseSn);
    // Whether a row of the slice's warehouses is dated before its date.
    bool HasEarlierRows() const { return hasEarlier; }
    // Writes the fresh figures of the changed rows of the pairs handed out by
    // Rows(), in id order: the table's pages one after another.
    void WriteChangedRows(TConnection& conn);

private:
    void KeepWalked();

    // Every row in date order, the pair of each, and the rows grouped by pair:
    // pair p's rows are rows[order[first[p]]] .. rows[order[first[p+1]-1]].
    // Rows kept in one array: a growing array per pair fragments the heap.
    std::vector<TWalkRow> rows;
    std::vector<int> pairOf;
    std::vector<quint32> order;
    std::vector<quint32> first;
    QHash<QByteArray, int> index;
    std::vector<bool> walked;
    std::vector<TWalkRow> lent; // the rows handed out last
    int lentPair = -1;
    bool hasEarlier = false;
};
