#pragma once
#include "documentwindow/DocumentKind.h"

class TQuery;

// The sales return (XT, jxc_xsthd / jxc_xsthsp): goods a customer brings back
// into a warehouse. Its header keeps its amounts negative, its lines positive.
const TDocumentKind& SalesReturnKind();

// The goods the return picker offers (Q_GoodsTh / Q_Goods2). With cs_xt on
// (anything but "0" and "False"): the active goods this customer bought in
// approved sales from this warehouse, with their stock there; otherwise every
// active goods with its total stock. The pseudo goods is never offered. An
// empty class is every class; `order` is the sort key ("a.g_xspl desc" when
// empty: the most often sold first).
void OpenSalesReturnGoods(TQuery& query, const QString& customerSn, const QString& warehouseSn,
                          const QString& classSn, const QString& order = QString());
// The sort key of a list column for OpenSalesReturnGoods.
QString SalesReturnGoodsOrder(const QString& field, bool descending);
