#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

// Writing the bulk rows of the document benches and the operator they work as.

// Inserts the rows from..to-1 through one prepared statement, values(i) binding row i.
void InsertRows(const QString& sql, int from, int to, const std::function<QVariantList(int)>& values);

// A date of the five years of history the benches' documents are spread over.
QString HistoryDate(int step);

// The administrator at two price and quantity decimals, rounding totals to 2,
// allowing negative stock and seeing costs.
void UseBenchOperator();
