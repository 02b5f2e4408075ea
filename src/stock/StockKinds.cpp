#include "StockKinds.h"
#include "TF_Kcdb_Cx.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/DocumentColumns.h"
#include "datalayer/Comm.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/StockPostings.h"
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
    k.saveQuestionApprove = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中取消审核！");
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的调拨单，可以在“待审核调\r\n\r\n拨单”面板中，进行修改及审核操作！");
    k.pickerCloseQuestion = QStringLiteral("所选商品还未保存，是否保存？");
    return k;
}

} // namespace

const TDocumentKind& TransferDocumentKind()
{
    static const TDocumentKind kind = MakeTransfer();
    return kind;
}

const TStockWindowKind& TransferWindowKind()
{
    static const TStockWindowKind kind = [] {
        TStockWindowKind k;
        k.book = &TransferDocumentKind();
        k.posting = &TransferKind();
        k.entryCaption = QStringLiteral("库存调拨单");
        k.noLinesRefusal = QStringLiteral("没有调拨商品，不能保存！");
        k.sameWarehouseRefusal = QStringLiteral("调出仓库与调入仓库不能相同！");
        k.importForm = QStringLiteral("TF_Kcdb_Import");
        k.importCaption = QStringLiteral("从Excel导入库存调拨单(&E)");
        k.exportCaption = QStringLiteral("导出库存调拨单到Excel(&X)");
        k.warehouses = {{QStringLiteral("ck_out"), QStringLiteral("调出仓库"), QStringLiteral("dcck"), QStringLiteral("ckOut"),
                         QStringLiteral("请选择调出仓库！")},
                        {QStringLiteral("ck_in"), QStringLiteral("调入仓库"), QStringLiteral("drck"), QStringLiteral("ckIn"),
                         QStringLiteral("请选择调入仓库！")}};
        k.pendingHelp = QStringLiteral("说明：“待审核”的库存调拨单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                       "“已审核”状态的单据不允许再修改，“待审核”的允许修改。");
        k.dateCaption = QStringLiteral("调拨日期");
        k.numberCaption = QStringLiteral("调拨单号");
        k.qtyCaption = QStringLiteral("调拨数量");
        k.priceColumns = {Column(QStringLiteral("db_dj"), QStringLiteral("单价"), 70),
                          Column(QStringLiteral("db_sj"), QStringLiteral("售价"), 70)};
        k.pickerForm = QStringLiteral("TF_Kcdb_Add");
        k.pickerCaption = QStringLiteral("增加商品(库存调拨)");
        k.stagedColumns = {{QStringLiteral("db_sl"), QStringLiteral("ts_sl")},
                           {QStringLiteral("db_dj"), QStringLiteral("ts_dj")},
                           {QStringLiteral("db_zje"), QStringLiteral("ts_zje")},
                           {QStringLiteral("db_sj"), QStringLiteral("ts_dzl")}};
        k.pickShortageRefusal = QStringLiteral("调拨数量不能大于库存数量，重新输入！");
        k.pickShortageQuestion = QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?");
        k.lineForm = QStringLiteral("TF_Kcdb_Sele");
        k.pendingContext = QStringLiteral("kcdbsh");
        k.pendingLineMode = QStringLiteral("modish");
        k.queries = {QStringLiteral("Q_Kcdbsh"), QStringLiteral("Q_Kcdbsh2"), QStringLiteral("Q_Dbdjb"),
                     QStringLiteral("Q_Dbdjb1"),  QStringLiteral("Q_Dbhzb"),   QStringLiteral("Q_Dbhzb1"),
                     QStringLiteral("Q_Dbmxb")};
        k.pendingCaption = QStringLiteral("待审核调拨单");
        k.queryCaption = QStringLiteral("库存调拨查询");
        k.advancedQuery = TF_Kcdb_Cx::AskFilters;
        k.withdraw = WithdrawTransferInWindow;
        return k;
    }();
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
