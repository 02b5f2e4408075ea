#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

// Writing the bulk rows of the document benches and the operator they work as.

// Inserts the rows from..to-1 through one prepared statement, values(i) binding row i.
void InsertRows(const QString& sql, int from, int to, const std::function<QVariantList(int)>& values);

// A date of the five years of history the benches' documents are spread over.
QString HistoryDate(int step);

// The administrator at two price and quantity decimals, rounding totals to 2,
// allowing negative stock and seeing costs.
void UseBenchOperator();

// Activates the window at the size operators use.
void OpenAtOperatorSize(QWidget& window);

// Grows the generator's goods to `count` (named 商品<i>, bought at 5, sold at 9,
// in the unit 个), none of them kept under guarantee, and gives every goods a
// row of no stock in the main warehouse, as the stock windows' pickers list them.
void GrowStockGoods(int count);

// A fresh number of a pending document: the prefix, today as yyMMdd, the next serial.
QString NextDocumentNumber(const QString& prefix, int& serial);

// One transaction writing a pending document: its header (bound to the number,
// then headerValues) and `lines` lines (bound to the number and a goods code),
// their goods spread over the first `goods` codes.
void WritePendingDocument(const QString& number, const QString& headerSql, const QVariantList& headerValues,
                          const QString& lineSql, int lines, int goods);
