#include "PlanProgress.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

// What approved assemblies made of a plan line's product under the plan's
// order number, summed as `made` of each assembly line b: binds the order
// number after made's own parameters.
QString MadeSql(const QString& table, const QString& made)
{
    return QStringLiteral("round((select coalesce(sum(") + made
        + QStringLiteral("),0) from jxc_scjgdlb b where b.g_sn=%1.g_sn and b.jg_ddh=? and "
                         "exists(select 1 from jxc_scjgd c where c.gl_djh=b.gl_djh and c.jg_status=1)),6)")
              .arg(table);
}

} // namespace

void RecalcPlanProgress(const QStringList& orderNos)
{
    for (const QString& orderNo : orderNos) {
        if (orderNo.isEmpty())
            continue;
        const QString plans = QStringLiteral(" where gl_djh in (select gl_djh from jxc_plan where jg_ddh=?)");
        const QString madeLb = MadeSql(QStringLiteral("jxc_planlb"), QStringLiteral("b.jg_sl"));
        ExecSqlText(QStringLiteral("update jxc_planlb set jg_scsl=case when jg_sl<%1 then jg_sl "
                                   "else %1 end")
                            .arg(madeLb)
                        + plans,
                    {orderNo, orderNo, orderNo});
        // Each assembly line used its materials held to the quantity decimals.
        const QString madePl =
            MadeSql(QStringLiteral("jxc_planpl"), HeldQtySql(QStringLiteral("coalesce(jxc_planpl.pl_sl,0)*b.jg_sl")));
        ExecSqlText(QStringLiteral("update jxc_planpl set pl_jgzsl=case when pl_zsl<%1 then pl_zsl "
                                   "else %1 end")
                            .arg(madePl)
                        + plans,
                    {Comm::QtyDecimals, orderNo, Comm::QtyDecimals, orderNo, orderNo});
    }
}

QStringList AssemblyOrderNos(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select distinct jg_ddh from jxc_scjgdlb where gl_djh=? and coalesce(jg_ddh,'')<>''"));
    st.Bind({docNo});
    QStringList orderNos;
    while (st.Step())
        orderNos << st.Text(0);
    return orderNos;
}
