#pragma once
#include <QString>

// Whether taking a document's lines out of a warehouse would drive a goods
// below zero there. Empty when nothing is short (or the prefix has no line
// table); otherwise the message naming the first short goods by code, worded
// as a question when negative stock is allowed (cs_kc) and as a refusal when not.
// A goods without a stock row in the warehouse counts as holding 0.
QString CheckStockShortage(const QString& docNo, const QString& warehouseSn, const QString& prefix);

// The code of the first goods (by code) the document's lines would drive
// below zero in the warehouse; empty when none is short. With
// withoutRowCounts false a goods without a stock row there is not looked at.
QString FirstShortGoods(const QString& docNo, const QString& warehouseSn, const QString& prefix,
                        bool withoutRowCounts = true);
// The code of the first goods, in line order, that has no stock row in the
// warehouse; empty when every goods has one (or the prefix has no line table).
QString FirstGoodsWithoutStockRow(const QString& docNo, const QString& warehouseSn, const QString& prefix);

// Shows a shortage message as the callers do: a Yes/No question when negative
// stock is allowed, a refusal otherwise. True when the operation may go on.
bool AcceptStockShortage(const QString& message);
