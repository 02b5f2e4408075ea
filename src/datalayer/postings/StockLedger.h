#pragma once
#include "StockWalk.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

// The stock ledger jxc_goodslist: running quantity, moving-average cost and
// value per goods and warehouse, ordered by date text, then id. Rows of the
// pseudo goods "00000000" are never walked.

inline const QString kPseudoGoodsSn = QStringLiteral("00000000");

// Re-walks the goods and warehouse of ledger row rowId from that row's date on.
// mode "1" leaves the row itself out (it is about to be deleted).
void RecalcStockLedger(const QString& rowId, const QString& mode);

// Re-walks one goods in one warehouse from a date on, skipping excludeId;
// unless cost is fixed (cs_cs009), the final average becomes the stock row's
// kc_cbj and the goods' g_pjjj follows the goods-average rule.
void RewalkStockPair(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate, qint64 excludeId = 0);

struct TPairWalkStatements;

// One re-walk of a goods and warehouse, read and computed when made and
// written by Write(), so that a posting can first ask whether one walk gives
// what a walk after each of its lines would. One reading its own rows exists
// at a time: it works in the buffer every walk shares.
class TStockPairWalk {
public:
    TStockPairWalk(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate, qint64 excludeId = 0);
    // Through statements shared by a run of walks.
    TStockPairWalk(TPairWalkStatements& statements, const QByteArray& goodsSn, const QByteArray& warehouseSn,
                   const QByteArray& fromDate);
    ~TStockPairWalk();
    TStockPairWalk(const TStockPairWalk&) = delete;
    TStockPairWalk& operator=(const TStockPairWalk&) = delete;

    // Whether the figures depend on the goods' average the walk opens with:
    // only when the pair has no row before the walk's date and its first rows
    // carry that average on. The goods' average moves between the lines of a
    // purchase, so then each line must walk again.
    bool DependsOnGoodsAverage() const { return dependsOnGoodsAverage; }
    // The average the last walked row leaves (the opening one, unrounded, when no row was walked).
    double FinalAverage() const { return state.avg; }
    // The rows' figures, the stock row's cost and the goods' average.
    void Write();
    // The rows' figures alone.
    void WriteRows();

private:
    void Walk(const QByteArray& fromDate);

    std::unique_ptr<TPairWalkStatements> owned;
    TPairWalkStatements& st;
    QByteArray goodsSn, warehouseSn;
    std::vector<TWalkRow>& rows;
    TWalkState state;
    bool dependsOnGoodsAverage = false;
};

// Re-walks of many goods and warehouses from one date on, each walked and
// written as RewalkStockPair does it, the statements prepared once for all.
class TPairRewalks {
public:
    explicit TPairRewalks(const QString& fromDate);
    ~TPairRewalks();
    void Rewalk(const QString& goodsSn, const QString& warehouseSn);
    // Walks and writes the pair's rows alone; the average the last leaves, for
    // the caller to write as the stock row's cost.
    double RewalkRows(const QString& goodsSn, const QString& warehouseSn);
    // GoodsAverageCost through the run's statement.
    double GoodsAverageCost(const QString& goodsSn);

private:
    QByteArray fromDate;
    std::unique_ptr<TPairWalkStatements> st;
};

// The re-walks of many goods and warehouses from one date on, all in one pass
// over the ledger in date order (see TLedgerScan): each row is walked and, when
// its figures change, written as it is read, so memory holds a state per pair
// and not the ledger. Each pair opens as TStockPairWalk opens it; rows of
// pairs not added are passed over. An empty warehouseSn reads every warehouse.
class TDatedPairWalks {
public:
    TDatedPairWalks(const QString& fromDate, const QString& warehouseSn);
    // The pair's number, from 0 in the order added.
    int Add(const QString& goodsSn, const QString& warehouseSn);
    // Walks and writes; false as soon as progress (rows read, rows to read) says stop.
    bool Run(const std::function<bool(qint64, qint64)>& progress);
    // The average pair p's last row leaves (its opening one when it has no row).
    double FinalAverage(int p) const { return pairs[size_t(p)].state.avg; }

private:
    struct TPair {
        QString goodsSn, warehouseSn;
        TWalkState state;
        bool opened = false;    // its opening state is known
        bool opensPair = false; // no row of it comes before the date
        bool walked = false;    // a row of it was walked
    };
    void Open(TPair& pair, bool earlierRows);
    void WalkRow(TPair& pair); // the row in one

    QString fromDate, warehouseSn;
    std::vector<TPair> pairs;
    QHash<QByteArray, int> index;
    std::vector<TWalkRow> one = std::vector<TWalkRow>(1); // the row being walked
    TWalkRounding rounding;
};

// Average cost of a goods in a warehouse as of a date, rounded to PriceDecimals.
double GetCostPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date);
// Average cost standing just before ledger row rowId.
double GetCostPriceBefore(const QString& goodsSn, const QString& warehouseSn, const QString& date,
                          const QString& rowId);
// The average a movement appended to the pair at the date is walked at: the
// one the pair's last row walked on or before that date leaves, else the
// goods' average, at which the walk then opens the pair. Rounded to
// PriceDecimals, as the walk carries it.
double WalkAverageAt(const QString& goodsSn, const QString& warehouseSn, const QString& date);
// The same inside SQL, over a goods and a warehouse expression, for the
// lines that show or write what approval will book: binds the date, then
// PriceDecimals.
QString WalkAverageSql(const QString& goods, const QString& warehouse);
// kc_sl of the stock row as text, "0" when there is none. The warehouse comes first.
QString GetStockQty(const QString& warehouseSn, const QString& goodsSn);

// The goods-average rule: |Σ(kc_cbj×kc_sl)/Σkc_sl| over every warehouse,
// rounded to PriceDecimals; -1 when the goods holds no stock.
double GoodsAverageCost(const QString& goodsSn);
// g_pjjj by the goods-average rule; left as it is when the goods holds no stock.
void ApplyGoodsAverage(const QString& goodsSn);
// g_pjjj after a costing movement: the goods average, or the row's price when there is none.
double GoodsAverageOr(const QString& goodsSn, double rowPrice);

// Re-walks every goods and warehouse from its first row (opening as every
// walk opens a pair with no earlier row), in one transaction, writing back only rows whose
// figures change. Returns the number of rows walked.
qint64 ReplayStockLedger();
