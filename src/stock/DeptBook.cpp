/*
 * Writes department issue and return lines straight to jxc_bmlysp, which holds both: ly_flag 1
 * marks an issue line, -1 a return line. A whole return copies what is outstanding into new return
 * lines, a write-off closes it on the issue lines themselves, and a kit is broken down into issue
 * lines by the BillNeedsSql subquery. Where a document number is involved, KeepNumberOwn runs
 * first and the lines are written under the number it returns, not the one passed in.
 */
#include "DeptBook.h"
#include "DeptKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/DocumentBook.h"

namespace {

// Decimal places for the amounts of a whole return: the configured number when the switch is on,
// otherwise 6. A setting that is not a number gives 0 places, so whole amounts.
int AmountDecimals() { return IsTrueText(Comm::Param_cs_zjews) ? Comm::Param_cs_jews.toInt() : 6; }

// Null counts as 0, since one null would make the whole difference null and the test >0 would miss
// the line. With 10 issued, 3 returned and 2 written off, 5 are outstanding.
const QString kOutstanding = QStringLiteral("(coalesce(ly_sl,0)-coalesce(ly_hhsl,0)-coalesce(ly_qxsl,0))");

// Returns share the header table, so ly_flag=1 keeps the number of a return from passing as an
// issue.
bool ApprovedIssue(const QString& issueNo)
{
    return !GetSqlValue(QStringLiteral("select 1 from jxc_bmlyd where gl_djh=? and ly_status=1 and ly_flag=1"), {issueNo})
                .isEmpty();
}

} // namespace

TWholeReturn ReturnWholeIssue(const QString& issueNo, const QString& number, const QString& date)
{
    TTransaction tx;
    TWholeReturn r;
    // Both tests come before the first write, so a refused issue leaves the operator's existing
    // return lines alone.
    if (!ApprovedIssue(issueNo)
        || GetSqlValue(QStringLiteral("select 1 from jxc_bmlysp where gl_djh=? and %1>0 limit 1").arg(kOutstanding),
                       {issueNo})
               .isEmpty())
        return r;
    r.number = KeepNumberOwn(DeptReturnDocumentKind(), number, date);
    // Must precede the insert: repeating a whole return then replaces the operator's lines instead
    // of doubling them.
    ExecSqlText(QStringLiteral("delete from jxc_bmlysp where gl_djh=? and ") + OwnRow(), {r.number, Comm::OperatorName});
    // An issue line with 5 outstanding at 2.5 becomes a return line of 5 for 12.5, with gl_djh2
    // and id2 naming the issue line. The tiny addend lifts a product that binary arithmetic left
    // just below a half, so it rounds up.
    ExecSqlText(QStringLiteral("insert into jxc_bmlysp (gl_djh,ly_sl,ly_dj,ly_zje,g_sn,a_name,a_seat,ly_flag,t_ph,ly_hhsl,"
                               "ly_qxsl,gl_djh2,id2) select ?,%1,ly_dj,round(%1*ly_dj+0.000000001,?),g_sn,?,seat(),-1,"
                               "coalesce(t_ph,''),0,0,"
                               "gl_djh,id from jxc_bmlysp where gl_djh=? and ly_flag=1 and %1>0 order by id")
                    .arg(kOutstanding),
                {r.number, AmountDecimals(), Comm::OperatorName, issueNo});
    TStatement header(F_DataModule->ADOConn,
                      QStringLiteral("select ck_sn,de_sn,u_sn from jxc_bmlyd where gl_djh=? and ly_status=1 limit 1"));
    header.Bind({issueNo});
    if (header.Step()) {
        r.warehouseSn = header.Text(0);
        r.departmentSn = header.Text(1);
        r.handlerSn = header.Text(2);
    }
    header.Reset();
    r.found = true;
    tx.Commit();
    return r;
}

void WriteOffIssue(const QString& issueNo)
{
    // ly_qxsl is set, not added to: with 10 issued, 3 returned and 2 written off before, it
    // becomes 7 and nothing is outstanding. A second run then finds no line to change.
    TTransaction tx;
    if (ApprovedIssue(issueNo))
        ExecSqlText(QStringLiteral("update jxc_bmlysp set ly_qxsl=round(coalesce(ly_sl,0)-coalesce(ly_hhsl,0),6) "
                                   "where gl_djh=? and ly_flag=1 and %1>0")
                        .arg(kOutstanding),
                    {issueNo});
    tx.Commit();
}

QString ShortKitComponent(const QString& kitSn, double qty, const QString& warehouseSn)
{
    // A need of 4 against a stock of 3 gives -1 and counts as short; an exact match does not. The
    // join passes over components without a stock row, which is why the second query below looks
    // for those.
    const QString short_ = GetSqlValue(QStringLiteral("select a.g_sn from jxc_kcsp a,%1 b where a.g_sn=b.pl_gsn and "
                                                      "a.ck_sn=? and coalesce(a.kc_sl,0)-b.sl<0 order by b.id limit 1")
                                           .arg(BillNeedsSql()),
                                       BillNeedsParams(qty, kitSn) << warehouseSn);
    if (!short_.isEmpty())
        return short_;
    return GetSqlValue(QStringLiteral("select pl_gsn from jxc_plxx where g_sn=? and pl_gsn not in "
                                      "(select g_sn from jxc_kcsp where ck_sn=?) order by id limit 1"),
                       {kitSn, warehouseSn});
}

// Adds to the lines already there and deletes none, so a second call adds the components again.
// Stock is not tested here; ShortKitComponent answers that.
QString AddKitComponents(const QString& number, const QString& date, const QString& kitSn, double qty,
                         const QString& warehouseSn)
{
    TTransaction tx;
    const QString inForce = KeepNumberOwn(DeptIssueDocumentKind(), number, date);
    // A kit's lines carry their amounts at the places of the document's totals,
    // so the lines add up to the footer, the pending list and the close.
    const QVariantList params = QVariantList{inForce, Comm::PriceDecimals, TotalDecimals(), Comm::OperatorName}
        + BillNeedsParams(qty, kitSn) << warehouseSn;
    // Components with a stock row in the warehouse cost their stock cost, the others their average.
    const QString insert = QStringLiteral(
        "insert into jxc_bmlysp (gl_djh,ly_sl,ly_dj,ly_zje,g_sn,a_name,a_seat,ly_flag,t_ph,gl_djh2) "
        "select ?,c.sl,round(coalesce(%1,0)+0.000000001,?),round(coalesce(%1,0)*c.sl+0.000000001,?),c.pl_gsn,?,"
        "seat(),1,'','' from %2 c ");
    // Both inserts can take the same parameters because the warehouse is the last placeholder in
    // each. The amount comes from the unrounded cost: 10 at 1.234 with two places gives a price of
    // 1.23 but an amount of 12.34.
    ExecSqlText(insert.arg(QStringLiteral("b.kc_cbj"), BillNeedsSql())
                    + QStringLiteral("join jxc_kcsp b on b.g_sn=c.pl_gsn and b.ck_sn=? order by c.id"),
                params);
    // The exact complement of the insert above, so a component is not costed by both. A missing
    // cost counts as 0 in either.
    ExecSqlText(insert.arg(QStringLiteral("b.g_pjjj"), BillNeedsSql())
                    + QStringLiteral("join jxc_goods b on b.g_sn=c.pl_gsn where c.pl_gsn not in "
                                     "(select g_sn from jxc_kcsp where ck_sn=?) order by c.id"),
                params);
    tx.Commit();
    return inForce;
}
