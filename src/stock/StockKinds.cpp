#include "StockKinds.h"
#include "datalayer/Comm.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockLedger.h"
#include <QLatin1String>

namespace {

TDocumentKind MakeTransfer()
{
    TDocumentKind k;
    k.prefix = QStringLiteral("DB");
    k.word = QStringLiteral("kcdb");
    k.title = QStringLiteral("库存调拨");
    k.header = QStringLiteral("jxc_kcdbd");
    k.lines = QStringLiteral("jxc_dbsp");
    k.ledgerFlag = QStringLiteral("db");
    k.reportStem = QStringLiteral("kcdb");
    k.date = QStringLiteral("db_dbrq");
    k.status = QStringLiteral("db_status");
    k.checker = QStringLiteral("db_checker");
    k.checkDate = QStringLiteral("db_chkrq");
    k.note = QStringLiteral("db_note");
    k.price = QStringLiteral("db_dj");
    k.qty = QStringLiteral("db_sl");
    k.amount = QStringLiteral("db_zje");
    k.entryQuery = QStringLiteral("Q_Dbsp");
    k.handlerDuty = QStringLiteral("u_kc");
    k.callerKey = QStringLiteral("kcdb");
    k.rights = {QStringLiteral("kcgl"), 6, 9, 0, 0, 0, {}};
    k.pendingLogPrefix = QStringLiteral("增加未审核库存调拨单");
    k.deleteLogPrefix = QStringLiteral("删除库存调拨单：");
    k.pickerCloseQuestion = QStringLiteral("所选商品还未保存，是否保存？");
    return k;
}

} // namespace

const TDocumentKind& TransferDocumentKind()
{
    static const TDocumentKind kind = MakeTransfer();
    return kind;
}

bool TransferPricedBySale() { return Comm::Param_cs_dbdj == QLatin1String("1"); }

double TransferPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    if (Comm::Param_cs_dbdj == QLatin1String("2"))
        return GetSqlValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
    return GetCostPrice(goodsSn, warehouseSn, date);
}

double GoodsSalePrice(const QString& goodsSn)
{
    return GetSqlValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn}).toDouble();
}
