#pragma once
#include <QString>

// Bills of materials (jxc_plxx): one row per component of a product, keyed by
// the product's code, or while a new goods is being entered by a key of the
// operator's own ("-1" + login name), so that two operators entering goods at
// once never see or clear each other's lines.

QString NewGoodsBillKey();

// Adds a component line unless the component is the product itself (the bill
// key or productSn) or already in the bill; the test runs inside the write's
// transaction. Empty on success, else the refusal shown to the operator.
QString AddBillLine(const QString& billKey, const QString& productSn, const QString& componentSn, double qty,
                    const QString& warehouseSn);
void ChangeBillLine(qint64 lineId, double qty, const QString& warehouseSn);
void DeleteBillLine(qint64 lineId);
// Deletes the bill's lines (of the operator only when operatorName is not empty).
void ClearBill(const QString& billKey, const QString& operatorName);
// Copies a product's lines whose component is not yet in the bill, in their
// order, with or without their warehouses; one transaction.
void CopyBill(const QString& fromProductSn, const QString& billKey, bool withWarehouse);
