#pragma once
#include <QString>
#include <vector>

// Posting of approved stock documents (transfers, and the counts, losses,
// surpluses and issues that follow the same pattern): ledger rows written by
// a recipe, stock rows, re-walks and a log row, in one transaction.

// One warehouse of a stock document's header and the ledger rows it gets:
// one per line, the line's quantity and amount times `sign`.
struct TStockSide {
    QString warehouse;   // header column, "ck_in"
    int sign = 1;        // +1 into the warehouse, -1 out of it
    QString counterpart; // ghs_name of its rows, "调拨入库"
};

// A row of the table of stock document kinds.
struct TStockKind {
    QString prefix; // "DB"
    QString flag;   // gl_flag of its ledger rows, "db"
    QString header, lines;
    // Header columns.
    QString date, status, checker, checkDate, note;
    // Line columns.
    QString qty, price;
    // The sides in posting order; every side's rows come before the next side's.
    std::vector<TStockSide> sides;
    // The header column of the warehouse the approval tests for a shortage;
    // empty: no test.
    QString shortageWarehouse;
    // g_kc follows the stock rows.
    bool goodsQty = false;
    // Followed by the number, logAfterNumber, "，共", the lines and "种商品".
    QString logText;
    // Kinds whose lines carry their ledger figures (counts, losses, issues):
    // SQL over the line `b` for gl_sl and gl_zje, both times the side's sign,
    // and for gl_sysl and gl_pjjj; empty: the quantity, the quantity times the
    // line's price, the quantity and the goods' average.
    QString rowQty, rowAmount, rowShownQty, rowCost;
    // The line's id2 carried into its ledger row.
    bool rowId2 = false;
    // Runs first inside the approval's transaction: a refusal (nothing is
    // written), or empty once the lines are brought up to date.
    QString (*prepare)(const QString& docNo, const QString& date) = nullptr;
    // The log line of kinds that word it otherwise.
    QString (*logLine)(const QString& docNo, int lines) = nullptr;
    // Text after the number in the default log line.
    QString logAfterNumber = {};
    // The header column of the department the rows are made out to (ghs_sn,
    // ghs_name from jxc_dept); empty: none, the side's counterpart text.
    QString department = {};
    // The line column whose note the rows keep in t_ph; empty: none.
    QString lineNote = {};
    // The rows carry what leaves the warehouse (ly, lt): the stock moves by
    // minus the row's quantity.
    bool rowsTakeOut = false;
    // The kind's own book-keeping of its lines inside the posting's
    // transaction, before the rows are written: a refusal stops the posting
    // with nothing written.
    QString (*bookLines)(const QString& docNo) = nullptr;
    // Goods counters of production kinds: g_cgpl moves by this per row,
    // g_scjj takes the row's price, and g_pjjj becomes the stock-weighted
    // average over all warehouses (the row's price when they hold nothing).
    int goodsCountPerRow = 0;
    bool lastCost = false;
    bool goodsAverage = false;
};

// The kind of a prefix ("DB"); null for a prefix that is no stock document.
const TStockKind* FindStockKind(const QString& prefix);
const TStockKind& TransferKind();
const TStockKind& StockCountKind();
const TStockKind& LossKind();
const TStockKind& SurplusKind();
const TStockKind& DeptIssueKind();
const TStockKind& DeptReturnKind();
const TStockKind& ProductionReceiptKind();
const TStockKind& ProductionReturnKind();

// Posts the newest header of the number inside the caller's transaction: the
// header approved (others of the number still pending deleted), the ledger
// rows, the stock rows (a missing one created at the row's price), the
// re-walks, g_kc when the kind moves it, the log. Empty when posted, else why
// not, nothing written.
QString PostStockDocument(const TStockKind& kind, const QString& docNo);

// checkDj of a stock document: the shortage question (asked or refused by
// cs_kc) with no transaction open, then one transaction that reads the state
// again and posts. False when nothing was approved (already approved, which
// writes nothing and says so, refused, declined).
bool ApproveStockDocument(const TStockKind& kind, const QString& docNo);
