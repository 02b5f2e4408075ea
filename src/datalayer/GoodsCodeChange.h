#pragma once
#include <QString>
#include <QStringList>

// A goods code change: every column of the account set that holds goods codes
// (g_sn and pl_gsn of every table, work tables, label queue and summaries
// included) turns the old code into the new one, and the goods' picture file
// follows, all in one transaction. The caller has tested that the new code is
// free; the unique index on jxc_goods.g_sn refuses it otherwise.

// "table.column" of every goods-code column of the schema, jxc_goods first.
QStringList GoodsCodeColumns();

// Rewrites oldSn to newSn; the picture is renamed before the commit and put
// back when the commit fails. Throws EDbError (nothing changed) when the
// picture cannot be renamed.
void ChangeGoodsCode(const QString& oldSn, const QString& newSn);

// The goods' picture file in the home folder: picture/<code>.jpg.
QString GoodsPicturePath(const QString& goodsSn);
