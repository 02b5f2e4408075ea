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

// The code change inside the caller's transaction: the rows are rewritten at
// once; the picture is renamed by Keep(), called after the caller's commit,
// so that a change cut before its commit leaves the picture where the code
// is. Throws EDbError when the picture could not be renamed; Keep() answers
// whether it was.
class TGoodsCodeChange {
public:
    TGoodsCodeChange(const QString& oldSn, const QString& newSn);
    TGoodsCodeChange(const TGoodsCodeChange&) = delete;
    TGoodsCodeChange& operator=(const TGoodsCodeChange&) = delete;
    bool Keep();

private:
    QString from, to; // picture paths
    bool pictured = false;
};

// The code change in a transaction of its own.
void ChangeGoodsCode(const QString& oldSn, const QString& newSn);

// The goods' picture file in the home folder: picture/<code>.jpg; empty for a
// code no picture can be named after (PictureNameAllowed).
QString GoodsPicturePath(const QString& goodsSn);
// A picture file can be named after the code: not empty, not "." or "..", no
// path separator and no character a file name cannot hold, so the file stays
// inside picture/.
bool PictureNameAllowed(const QString& goodsSn);
// The refusal of a goods code no picture can be named after.
inline const QString kPictureNameRefusal =
    QStringLiteral("商品编号不能含有 \\ / : * ? \" < > | 等字符，也不能是 . 或 ..！");
