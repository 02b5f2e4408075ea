#pragma once
#include "kit/GridColumn.h"
#include <QList>
#include <QStringList>

// A column of the ledger lists with the footer the query windows give it:
// "记录数：" under the number gl_djh, the count under the date gl_kdrq, sums
// under the quantity gl_sl and the amount gl_zje.
TGridColumn QueryColumn(const QString& field, const QString& caption, int width = 80);

// The columns of the in and out statistics: number, date (the window's caption),
// counterpart, goods, price, quantity, amount, unit, model and colour,
// then the window's own fields before the warehouse, the warehouse, its own
// fields after it, the line note and its own last fields. The captions of the
// window's own fields are the statistics' shared ones (商品类别, 经办人, ...).
QList<TGridColumn> StatisticsColumns(const QString& dateCaption, const QStringList& beforeWarehouse = {},
                                     const QStringList& afterWarehouse = {}, const QStringList& last = {});

// A column with the footer given: a count is prefixed by footerText ("记录数：").
TGridColumn FooterColumn(const char* field, const char* caption, int width = 80, TFooterKind footer = TFooterKind::None,
                         const char* footerText = "");
// A column the grid carries hidden.
TGridColumn HiddenColumn(const char* field, const char* caption, TFooterKind footer = TFooterKind::None);

// A column of a banded grid under its band, and one with the sum in its footer.
TGridColumn BandColumn(const char* field, const char* caption, const char* band, int width = 70, bool visible = true);
TGridColumn BandSum(const char* field, const char* caption, const char* band, int width = 70);
