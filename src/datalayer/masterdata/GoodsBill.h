#pragma once
#include <QString>
#include <QVariantList>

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

// A product's (or a kit's) bill as a table to select from: the rows of
// jxc_plxx with `sl`, what `count` of the product needs of each component,
// held to the quantity decimals, so that every document line written from a
// bill takes the quantity the stock row and the ledger will carry. Pass
// BillNeedsParams where the table's parameters fall.
QString BillNeedsSql();
QVariantList BillNeedsParams(double count, const QString& productSn);
