#pragma once
#include "StockWalk.h"
#include <QString>
#include <QtGlobal>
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

// One re-walk of a goods and warehouse, read and computed when made and
// written by Write(), so that a posting can first ask whether one walk gives
// what a walk after each of its lines would. One reading its own rows exists
// at a time: it works in the buffer every walk shares.
class TStockPairWalk {
public:
    TStockPairWalk(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate, qint64 excludeId = 0);
    // Walks the pair's rows from fromDate on read beforehand (a slice's), in
    // place; earlierRows false when no row of the pair is dated before.
    TStockPairWalk(const QString& goodsSn, const QString& warehouseSn, const QString& fromDate,
                   std::vector<TWalkRow>& rows, bool earlierRows);
    TStockPairWalk(const TStockPairWalk&) = delete;
    TStockPairWalk& operator=(const TStockPairWalk&) = delete;

    // Whether the figures depend on the goods' average the walk opens with:
    // only when the pair has no row before the walk's date and its first rows
    // carry that average on. The goods' average moves between the lines of a
    // purchase, so then each line must walk again.
    bool DependsOnGoodsAverage() const { return dependsOnGoodsAverage; }
    // The average the last walked row leaves (the opening one, unrounded, when no row was walked).
    double FinalAverage() const { return state.avg; }
    void Write();

private:
    void Walk(const QString& fromDate, bool earlierRows);

    QString goodsSn, warehouseSn;
    std::vector<TWalkRow>& rows;
    TWalkState state;
    bool dependsOnGoodsAverage = false;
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
