#include "BenchRows.h"
#include "datalayer/Comm.h"
#include "datalayer/Connection.h"
#include "datalayer/DataModule.h"
#include <QDate>

void InsertRows(const QString& sql, int from, int to, const std::function<QVariantList(int)>& values)
{
    TStatement st(F_DataModule->ADOConn, sql);
    for (int i = from; i < to; ++i) {
        st.Bind(values(i));
        st.Step();
        st.Reset();
    }
}

QString HistoryDate(int step) { return QDate(2021, 1, 1).addDays(step % 1800).toString(QStringLiteral("yyyy-MM-dd")); }

void UseBenchOperator()
{
    Comm::OperatorName = QStringLiteral("admin");
    Comm::OperatorSn = QStringLiteral("100001");
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::PriceDecimals = 2;
    Comm::QtyDecimals = 2;
    Comm::Param_cs_jews = QStringLiteral("2");
    Comm::Param_cs_kc = QStringLiteral("1");
    Comm::ShowCostPrice = true;
}
