#pragma once
#include "datalayer/sql/QueryClauses.h"
#include <QDate>
#include <QString>

// The performance of each salesperson over a range: sales and returns of the
// approved documents, the money collected and not collected, and the
// commission, one row per employee with a name (those without business with
// zeros), in the columns the performance grid and its print read: u_sn,
// u_name, yfje, thje, xssfje, thsfje, xstcjea, xstcjeb, xstcjec, xstca,
// xstcb, xstcc, skje, yskje, zptca, zptcb, u_tc, hjje, sfje, wfje, tcje.
// employeeSn "-1" (or empty) lists every employee.
TSqlText SalespersonPerformanceSql(const QDate& from, const QDate& to, const QString& employeeSn);

// The same amounts of one employee per customer (every customer, those
// without business with zeros): kh_name, yfje, thje, hjje, sfje, wfje.
TSqlText SalespersonCustomersSql(const QDate& from, const QDate& to, const QString& employeeSn);
