#pragma once
#include <QList>
#include <QString>

// Deleting goods and the catalogue's changes to several goods at once.

// The number of the first document that uses the goods: purchase and sales
// lines first, then the ledger's business rows (a close's carry-forward row
// reads as its text), then the lines of every other document kind; empty
// when none does.
QString GoodsBusinessDoc(const QString& goodsSn);

struct TGoodsDeleteResult {
    enum { Deleted, Pseudo, InUse } outcome = Deleted;
    QString docNo; // InUse: the document that uses it
};

// Deletes a goods with its bill-of-materials rows (as product and as
// material), its ledger and stock rows, then its picture. The pseudo goods
// "00000000" and goods in use are refused; the test runs inside the delete's
// transaction.
TGoodsDeleteResult DeleteGoods(const QString& goodsSn);

// Forbids (on) or allows a goods by id; never the pseudo goods.
void SetGoodsForbidden(qint64 id, bool on);
// Flips the forbid flag of each goods, in one transaction; never the pseudo goods.
void ToggleGoodsForbidden(const QList<qint64>& ids);
// Sets the minimum stock of the goods, in one transaction.
void SetMinimumStock(const QList<qint64>& ids, double value);
// target := source × factor for the goods of one class (classSn, that class
// only) or of every goods (classSn empty). Columns are checked against the
// price columns; anything else throws EDbError.
void SetPriceFromPrice(const QString& targetColumn, const QString& sourceColumn, double factor,
                       const QString& classSn);
