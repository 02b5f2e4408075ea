/*
 * Saves production plans, builds the SQL text that lists their lines, and copies a plan into
 * assembly rows. The two writing functions each hold one transaction over their tests and writes,
 * and commit as their last step before returning success. A refusal comes back as text in the
 * result for the operator to read, with an empty number when it was found here. The two list
 * functions run nothing: they return SQL with its parameters for the caller to open.
 */
#include "PlanBook.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "documents/BilledDocumentBook.h"
#include <QLatin1String>

// All the conditions, both database lookups included, are worked out before the loop starts, so
// the order of the rows decides only which message wins. An empty order number is therefore also
// looked up, but its own row comes first and is the one reported.
QString PlanSaveRefusal(const QString& number, const TPlanHeader& h)
{
    // Trimmed just as SavePlanDraft stores it, so " A12 " is compared as "A12" and cannot slip
    // past the duplicate test. That test has no status condition: a pending plan holds its order
    // number too.
    const QString orderNo = h.orderNo.trimmed();
    const struct {
        bool missing;
        const char* refusal;
    } checks[] = {
        {orderNo.isEmpty(), "订单号必须输入！"},
        {OwnProductCount(PlanBilledKind(), number) == 0, "单据中没有业务发生，不能保存！"},
        {h.userSn.isEmpty(), "请选择经办人！"},
        {h.deptSn.isEmpty(), "请选择生产部门！"},
        {!GetSqlValue(QStringLiteral("select 1 from jxc_plan where jg_ddh=? limit 1"), {orderNo}).isEmpty(),
         "产品订单号已存在，请重新输入！"},
    };
    for (const auto& c : checks)
        if (c.missing)
            return QString::fromUtf8(c.refusal);
    return QString();
}

TStockSaved SavePlanDraft(const QString& number, const QString& date, const TPlanHeader& h)
{
    // Opened before the refusal test, so that the test and the write it permits belong to the same
    // transaction.
    TTransaction tx;
    const QString refusal = PlanSaveRefusal(number, h);
    if (!refusal.isEmpty())
        return {QString(), refusal};
    // Counted under the number passed in, before the save deals with those lines; the log row
    // below uses saved.number, the one the save returned.
    const int lines = OwnProductCount(PlanBilledKind(), number);
    const TStockSaved saved = SaveBilledDraft(PlanBilledKind(), number, date,
                                              {{QStringLiteral("jg_ddh"), h.orderNo.trimmed()},
                                               {QStringLiteral("kh_sn"), QString()},
                                               {QStringLiteral("de_sn"), h.deptSn},
                                               {QStringLiteral("u_sn"), h.userSn},
                                               {QStringLiteral("jg_jhrq"), h.deliveryDate},
                                               {QStringLiteral("jg_note"), SafeSqlText(h.note.trimmed())},
                                               {QStringLiteral("jg_checker"), QString()},
                                               {QStringLiteral("jg_chkrq"), QString()}});
    if (!saved.refusal.isEmpty())
        return saved;
    WriteLog(QStringLiteral("增加生产计划单") + saved.number + QStringLiteral("，共") + QString::number(lines)
             + QStringLiteral("种商品"));
    tx.Commit();
    return saved;
}

// Department, handler and goods are inner joins, so a line whose code is not found in one of those
// tables is not listed. Each added clause brings its own parameters, and they must stay in the
// order of their question marks. In sysl a null counts as 0: 100 planned with nothing recorded as
// made gives 100.
TSqlText ApprovedPlanLinesSql(const QDate& from, const QDate& to, const QString& keyword, const QString& deptKey)
{
    TSqlText sql{QStringLiteral("select a.*,b.jg_rq,b.jg_jhrq,b.de_sn,b.jg_note,b.jg_ddh,d.u_name,c.de_name,e.g_name,"
                                "e.dw_name,e.gg_name,e.color_name,coalesce(a.jg_sl,0)-coalesce(a.jg_scsl,0) as sysl from "
                                "jxc_planlb a join jxc_plan b on a.gl_djh=b.gl_djh join jxc_dept c on b.de_sn=c.de_sn join "
                                "jxc_user d on b.u_sn=d.u_sn join jxc_goods e on a.g_sn=e.g_sn where b.jg_status=1"),
                 {}, {}};
    sql.Add(DateRangeClause(QStringLiteral("b.jg_rq"), from, to));
    if (!deptKey.isEmpty() && deptKey != QLatin1String("-1"))
        sql.Add(QStringLiteral(" and b.de_sn=?"), {deptKey});
    sql.Add(KeywordClause({QStringLiteral("b.gl_djh"), QStringLiteral("b.jg_ddh"), QStringLiteral("e.g_sn"),
                           QStringLiteral("e.g_name"), QStringLiteral("e.g_jm")},
                          keyword));
    sql.Add(QStringLiteral(" order by a.gl_djh desc,a.g_sn"));
    return sql;
}

TSqlText PlanMaterialLinesSql(const QString& planNo, const QString& productSn)
{
    // Warehouse and stock are left joins, so a material without either still appears; the goods
    // join is inner. Stock is matched on warehouse and goods together, so quantities held in other
    // warehouses do not count.
    return {QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,coalesce(d.kc_sl,0) as g_kc,b.g_bz,"
                           "c.ck_name,coalesce(a.pl_zsl,0)-coalesce(a.pl_jgzsl,0) as sysl from jxc_planpl a join "
                           "jxc_goods b on a.pl_gsn=b.g_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_kcsp d "
                           "on a.ck_sn=d.ck_sn and a.pl_gsn=d.g_sn where a.gl_djh=? and a.g_sn=? order by a.id"),
            {planNo, productSn},
            {}};
}

