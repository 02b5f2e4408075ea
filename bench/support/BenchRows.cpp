/*
 * Fills benchmark tables in bulk and sets the application state the benches run under. InsertRows
 * is the shared loop: one statement is prepared, then bound, stepped and reset for each index, and
 * both the goods and the document lines go through it. It opens no transaction of its own, so a
 * caller that wants one commit for many rows wraps it, as WritePendingDocument does.
 */
#include "BenchRows.h"
#include "RealisticBooks.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/WindowRegistry.h"
#include <QDate>
#include <QWidget>

void InsertRows(const QString& sql, int from, int to, const std::function<QVariantList(int)>& values)
{
    TStatement st(F_DataModule->ADOConn, sql);
    for (int i = from; i < to; ++i) {
        st.Bind(values(i));
        st.Step();
        st.Reset();
    }
}

// Steps wrap after 1800 days: 0 and 1800 both give 2021-01-01, and 1799 gives 2025-12-05.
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

void GrowStockGoods(int count)
{
    // Starts at kGoods, the first index the generator left free, so a count at or below it inserts
    // nothing.
    InsertRows(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_pjjj,g_cgpl,g_xspl,gc_sn,g_jy,"
                              "dw_name,gg_name) values (?,?,?,5,9,0,0,0,0,'1000',0,'个','')"),
               TRealisticBooks::kGoods, count, [](int g) {
                   const QString sn = TRealisticBooks::GoodsSn(g);
                   return QVariantList{sn, QString(QStringLiteral("商品") + QString::number(g)), sn};
               });
    ExecSqlText(QStringLiteral("update jxc_goods set g_jy=0"));
    ExecSqlText(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g_sn,?,0,5,0 "
                               "from jxc_goods where g_sn not in (select g_sn from jxc_kcsp where ck_sn=?)"),
                {TRealisticBooks::kMainWarehouse, TRealisticBooks::kMainWarehouse});
}

QString NextDocumentNumber(const QString& prefix, int& serial)
{
    return prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QString::number(++serial);
}

void WritePendingDocument(const QString& number, const QString& headerSql, const QVariantList& headerValues,
                          const QString& lineSql, int lines, int goods)
{
    TTransaction tx;
    ExecSqlText(headerSql, QVariantList{number} + headerValues);
    InsertRows(lineSql, 0, lines,
               [&](int i) { return QVariantList{number, TRealisticBooks::GoodsSn(i * 13 % goods)}; });
    tx.Commit();
}

void OpenAtOperatorSize(QWidget& window)
{
    window.resize(1024, 768);
    ActivateForm(window);
}
