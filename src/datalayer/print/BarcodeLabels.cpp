/*
 * Keeps a per-operator queue of goods with label counts and expands it into one print row per
 * label. Goods are queued, recounted or removed in jxc_tm; FillLabelPrintList then rebuilds
 * jxc_txm from it, so later queue changes reach the print list only after another fill. The
 * statements filter on Comm::OperatorName, and the two SQL texts expect the caller to bind that
 * name to their placeholder.
 */
#include "BarcodeLabels.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"

QString LabelQueueSql()
{
    return QStringLiteral("select a.*,b.g_name,b.g_sptm,b.g_sj from jxc_tm a,jxc_goods b "
                          "where a.g_sn=b.g_sn and a.a_name=? order by a.id");
}

QString LabelPrintSql()
{
    return QStringLiteral("select a.*,b.g_name,b.dw_name,b.color_name,b.g_sj from jxc_txm a,jxc_goods b "
                          "where a.g_sn=b.g_sn and a.a_name=? order by a.id");
}

bool GoodsCodeKnown(const QString& goodsSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"), {goodsSn}).isEmpty();
}

bool LabelQueued(const QString& goodsSn)
{
    return !GetSqlValue(QStringLiteral("select g_sn from jxc_tm where g_sn=? and a_name=?"), {goodsSn, Comm::OperatorName})
                .isEmpty();
}

// Queuing 3 labels for goods that already have 5 leaves 8. The lookup and the write it chooses
// share one transaction.
void QueueLabels(const QString& goodsSn, int count)
{
    TTransaction tx;
    if (LabelQueued(goodsSn))
        ExecSqlText(QStringLiteral("update jxc_tm set tm_sl=tm_sl+? where g_sn=? and a_name=?"),
                    {count, goodsSn, Comm::OperatorName});
    else
        ExecSqlText(QStringLiteral("insert into jxc_tm (g_sn,tm_sl,a_name) values (?,?,?)"),
                    {goodsSn, count, Comm::OperatorName});
    tx.Commit();
}

void DeleteQueuedLabels(const QString& goodsSn)
{
    ExecSqlText(QStringLiteral("delete from jxc_tm where g_sn=? and a_name=?"), {goodsSn, Comm::OperatorName});
}

void SetQueuedLabelCount(qint64 queueId, int count)
{
    // The operator condition keeps an id from another operator's queue from being changed.
    ExecSqlText(QStringLiteral("update jxc_tm set tm_sl=? where id=? and a_name=?"), {count, queueId, Comm::OperatorName});
}

int FillLabelPrintList()
{
    TTransaction tx;
    ExecSqlText(QStringLiteral("delete from jxc_txm where a_name=?"), {Comm::OperatorName});
    // The comparison with '' also drops goods whose barcode is null.
    TQuery& queue = OpenSelect(QStringLiteral("select a.g_sn,a.tm_sl,b.g_sptm from jxc_tm a,jxc_goods b "
                                              "where a.g_sn=b.g_sn and a.a_name=? and b.g_sptm<>'' order by a.id"),
                               {Comm::OperatorName});
    int labels = 0;
    for (queue.First(); !queue.Eof(); queue.Next()) {
        const QVariantList row{queue.FieldByName(QStringLiteral("g_sptm")).AsString(),
                               queue.FieldByName(QStringLiteral("g_sn")).AsString(), Comm::OperatorName};
        // A count of zero or less inserts nothing.
        for (qint64 n = queue.FieldByName(QStringLiteral("tm_sl")).AsInteger(); n > 0; --n, ++labels)
            ExecSqlText(QStringLiteral("insert into jxc_txm (tm_code,g_sn,a_name) values (?,?,?)"), row);
    }
    queue.Close();
    tx.Commit();
    return labels;
}
