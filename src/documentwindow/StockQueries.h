#pragma once
#include "StockWindowKind.h"
#include <QString>

class TQuery;

// The SQL of the stock document windows' shared queries, built from the
// kind's description. Typed keys and codes are bound; warehouse binding (the
// operator's own code) restricts by the first warehouse.

// Pending headers matching the key (number, note, warehouse code, name or search code).
void OpenPendingStockDocuments(const TStockWindowKind& kind, TQuery& query, const QString& key);
// Every operator's lines of a document.
void OpenStockLines(const TStockWindowKind& kind, TQuery& query, const QString& number);

// Approved documents of a period with the advanced filters.
struct TStockFilter {
    QString from; // "yyyy-MM-dd"
    QString to;   // "yyyy-MM-dd 23:59:59"
    TColumnFilters columns;
};
void OpenStockDocuments(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// One row per goods: sl and zje summed.
void OpenStockSummary(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// One row per approved line.
void OpenStockDetail(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// The approved documents of one goods.
void OpenGoodsStockDocuments(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f,
                             const QString& goodsSn);
