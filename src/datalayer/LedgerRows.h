#pragma once
#include "StockWalk.h"
#include <QByteArray>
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
