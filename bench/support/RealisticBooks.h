#pragma once
#include "datalayer/sql/DataModule.h"
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// The books of a busy firm after five years, made the same way for every
// benchmark: 5,000 goods, 5 warehouses, 1,000 suppliers and 1,000 customers,
// and a stock ledger of purchase receipts and returns, sales and sales returns
// whose rows carry every column a posting fills, each document its own
// number, the rows in date order and each goods' rows spread through the table.
// Twenty hot goods hold 5,000 rows each in the main warehouse, and the
// supplier "100001" holds 100,000 entries of the receivables and payables
// ledger. Every running figure, stock row, goods total and balance is what
// the postings would have left: the invariant checker finds nothing.
class TRealisticBooks {
public:
    static constexpr int kGoods = 5000;
    static constexpr int kWarehouses = 5;
    static constexpr int kSuppliers = 1000;
    static constexpr int kCustomers = 1000;
    static constexpr int kHotGoods = 20;
    static constexpr int kHotRowsPerGoods = 5000;
    static constexpr int kLinesPerDocument = 8;
    static inline const QString kBusySupplier = QStringLiteral("100001");
    static inline const QString kMainWarehouse = QStringLiteral("100001");
    // Before every generated date.
    static inline const QString kBeforeHistory = QStringLiteral("2020-12-31");

    enum class TLayout {
        Today,     // the schema's table: rows in id order, the walk through its index
        Clustered, // WITHOUT ROWID keyed by goods, warehouse, date and id
    };

    explicit TRealisticBooks(int ledgerRows = 1'000'000, TLayout layout = TLayout::Today);
    ~TRealisticBooks();

    static QString GoodsSn(int i);
    static QString WarehouseSn(int i);
    static QString Today();
    int LedgerRows() const { return ledgerRows; }

    // A pending purchase receipt into a warehouse, one line per goods code
    // (codes may repeat), each of 10 at 10.
    QString WriteReceipt(const QString& date, const QString& supplierSn, const QString& warehouseSn,
                         const QStringList& goods);
    // Approved purchase receipts and sales of linesPerKind lines each, headers
    // and lines, as the history makes its documents: eight lines each, one a
    // few minutes apart over the five years, each its own number, a quarter
    // of them the busy party's ("100001", supplier or customer) and the rest
    // spread over every party, the goods over every goods. They stand beside
    // the ledger (which they do not post to) for what reads documents alone.
    void WriteTradeDocuments(int linesPerKind);
    // Ledger rows as the generator makes them, dated after the history and
    // carrying explicit ids from nextId on: for insert benchmarks.
    std::vector<QVariantList> MoreLedgerRows(int count, qint64 nextId) const;
    static QString LedgerInsertSql(); // the statement those rows bind to, id first
    qint64 MaxLedgerId() const;

    // Fails the benchmark when the invariant checker finds anything.
    static void ExpectSoundBooks(benchmark::State& state);

private:
    void MasterData();
    void History();
    void ClusterLedger();

    int ledgerRows;
    QTemporaryDir home;
    std::unique_ptr<TF_DataModule> dataModule;
    int serial = 10000;
};

// The generator at its full size, made on first use and shared by the
// benchmarks of one program. JXC_BENCH_LAYOUT=clustered makes it in the
// clustered layout instead; JXC_BENCH_ROWS=n makes a ledger of n rows.
// JXC_BENCH_CACHE=dir keeps each size's generated file in dir and starts
// from a copy of it the next time (remove it when the generator changes).
// JXC_BENCH_ANALYZE=1 gives the books SQLite's statistics (as after an analyze).
TRealisticBooks& RealisticBooks();
