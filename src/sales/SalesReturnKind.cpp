#include "SalesReturnKind.h"
#include "SalesKinds.h"
#include "datalayer/Comm.h"
#include "datalayer/Postings.h"
#include "datalayer/Withdrawal.h"

const TDocumentKind& SalesReturnKind()
{
    static const TDocumentKind kind = [] {
        TDocumentKind k;
        k.prefix = QStringLiteral("XT");
        k.word = QStringLiteral("xsth");
        k.title = QStringLiteral("顾客退货");
        k.header = QStringLiteral("jxc_xsthd");
        k.lines = QStringLiteral("jxc_xsthsp");
        k.ledgerFlag = QStringLiteral("xt");
        k.summaryDetailFlags = {QStringLiteral("xt")};
        k.reportStem = QStringLiteral("xsth");
        k.date = QStringLiteral("th_xsrq");
        k.status = QStringLiteral("th_status");
        k.checker = QStringLiteral("th_checker");
        k.checkDate = QStringLiteral("th_chkrq");
        k.note = QStringLiteral("th_note");
        k.due = QStringLiteral("th_yfje");
        k.paid = QStringLiteral("th_sfje");
        k.settle = QStringLiteral("th_jsfs");
        k.price = QStringLiteral("th_dj");
        k.qty = QStringLiteral("th_sl");
        k.amount = QStringLiteral("th_zje");
        k.lineNote = QStringLiteral("t_ph");
        k.rate = QStringLiteral("th_dzl");
        k.discounted = QStringLiteral("th_zhje");
        k.unitCost = QStringLiteral("th_cbj");
        k.lineCost = QStringLiteral("th_zcb");
        k.costPrice = &SaleCostPrice;
        k.paidFollowsDue = &Comm::Param_cs_xsje;
        k.printOnSave = nullptr;
        k.showPrices = &Comm::ShowSalePrice;
        k.party = &CustomerParty();
        k.historyKind = &SalesKind();
        k.returnOf = &SalesKind();
        // A return is always settled on account and never left owing.
        k.headerConstants = {{QStringLiteral("th_qk"), 0}};
        k.entryQuery = QStringLiteral("Q_Xsth");
        k.historyQuery = QStringLiteral("Q_XsLs");
        k.goodsQuery = QStringLiteral("Q_GoodsTh");
        k.handlerDuty = QStringLiteral("u_xs");
        k.callerKey = QStringLiteral("xsth");
        k.rights = {QStringLiteral("xsgl"), 4, 13, 0, 0, 0, {}};
        k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，"
                                               "可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
        k.saveQuestionApprove
            = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“退货查询”中取消审核！");
        k.pendingLogPrefix = QStringLiteral("增加未审核顾客退货单");
        k.deleteLogPrefix = QStringLiteral("删除顾客退货单：");
        k.withdrawWord = QStringLiteral("销售退货");
        k.approve = &ApproveSalesReturn;
        k.withdraw = &WithdrawSalesReturn;
        k.amountSign = -1;
        k.fixedSettle = 1;
        k.lockWhileLines = true;
        k.headerForm = QStringLiteral("TF_ModiDateXs");
        k.headerButton = QStringLiteral("更改");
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
        k.entryExtras = false;
        k.f2AddsEverywhere = true;
        k.addGoodsCaption = QStringLiteral("添加商品(F2)");
        k.pendingCaption = QStringLiteral("待审核退货单");
        k.queryCaption = QStringLiteral("退货查询");
        k.dueCaption = QStringLiteral("应收金额：");
        k.paidCaption = QStringLiteral("实收金额：");
        return k;
    }();
    return kind;
}
