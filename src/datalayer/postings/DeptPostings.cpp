/*
 * Keeps ly_hhsl, the returned quantity on department issue lines, in step with the return lines
 * that point at them through id2. PrepareIssueLines rebuilds it from the approved returns for a
 * whole issue, while BookReturnedQuantities adds one return document's quantities. Both refuse
 * with a text before they write anything, and neither opens a transaction itself.
 */
#include "DeptPostings.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include <utility>
#include <vector>

namespace {

// The stored figures keep six decimals: a return of exactly what is
// outstanding must pass however the sums were rounded.
constexpr double kQtyTolerance = 5e-7;

struct TReturned {
    qint64 issueLine = 0;
    QString issueNo, goodsSn, goodsName;
    double qty = 0;
};

std::vector<TReturned> ReturnedPerIssueLine(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select coalesce(r.id2,0),max(coalesce(r.gl_djh2,'')),r.g_sn,max(coalesce(g.g_name,r.g_sn)),"
                                 "sum(r.ly_sl) from jxc_bmlysp r left join jxc_goods g on g.g_sn=r.g_sn "
                                 "where r.gl_djh=? group by coalesce(r.id2,0),r.g_sn order by min(r.id)"));
    st.Bind({docNo});
    std::vector<TReturned> rows;
    while (st.Step())
        rows.push_back({st.Value(0).toLongLong(), st.Text(1), st.Text(2), st.Text(3), st.Text(4).toDouble()});
    return rows;
}

struct TIssueLine {
    bool approved = false;
    QString issueNo, goodsSn;
    double outstanding = 0;
};

TIssueLine ReadIssueLine(qint64 id)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select i.gl_djh,i.g_sn,coalesce(i.ly_sl,0)-coalesce(i.ly_hhsl,0)-coalesce(i.ly_qxsl,0),"
                                 "exists(select 1 from jxc_bmlyd h where h.gl_djh=i.gl_djh and h.ly_status=1 and h.ly_flag=1) "
                                 "from jxc_bmlysp i where i.id=? and i.ly_flag=1"));
    st.Bind({id});
    TIssueLine line;
    if (st.Step())
        line = {st.Value(3).toInt() == 1, st.Text(0), st.Text(1), st.Text(2).toDouble()};
    return line;
}

} // namespace

QString PrepareIssueLines(const QString& docNo)
{
    // What the approved returns brought back of each line, read in one pass
    // over the return lines (a return line points at the issue line by id2);
    // a return of other goods than the line's brought back what was not issued.
    TStatement returned(F_DataModule->ADOConn,
                        QStringLiteral("select i.id,case when r.g_sn=i.g_sn then coalesce(i.ly_sl,0) else 0 end,"
                                       "coalesce(g.g_name,i.g_sn),sum(r.ly_sl) from jxc_bmlysp i join jxc_bmlysp r on "
                                       "r.id2=i.id and r.ly_flag=-1 left join jxc_goods g on g.g_sn=i.g_sn "
                                       "where i.gl_djh=? and exists(select 1 from jxc_bmlyd h where h.gl_djh=r.gl_djh "
                                       "and h.ly_status=1 and h.ly_flag=-1) group by i.id,r.g_sn order by i.id"));
    returned.Bind({docNo});
    std::vector<std::pair<qint64, double>> lines;
    while (returned.Step()) {
        const double qty = returned.Text(3).toDouble();
        // Returns of other goods are measured against 0, so they refuse the issue as soon as they
        // exceed the tolerance.
        if (qty > returned.Text(1).toDouble() + kQtyTolerance)
            return QStringLiteral("“") + returned.Text(2) + QStringLiteral("”（领用单") + docNo
                + QStringLiteral("）：已退回数量大于领用数量，不能审核！");
        lines.emplace_back(returned.Value(0).toLongLong(), qty);
    }
    returned.Reset();
    // Zeroes each line first, so a line without approved returns ends at 0; run after the loop
    // below, it would erase the sums.
    ExecSqlText(QStringLiteral("update jxc_bmlysp set id2=id,ly_qxsl=0,ly_hhsl=0 where gl_djh=?"), {docNo});
    for (const auto& [line, qty] : lines)
        ExecSqlText(QStringLiteral("update jxc_bmlysp set ly_hhsl=? where id=?"), {qty, line});
    return QString();
}

QString BookReturnedQuantities(const QString& docNo)
{
    const std::vector<TReturned> returned = ReturnedPerIssueLine(docNo);
    // All groups are checked before the first update, so a refusal leaves no line half booked.
    for (const TReturned& r : returned) {
        const TIssueLine issue = ReadIssueLine(r.issueLine);
        // An unknown issue line counts as not approved, and the message then falls back on the
        // number noted in the return.
        if (!issue.approved || issue.goodsSn != r.goodsSn || r.qty > issue.outstanding + kQtyTolerance)
            return QStringLiteral("“") + r.goodsName + QStringLiteral("”（领用单")
                + (issue.issueNo.isEmpty() ? r.issueNo : issue.issueNo)
                + QStringLiteral("）：退回数量不能大于剩余数量！");
    }
    for (const TReturned& r : returned)
        ExecSqlText(QStringLiteral("update jxc_bmlysp set ly_hhsl=round(coalesce(ly_hhsl,0)+?,6) where id=?"),
                    {r.qty, r.issueLine});
    return QString();
}

// Gives 0 for an unknown line or an unapproved issue, so nothing can be returned against either.
double OutstandingQty(qint64 issueLineId)
{
    const TIssueLine line = ReadIssueLine(issueLineId);
    return line.approved ? line.outstanding : 0;
}
