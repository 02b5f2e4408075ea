#pragma once
#include "kit/GridColumn.h"

// A column of the ledger lists with the footer the query windows give it:
// "记录数：" under the number gl_djh, the count under the date gl_kdrq, sums
// under the quantity gl_sl and the amount gl_zje.
TGridColumn QueryColumn(const QString& field, const QString& caption, int width = 80);
