#pragma once
#include "datalayer/sql/QueryClauses.h"
#include <QString>

// Opening stock (期初建账) of goods already in the books, entered by hand per
// warehouse: the stock row, the goods totals (g_kc rises by the quantity; the
// preset, last and average purchase prices become the cost) and the "qc"
// ledger row written by the goods writer. Each entry, change and delete is one
// transaction whose tests run inside it.

enum class TOpeningWrite { Written, AlreadyEntered, HasBusiness };

// The warehouse holds a stock row of the goods.
bool OpeningStockEntered(const QString& goodsSn, const QString& warehouseSn);
// Enters qty at cost; AlreadyEntered when the warehouse holds the goods.
TOpeningWrite AddOpeningStock(const QString& goodsSn, const QString& warehouseSn, const QString& warehouseName,
                              double qty, double cost);
// Changes the entry's quantity and cost (stock row, goods totals, the opening
// ledger row and its walk); HasBusiness once a document moved the goods there.
TOpeningWrite ModifyOpeningStock(const QString& goodsSn, const QString& warehouseSn, double qty, double cost);
// The first document that moved the goods in the warehouse (a saved purchase
// or sale, else a business row of the ledger: a posted document's number or
// a close's carry-forward text); empty when none.
QString OpeningStockBusiness(const QString& goodsSn, const QString& warehouseSn);
// Deletes the entry unless a document moved the goods there, logging it;
// returns that document's number, empty when deleted.
QString DeleteOpeningStock(const QString& goodsSn, const QString& goodsName, const QString& warehouseSn);
// Enters qty of every goods not yet in the warehouse (of the class when
// classSn is not empty), each at its preset purchase price and in a
// transaction of its own; returns the number entered.
int BatchOpeningStock(const QString& warehouseSn, const QString& warehouseName, double qty, const QString& classSn);

// The window's lists: the warehouse's entries (ggsn not null once a document
// moved the goods there or a close carried its stock) and the catalogue (gsn
// not null once entered), all goods or one class's.
TSqlText OpeningStockList(const QString& warehouseSn);
QString OpeningCatalogueSql(bool ofClass);
