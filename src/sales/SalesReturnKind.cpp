/*
 * Describes the sales return as a document kind. The common settings of ReturnKindBase are taken
 * first, then overwritten or completed with the tables, texts and functions of a customer's
 * return. The kind names SalesKind as the document its goods come back from, and shares the
 * customer party, the cost function and the sale price setting with it.
 */
#include "SalesReturnKind.h"
#include "SalesKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/withdrawal/Withdrawal.h"

const TDocumentKind& SalesReturnKind()
{
    static const TDocumentKind kind = [] {
        // The base must come first; assigned later it would wipe out the values below.
        TDocumentKind k = ReturnKindBase();
        k.prefix = QStringLiteral("XT");
        k.fixedSettleCheckText = QStringLiteral("余款记入应收帐款");
        k.entryCaption = QStringLiteral("销售退货");
        k.word = QStringLiteral("xsth");
        k.title = QStringLiteral("顾客退货");
        // The lists name what is refunded as paid out; the approval dialog as received.
        k.listDueCaption = QStringLiteral("应付金额");
        k.listPaidCaption = QStringLiteral("实付金额");
        k.pendingPartyKeyCaption = QStringLiteral("客户/单据号：");
        k.pendingKeyCaption = QStringLiteral("请输入单据相关信息进行查询：");
        k.queryKeyCaption = QStringLiteral("客户/单据号：");
        k.queryKeyHint = QStringLiteral("回车键开始查询");
        k.pickerCountCaption = QStringLiteral("商品数：");
        k.stagedPriceCaption = QStringLiteral("价格");
        k.pickerStagedWidth = 498;
        k.pickerClassList = true;
        k.documentColumns = {QStringLiteral("djh"),     QStringLiteral("rq"),      QStringLiteral("kh_name"),
                             QStringLiteral("yfje"),    QStringLiteral("sfje"),    QStringLiteral("wfje"),
                             QStringLiteral("ck_name"), QStringLiteral("u_name"),  QStringLiteral("dnote"),
                             QStringLiteral("th_checker"), QStringLiteral("th_chkrq")};
        k.pendingNote = QStringLiteral("说明：“待审核”的采购单只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                       "“已审核”状态的单据不允许再修改，“待审核”的允许修改。");
        // Column names that SalesKind sets but that are missing here, such as status, due and
        // paid, keep what ReturnKindBase gives. A change there reaches this kind as well.
        k.header = QStringLiteral("jxc_xsthd");
        k.lines = QStringLiteral("jxc_xsthsp");
        k.ledgerFlag = QStringLiteral("xt");
        k.summaryDetailFlags = {QStringLiteral("xt")};
        k.reportStem = QStringLiteral("xsth");
        k.date = QStringLiteral("th_xsrq");
        k.rate = QStringLiteral("th_dzl");
        k.discounted = QStringLiteral("th_zhje");
        k.unitCost = QStringLiteral("th_cbj");
        k.lineCost = QStringLiteral("th_zcb");
        k.negativeLines = true;
        k.costPrice = &SaleCostPrice;
        k.paidFollowsDue = &Comm::Param_cs_xsje;
        // Null where the sale points to Param_cs_djzddy, so that setting does not govern returns.
        k.printOnSave = nullptr;
        k.showPrices = &Comm::ShowSalePrice;
        k.party = &CustomerParty();
        // Calling SalesKind here builds the sales kind first if it does not exist yet. SalesKind
        // must not call back into this function while it is being filled, since re-entering the
        // initialisation of a static is undefined.
        k.historyKind = &SalesKind();
        k.returnOf = &SalesKind();
        k.entryQuery = QStringLiteral("Q_Xsth");
        // The sale's kind names the same dataset for its history, so both documents work on one
        // query.
        k.historyQuery = QStringLiteral("Q_XsLs");
        k.goodsQuery = QStringLiteral("Q_GoodsTh");
        k.handlerDuty = QStringLiteral("u_xs");
        k.callerKey = QStringLiteral("xsth");
        k.rights = {QStringLiteral("xsgl"), 4, 13, 0, 0, 0, {}};
        k.pendingLogPrefix = QStringLiteral("增加未审核顾客退货单");
        k.deleteLogPrefix = QStringLiteral("删除顾客退货单：");
        k.withdrawWord = QStringLiteral("销售退货");
        k.post = &PostSalesReturn;
        k.withdraw = &WithdrawSalesReturn;
        // The sale names the same header dialog, which finds the right window from the document
        // kind it is given.
        k.headerForm = QStringLiteral("TF_ModiDateXs");
        k.headerWarehouseCheck = true;
        // No boxes: while the owner says so, only what the customer bought
        // from this warehouse, with the stock there; otherwise every goods.
        k.partyGoods = {[] { return IsNotFalseText(Comm::Param_cs_xt); },
                        QStringLiteral("商品‘%1’没有向客户‘%2’销售过，\r\n\r\n销售退货时只能退向该客户销售过的商品！")};
        // One condition copied to both picker limits, so they switch together with the check on
        // the customer's goods. The line has to stay below the assignment of partyGoods, or it
        // would copy what the base had there. The condition is a function, so Param_cs_xt is read
        // whenever it is asked.
        k.pickerWarehouse.bySettings = k.pickerParty.bySettings = k.partyGoods.on;
        // The sale's discount, serial numbers and cost come along; the
        // discounted amount is the sale's line amount.
        k.returnCopyColumns = {{QStringLiteral("th_dzl"), QStringLiteral("ls_dzl")},
                               {QStringLiteral("th_zhje"), QStringLiteral("ls_zje")},
                               {QStringLiteral("g_xlh"), QStringLiteral("g_xlh")},
                               {QStringLiteral("th_cbj"), QStringLiteral("ls_cbj")},
                               {QStringLiteral("th_zcb"), QStringLiteral("ls_zcb")}};
        k.popularity = QStringLiteral("g_xspl");
        k.headerWarehouseCaption = QStringLiteral("出货仓库：");
        k.f2AddsEverywhere = true;
        k.pendingCaption = QStringLiteral("待审核退货单");
        return k;
    }();
    return kind;
}
