/*
 * Keeps a pending production document's paid amount equal to its total and works out the unit cost
 * of a new production line.
 */
#include "ScBook.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"

void KeepScPaidWithTotal(const QString& number)
{
    ExecSqlText(QStringLiteral("update jxc_scrkd set sc_sfje=sc_yfje where gl_djh=? and sc_status=0"), {number});
}

TScCost ScCostOf(const QString& goodsSn)
{
    const double avg = GetSqlValue(QStringLiteral("select coalesce(g_pjjj,0) from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
    const double price = RoundTo(avg, Comm::PriceDecimals);
    // Taken from the rounded price: an average of 3.14159 at two decimals counts as 3.14.
    return {price, LineAmount(1, price)};
}
