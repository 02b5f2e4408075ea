/*
 * Changes the header of an issue document whose status is still 0 and moves its lines along when
 * the number changes. The number's prefix picks the kind, which names the tables and columns, and
 * ChangeIssueHeader checks and writes in one transaction. Refresh functions sit in one map by
 * prefix; ChangeIssueHeader does not run them, RefreshAfterHeaderChange does.
 */
#include "IssueHeaderBook.h"
#include "DocumentBook.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <map>

namespace {

// clang-format off
const TIssueHeaderKind kKinds[] = {
    {QStringLiteral("LY"), QStringLiteral("jxc_bmlyd"), {QStringLiteral("jxc_bmlysp")}, QStringLiteral("ly_rq"), QStringLiteral("ly_note"), QStringLiteral("ly_status"), true},
    {QStringLiteral("LT"), QStringLiteral("jxc_bmlyd"), {QStringLiteral("jxc_bmlysp")}, QStringLiteral("ly_rq"), QStringLiteral("ly_note"), QStringLiteral("ly_status"), false},
    {QStringLiteral("SC"), QStringLiteral("jxc_scrkd"), {QStringLiteral("jxc_scrksp")}, QStringLiteral("sc_rq"), QStringLiteral("sc_note"), QStringLiteral("sc_status"), false},
    {QStringLiteral("ST"), QStringLiteral("jxc_scrkd"), {QStringLiteral("jxc_scrksp")}, QStringLiteral("sc_rq"), QStringLiteral("sc_note"), QStringLiteral("sc_status"), true},
    {QStringLiteral("JG"), QStringLiteral("jxc_scjgd"), {QStringLiteral("jxc_scjgdlb"), QStringLiteral("jxc_scjgdpl")}, QStringLiteral("jg_scrq"), QStringLiteral("jg_note"), QStringLiteral("jg_status"), false},
};
// clang-format on

std::map<QString, std::function<void(const QString&)>>& Refreshers()
{
    // Created on first use, so a registration made during static initialization finds the map
    // ready.
    static std::map<QString, std::function<void(const QString&)>> refreshers;
    return refreshers;
}

} // namespace

const TIssueHeaderKind* IssueHeaderKindOf(const QString& number)
{
    for (const TIssueHeaderKind& k : kKinds)
        if (number.startsWith(k.prefix))
            return &k;
    // A number with none of the prefixes has no kind, so the result must be tested before use.
    return nullptr;
}

QString ProposeIssueNumber(const TIssueHeaderKind& k, const QString& date)
{
    return FreeNumberOfDate(k.lines.front(), k.header, k.prefix, date);
}

QString GoodsMissingFromWarehouse(const TIssueHeaderKind& k, const QString& number, const QString& warehouseSn)
{
    // A stock row is enough, whatever its quantity. With goods A and B on the document and only A
    // in the warehouse, the result is B; empty means nothing is missing. Code 00000000 is exempt.
    return GetSqlValue(QStringLiteral("select g_sn from %1 where gl_djh=? and g_sn<>'00000000' and g_sn not in "
                                      "(select g_sn from jxc_kcsp where ck_sn=?) order by id limit 1")
                           .arg(k.lines.front()),
                       {number, warehouseSn});
}

QString ChangeIssueHeader(const TIssueHeaderKind& k, const TIssueHeaderChange& c)
{
    TTransaction tx;
    RefuseClosedPeriod(c.date);
    if (GetSqlValue(QStringLiteral("select 1 from %1 where gl_djh=? and %2=0").arg(k.header, k.status), {c.number}).isEmpty())
        return QString();
    // The lines are still under the old number here, and both empty returns come before the first
    // update.
    if (k.checksWarehouse && !GoodsMissingFromWarehouse(k, c.number, c.warehouseSn).isEmpty())
        return QString();
    // Kept with its date, the document keeps its number.
    const QString inForce = c.proposed.isEmpty() || c.proposed == c.number
        ? c.number
        : NumberForNewDate(k.lines.front(), k.header, k.prefix, c.number, c.proposed, c.date);
    // The where clause needs the old number, bound last, because the same statement replaces it.
    ExecSqlText(QStringLiteral("update %1 set gl_djh=?,ck_sn=?,de_sn=?,u_sn=?,%2=?,%3=? where gl_djh=? and %4=0")
                    .arg(k.header, k.date, k.note, k.status),
                {inForce, c.warehouseSn, c.departmentSn, c.handlerSn, c.date, c.note, c.number});
    // A kind can have two line tables, as JG does; one left out would keep lines under a number no
    // header has.
    for (const QString& lines : k.lines)
        ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=?").arg(lines), {inForce, c.number});
    tx.Commit();
    return inForce;
}

void RegisterHeaderChangeRefresh(const QString& prefix, std::function<void(const QString& number)> refresh)
{
    // A second registration for a prefix replaces the first.
    Refreshers()[prefix] = std::move(refresh);
}

void RefreshAfterHeaderChange(const QString& number)
{
    // Keys must be exactly two characters to be found. Using find instead of [] avoids inserting
    // an empty function, which would throw when called.
    const auto it = Refreshers().find(number.left(2));
    if (it != Refreshers().end())
        it->second(number);
}
