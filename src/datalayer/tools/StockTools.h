#pragma once
#include "datalayer/sql/QueryClauses.h"
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class TQuery;

// The stock tools that repair the books: the replay of the ledger, the check
// of stock rows against the ledger and their synchronisation, the change of a
// goods' average cost and the outbound cost pass. Each runs as one
// transaction; a warehouse key "-1" means every warehouse, an empty one (an
// operator bound to no warehouse) means none, and the tool then does nothing.

// Called as long work goes on; false (the operator cancelled) rolls the whole
// run back.
using TToolProgress = std::function<bool(qint64 done, qint64 total)>;

// Replays the ledger of every stock row in the warehouse from fromDate on,
// after removing the carried-forward 'qc' rows and duplicate stock rows; then
// each pair's kc_cbj, each replayed goods' g_pjjj, every g_kc and every
// kc_xssl. Rows whose figures already agree are not written. False when cancelled.
bool RecalculateStockBooks(const QString& fromDate, const QString& warehouseKey, const TToolProgress& progress = {});

// A goods and warehouse whose stock quantity differs from its ledger's last row.
struct TStockDifference {
    QString goodsSn, warehouseSn, warehouseName;
    double stockQty = 0;  // kc_sl
    double ledgerQty = 0; // gl_kc of the last row
    double ledgerValue = 0;
};

// The check list: columns g_sn,g_name,g_jm,dw_name,g_pjjj,kc_sl,ck_sn,ck_name,
// gg_name,color_name,gl_kc,gl_kczje, ordered by goods code.
TSqlText StockCheckSql(const QString& keyword, const QString& warehouseKey);
std::vector<TStockDifference> ListStockDifferences(const QString& keyword, const QString& warehouseKey);

enum class TStockSyncMode { LedgerToStock = 0, StockToLedger = 1 };
// Synchronises the listed pairs whose figures still differ: mode 0 sets kc_sl
// (and g_kc) to the ledger balance; mode 1 adds a 'qc' adjustment dated today
// priced at today's cost and walks the pair from it. Returns pairs changed.
// Mode 1 with a pair to adjust while today lies in a closed period throws the
// closed-period refusal (EDbError) and writes nothing.
int SynchroniseStock(const std::vector<TStockDifference>& listed, TStockSyncMode mode, const QString& today);

// Sets the average cost of a goods in one warehouse or in all ("-1"): the
// stock rows, the last ledger row of each warehouse (latest date, then id)
// and the goods record. False, with nothing written, for a negative average.
bool ChangeAverageCost(const QString& goodsSn, const QString& warehouseKey, double average);

// Rewrites the cost that issuing and non-revaluing rows dated from fromDate on
// carry from the average standing before each row, and with documents also
// their document lines. Returns the ledger rows rewritten; -1 when cancelled.
qint64 SyncOutboundCost(const QString& fromDate, const QString& warehouseKey, bool documents,
                        const TToolProgress& progress = {});

// The current stock list: the goods columns a list of goods shows, gc_name, kcsl, xssl, cbjj, kczje,
// xszje; one warehouse or summed over all ("-1"). orderBy is the order clause
// (empty: by goods code).
struct TCurrentStockFilter {
    QString warehouseKey;
    QString classCode;
    QString keyword; // trimmed and sanitised by the caller
    bool hideZero = false;
    bool showDisabled = false;
};
TSqlText CurrentStockSql(const TCurrentStockFilter& f, const QString& orderBy = {});
// The order clause for a column sorted in the grid (the list's computed
// columns sort by their expressions).
QString CurrentStockOrder(const TCurrentStockFilter& f, const QString& field, bool ascending);
// The footer totals over the stock rows of the goods listed: quantity, sold
// quantity, stock value (Σ kc_sl×kc_cbj, unrounded, not the sum of the rounded
// row values) and value at the preset sale price.
struct TCurrentStockTotals {
    double kcsl = 0, xssl = 0, kczje = 0, xszje = 0;
};
TCurrentStockTotals CurrentStockTotals(TQuery& list);
// The stock of each goods in one warehouse as the ledger stood at the end of day.
TSqlText HistoricalStockSql(const QString& warehouseSn, const QString& day, const QString& classCode,
                            const QString& keyword);
