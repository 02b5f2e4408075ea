#include "SalesReturnKind.h"
#include "SalesKinds.h"
#include "datalayer/Comm.h"
#include "datalayer/Postings.h"
#include "datalayer/Withdrawal.h"

const TDocumentKind& SalesReturnKind()
{
    static const TDocumentKind kind = [] {
        TDocumentKind k = ReturnKindBase();
        k.prefix = QStringLiteral("XT");
        k.fixedSettleCheckText = QStringLiteral("余款记入应收帐款");
        k.entryCaption = QStringLiteral("销售退货");
        k.word = QStringLiteral("xsth");
        k.title = QStringLiteral("顾客退货");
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
        k.newGoodsForm = QStringLiteral("TF_Cgjh_Goods_Add");
        k.negativeLines = true;
        k.costPrice = &SaleCostPrice;
        k.paidFollowsDue = &Comm::Param_cs_xsje;
        k.printOnSave = nullptr;
        k.showPrices = &Comm::ShowSalePrice;
        k.party = &CustomerParty();
        k.historyKind = &SalesKind();
        k.returnOf = &SalesKind();
        k.entryQuery = QStringLiteral("Q_Xsth");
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
        k.headerForm = QStringLiteral("TF_ModiDateXs");
        k.headerWarehouseCheck = true;
        k.boughtOnly = &Comm::Param_cs_xt;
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
