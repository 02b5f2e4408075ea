#include "PlanProgress.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

// What approved assemblies made of a plan line's product under the plan's order number.
const char* const kMade =
    "(select coalesce(sum(b.jg_sl),0) from jxc_scjgdlb b where b.g_sn=%1.g_sn and b.jg_ddh=? and "
    "exists(select 1 from jxc_scjgd c where c.gl_djh=b.gl_djh and c.jg_status=1))";

} // namespace

void RecalcPlanProgress(const QStringList& orderNos)
{
    for (const QString& orderNo : orderNos) {
        if (orderNo.isEmpty())
            continue;
        const QString plans = QStringLiteral(" where gl_djh in (select gl_djh from jxc_plan where jg_ddh=?)");
        const QString madeLb = QString::fromLatin1(kMade).arg(QStringLiteral("jxc_planlb"));
        ExecSqlText(QStringLiteral("update jxc_planlb set jg_scsl=case when jg_sl<%1 then jg_sl "
                                   "else %1 end")
                            .arg(madeLb)
                        + plans,
                    {orderNo, orderNo, orderNo});
        const QString madePl = QStringLiteral("coalesce(pl_sl,0)*") + QString::fromLatin1(kMade).arg(QStringLiteral("jxc_planpl"));
        ExecSqlText(QStringLiteral("update jxc_planpl set pl_jgzsl=case when pl_zsl<%1 then pl_zsl "
                                   "else %1 end")
                            .arg(madePl)
                        + plans,
                    {orderNo, orderNo, orderNo});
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
