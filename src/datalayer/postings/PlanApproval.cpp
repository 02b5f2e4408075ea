/*
 * Approves a production plan and takes the approval back, each in one transaction that tests
 * jg_status before writing. Approval also stamps the product lines, clears the progress fields and
 * has RecalcPlanProgress fill them from approved assemblies. Withdrawal resets just the header
 * fields.
 */
#include "PlanApproval.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "ClosedPeriod.h"
#include "PlanProgress.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QLatin1String>

QString ApprovePlan(const QString& number)
{
    TTransaction tx;
    // An empty result stands for a missing plan, so this test must come before the comparison with
    // "0".
    const QString status = GetSqlValue(QStringLiteral("select jg_status from jxc_plan where gl_djh=?"), {number});
    if (status.isEmpty())
        return QStringLiteral("单据") + number + QStringLiteral("已被删除！");
    if (status != QLatin1String("0"))
        return kApprovedMeanwhile;
    if (const QString closed =
            ClosedPeriodRefusal(GetSqlValue(QStringLiteral("select jg_rq from jxc_plan where gl_djh=?"), {number}));
        !closed.isEmpty())
        return closed;
    ExecSqlText(QStringLiteral("update jxc_plan set jg_status=1,jg_checker=?,jg_chkrq=? where gl_djh=?"),
                {Comm::OperatorName, TodayText(), number});
    ExecSqlText(QStringLiteral("update jxc_planlb set id2=id where gl_djh=?"), {number});
    // Progress from what was made, so that approving again after a withdrawal
    // does not offer the made quantity once more.
    ExecSqlText(QStringLiteral("update jxc_planlb set jg_scsl=0 where gl_djh=?"), {number});
    ExecSqlText(QStringLiteral("update jxc_planpl set pl_jgzsl=0 where gl_djh=?"), {number});
    // Must follow the two resets. A plan without an order number is skipped there and keeps the
    // zeros.
    RecalcPlanProgress({GetSqlValue(QStringLiteral("select jg_ddh from jxc_plan where gl_djh=?"), {number})});
    tx.Commit();
    return QString();
}

bool WithdrawPlan(const QString& number)
{
    TTransaction tx;
    // A missing plan gives an empty status and is turned down here as well.
    if (GetSqlValue(QStringLiteral("select jg_status from jxc_plan where gl_djh=?"), {number}) != QLatin1String("1"))
        return false;
    ExecSqlText(QStringLiteral("update jxc_plan set jg_status=0,jg_checker='',jg_chkrq='' where gl_djh=?"), {number});
    tx.Commit();
    return true;
}
