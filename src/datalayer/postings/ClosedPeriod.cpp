/*
 * Compares a document's date with the latest nj_year in jxc_nj and answers with a refusal text, or
 * throws that same text.
 */
#include "ClosedPeriod.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/SqlFunctions.h"

QString LastClosingDay()
{
    return GetSqlValue(QStringLiteral("select max(nj_year) from jxc_nj"));
}

QString ClosedPeriodRefusal(const QString& date)
{
    const QString closed = LastClosingDay();
    // Compared as text; a date equal to the closing day is refused too.
    if (closed.isEmpty() || date.left(10) > closed)
        return QString();
    return QStringLiteral("数据已经结算到") + closed
        + QStringLiteral("，该日期及之前的单据不能再保存、审核、取消审核、修改日期或导入！");
}

void RefuseClosedPeriod(const QString& date)
{
    if (const QString refusal = ClosedPeriodRefusal(date); !refusal.isEmpty())
        throw EDbError(refusal);
}
