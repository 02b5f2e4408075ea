/*
 * Rewrites a goods code wherever the schema holds one and carries the goods' picture along.
 * Constructing TGoodsCodeChange updates the rows in the transaction the caller has open and notes
 * whether there is a picture to move; Keep() then moves it and belongs after the commit.
 * ChangeGoodsCode runs that whole sequence. The columns are picked from the schema by name, so a
 * table added there with such a column is covered too.
 */
#include "GoodsCodeChange.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QChar>
#include <QFile>
#include <QFileInfo>
#include <QLatin1String>
#include <QStringView>

namespace {

bool IsGoodsCodeColumn(const QString& name)
{
    return name == QLatin1String("g_sn") || name == QLatin1String("pl_gsn");
}

} // namespace

bool PictureNameAllowed(const QString& goodsSn)
{
    if (goodsSn.isEmpty() || goodsSn == QLatin1String(".") || goodsSn == QLatin1String(".."))
        return false;
    for (const QChar c : goodsSn)
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    return true;
}

QString GoodsPicturePath(const QString& goodsSn)
{
    if (!PictureNameAllowed(goodsSn))
        return QString();
    return AppPaths::File(QStringLiteral("picture/") + goodsSn + QStringLiteral(".jpg"));
}

QStringList GoodsCodeColumns()
{
    // Listed by hand so that a clash on the unique index shows before other tables are rewritten;
    // the loop skips the table so its code column is not listed twice.
    QStringList columns{QStringLiteral("jxc_goods.g_sn")};
    for (const Schema::TTableDef& t : Schema::AllTables()) {
        if (t.name == QLatin1String("jxc_goods"))
            continue;
        for (const Schema::TColumnDef& c : t.columns)
            if (IsGoodsCodeColumn(c.name))
                columns << t.name + u'.' + c.name;
    }
    return columns;
}

TGoodsCodeChange::TGoodsCodeChange(const QString& oldSn, const QString& newSn)
    : from(GoodsPicturePath(oldSn)), to(GoodsPicturePath(newSn))
{
    // Leaves pictured false, so Keep() answers true without touching a file.
    if (oldSn == newSn)
        return;
    for (const QString& column : GoodsCodeColumns()) {
        const QStringList parts = column.split(u'.');
        ExecSqlText(QStringLiteral("update %1 set %2=? where %2=?").arg(parts[0], parts[1]), {newSn, oldSn});
    }
    // The file is touched only after the commit (a cut before it must leave
    // the picture with the code that stays); here only whether it can be. A
    // code no picture can be named after has none to carry along.
    pictured = !from.isEmpty() && !to.isEmpty() && QFile::exists(from);
    // A rename changes the folder's entries, so the folder is what must be writable, not the
    // picture.
    if (pictured && !QFileInfo(QFileInfo(from).absolutePath()).isWritable())
        throw EDbError(QStringLiteral("商品图片") + from + QStringLiteral("不能改名，编号没有修改！"));
}

bool TGoodsCodeChange::Keep()
{
    if (!pictured)
        return true;
    return HomeFiles::MoveInPlace(from, to).isEmpty();
}

void ChangeGoodsCode(const QString& oldSn, const QString& newSn)
{
    TTransaction tx;
    TGoodsCodeChange change(oldSn, newSn);
    tx.Commit();
    change.Keep();
}
