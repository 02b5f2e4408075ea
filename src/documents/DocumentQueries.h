#pragma once
#include "DocumentKind.h"
#include <QString>
#include <QVariantList>

class TQuery;

// The SQL of the shared queries the document windows open, built from the
// kind's description. Typed keys are bound, never spliced.

// The operator's own lines of the number, with the goods columns.
void OpenEntryLines(const TDocumentKind& kind, TQuery& query, const QString& number);

// Warehouse binding: the operator sees only warehouses bound to them.
bool WarehouseBound();
QString WarehouseBinding(const QString& alias);

// A supplier/customer key is no filter when empty or one of the two words.
QString PartyKey(const TDocumentKind& kind, const QString& typed);

void OpenPendingList(const TDocumentKind& kind, TQuery& query, const QString& partyKey, const QString& docKey);
void OpenPendingLines(const TDocumentKind& kind, TQuery& query, const QString& number);

// The views of a query tab; 部门表 only where a stock kind has a departments query.
enum class TQueryView { Documents, Summary, Detail, Departments };
struct TQueryRange {
    QString from; // "yyyy-MM-dd"
    QString to; // "yyyy-MM-dd 23:59:59"
    QString partyKey;
};
void OpenDocumentList(const TDocumentKind& kind, TQuery& query, const TQueryRange& range);
void OpenSummary(const TDocumentKind& kind, TQuery& query, const TQueryRange& range);
void OpenDetail(const TDocumentKind& kind, TQuery& query, const TQueryRange& range);
// The posted rows of a document, quantities and amounts as the kind shows them.
void OpenPostedLines(const TDocumentKind& kind, TQuery& query, const QString& number);
void OpenSummaryDetail(const TDocumentKind& kind, TQuery& query, const TQueryRange& range, const QString& goodsSn);
