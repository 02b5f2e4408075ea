#pragma once
#include "StockWindowKind.h"
#include <QString>

class TQuery;

// The SQL of the stock document windows' shared queries, built from the
// kind's description. Typed keys and codes are bound; warehouse binding (the
// operator's own code) restricts by the first warehouse.

// Pending headers of the kinds matching the key (number, note, warehouse code,
// name or search code), in number order: rq, dnote, djlx (the type's name),
// the warehouses' codes and names, u_name, a_name.
void OpenPendingStockDocuments(const TStockWindowKinds& kinds, TQuery& query, const QString& key);
// Every operator's lines of a document.
void OpenStockLines(const TStockWindowKind& kind, TQuery& query, const QString& number);
// The common names of a line's quantity, price and amount (the first and the
// last times the sign), and of its note when asked (alias b).
QString StockLineAliases(const TDocumentKind& book, bool withNote, int sign = 1);

// Approved documents of a period with the advanced filters.
struct TStockFilter {
    QString from; // "yyyy-MM-dd"
    QString to;   // "yyyy-MM-dd 23:59:59"
    TColumnFilters columns;
    bool notedOnly = false;
    // Part of the number (documents) or of the goods' code, name or short
    // code (summary, detail); empty: any.
    QString key = {};
};
void OpenStockDocuments(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// One row per goods, and per department for kinds made out to one (de_sn,
// de_name): sl and zje summed.
void OpenStockSummary(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// One row per approved line, or per ledger row of the kind (detailFromLedger).
void OpenStockDetail(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// 部门表: one row per department, zsl and zje summed over the approved lines.
void OpenStockDepartments(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f);
// The approved documents of one goods.
void OpenGoodsStockDocuments(const TStockWindowKind& kind, TQuery& query, const TStockFilter& f,
                             const QString& goodsSn);