TPlanParties PlanParties(const QString& planNo)
{
    // Left joins let one name come back even when the other code finds no row. An unknown plan
    // number leaves both names empty.
    TQuery& q = OpenSelect(QStringLiteral("select c.de_name,d.u_name from jxc_plan a left join jxc_dept c on "
                                          "a.de_sn=c.de_sn left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {planNo});
    TPlanParties parties;
    if (!q.IsEmpty())
        parties = {q.Fields(0).AsString(), q.Fields(1).AsString()};
    q.Close();
    return parties;
}

namespace {

// Works only in statements where jxc_planlb has the alias a. The outer brackets let it be
// multiplied as a whole.
const QString kRemaining = QStringLiteral("(coalesce(a.jg_sl,0)-coalesce(a.jg_scsl,0))");

// The largest figure an import of the plan writes: a product's total cost or
// wage, a material's total quantity or cost, each for what is still to be made.
double LargestImportFigure(const QString& planNo)
{
    // The one-argument max runs over the lines, the two-argument max picks the larger of two
    // results. With 40 left, a unit cost of 2.5 and a wage of 3 give 100 and 120; a material with
    // pl_sl 2 and pl_cb 5 gives 80 and 200, so the answer is 200. The magnitude is taken because
    // the remainder turns negative when more was made than planned.
    return GetSqlValue(QStringLiteral("select max((select max(max(abs(coalesce(a.jg_cb,0)*%1)),"
                                      "max(abs(coalesce(b.g_tsjf,0)*%1))) from jxc_planlb a join jxc_goods b on "
                                      "a.g_sn=b.g_sn where a.gl_djh=?),(select max(max(abs(coalesce(m.pl_sl,0)*%1)),"
                                      "max(abs(coalesce(m.pl_cb,0)*%1))) from jxc_planpl m join jxc_planlb a on "
                                      "m.gl_djh=a.gl_djh and m.g_sn=a.g_sn where m.gl_djh=?))")
                           .arg(kRemaining),
                       {planNo, planNo})
        .toDouble();
}

} // namespace

TStockSaved ImportPlanIntoAssembly(const QString& planNo, const QString& date)
{
    TTransaction tx;
    RefuseClosedPeriod(date);
    // Tested before the first delete or insert, so a refusal leaves the operator's rows as they
    // were.
    if (!FitsBooks(LargestImportFigure(planNo)))
        return {QString(), QStringLiteral("单据金额超出允许范围，不能导入！")};
    const TBilledKind& k = AssemblyBilledKind();
    const QString number = ProposeBilledNumber(k, date);
    // Clears the operator's own rows already under the proposed number, which would otherwise mix
    // with the imported ones.
    for (const QString& table : {k.products, k.materials})
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and ").arg(table) + OwnRow(), {number, Comm::OperatorName});
    // What is still to be made, and each material's need for it, enter the
    // assembly held to the quantity decimals as the stock and the walk keep them.
    const QString remaining = QStringLiteral("(select a.*,") + HeldQtySql(kRemaining)
        + QStringLiteral(" as rest from jxc_planlb a where a.gl_djh=?)");
    // In the order of the question marks inside the subquery: the decimals for the rounding, then
    // the plan number. Both inserts append this list last because the subquery stands after their
    // other parameters.
    const QVariantList remainingParams{Comm::QtyDecimals, planNo};
    // The wage comes from the goods table, the cost from the plan line. Totals multiply the
    // rounded rest, so they agree with the stored quantity: 100 planned and 60 made leave 40, and
    // a wage of 1.5 gives 60.
    ExecSqlText(QStringLiteral("insert into jxc_scjgdlb (gl_djh,g_sn,jg_sl,jg_rgf,jg_zrgf,jg_bfsl,jg_cb,jg_zcb,id2,jg_ddh,"
                               "pl_flag,a_name,a_seat) select ?,a.g_sn,a.rest,coalesce(b.g_tsjf,0),"
                               "round(coalesce(b.g_tsjf,0)*a.rest,6),0,coalesce(a.jg_cb,0),round(coalesce(a.jg_cb,0)*a.rest,6),"
                               "0,c.jg_ddh,'1',?,seat() from %1 a join jxc_goods b on a.g_sn=b.g_sn join jxc_plan c on "
                               "a.gl_djh=c.gl_djh order by a.id")
                    .arg(remaining),
                QVariantList{number, Comm::OperatorName} + remainingParams);
    // The need is rounded once in the inner select and used for both quantity and cost: 0.25 a
    // piece for 40 pieces is 10, at price 3 costing 30. Joining on plan and product gives each
    // material the rest of its own product.
    ExecSqlText(QStringLiteral("insert into jxc_scjgdpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,pl_zsl,pl_zcb,pl_note,ck_sn,"
                               "a_name,a_seat) select ?,m.g_sn,m.pl_gsn,m.pl_sl,m.pl_dj,m.pl_cb,m.need,"
                               "round(coalesce(m.pl_dj,0)*m.need,6),m.pl_note,m.ck_sn,?,seat() from (select x.*,%1 as need "
                               "from jxc_planpl x join %2 a on x.gl_djh=a.gl_djh and x.g_sn=a.g_sn) m order by m.id")
                    .arg(HeldQtySql(QStringLiteral("coalesce(x.pl_sl,0)*a.rest")), remaining),
                QVariantList{number, Comm::OperatorName, Comm::QtyDecimals} + remainingParams);
    tx.Commit();
    return {number, QString()};
}
