#pragma once
#include <QString>

// A quantity is held to the quantity decimals where it enters a document
// (typed, imported, computed from a bill of materials or a kit), so that the
// line, its ledger row and the stock row carry one figure and the walk, which
// keeps running stock at those decimals, never parts from them.
double HeldQty(double qty);
// The same inside SQL: the expression rounded as the books round; binds the
// quantity decimals after the expression's own parameters.
QString HeldQtySql(const QString& expression);
