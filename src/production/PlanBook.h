#pragma once
#include "datalayer/sql/QueryClauses.h"
#include "documents/StockDocumentBook.h"
#include <QDate>
#include <QString>

// The book-keeping of production plans beyond the two-table document book:
// the save with its order number, the plan lines the query and the import
// list, and the import of an approved plan into a new assembly.

struct TPlanHeader {
    QString orderNo; // as typed; stored trimmed
    QString deliveryDate;
    QString deptSn;
    QString userSn;
    QString note;
};

// Why the operator's unsaved plan under the number cannot be saved, in the
// order the operator is told; empty when it can.
QString PlanSaveRefusal(const QString& number, const TPlanHeader& header);
// Saves it as pending: the refusals tested again inside the transaction, the
// number kept the operator's own (products and materials moved together), the
// header and its log row written.
TStockSaved SavePlanDraft(const QString& number, const QString& date, const TPlanHeader& header);

// The product lines of approved plans of the date range found by a keyword
// (plan number, order number, product code, name or search code) and a
// department ("-1" or empty: all), with their header, department, handler and
// goods columns and sysl = planned − made; newest plan first.
TSqlText ApprovedPlanLinesSql(const QDate& from, const QDate& to, const QString& keyword,
                              const QString& deptKey = QString());
// The material lines of one plan's product with their goods columns,
// warehouse name, g_kc = stock in their own warehouse (0 without a stock row:
// the very materials still to be bought) and sysl = total − processed.
TSqlText PlanMaterialLinesSql(const QString& planNo, const QString& productSn);

// The department and handler names of a plan.
struct TPlanParties {
    QString deptName;
    QString userName;
};
TPlanParties PlanParties(const QString& planNo);
// The plan's products become the operator's lines of a fresh assembly number
// of the date for what is still to be made, each with its materials, the
// quantities held to the quantity decimals, at the plan's costs (the
// assembly's approval costs them afresh); returns that number, or the refusal
// (nothing written) when a figure would leave the books' range.
TStockSaved ImportPlanIntoAssembly(const QString& planNo, const QString& date);
