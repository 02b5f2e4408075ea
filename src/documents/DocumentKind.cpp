/*
 * Builds the part of a document kind that returns share: column names, the fixed settlement,
 * switches and operator texts. The result is a plain value, so a caller can fill in or override
 * fields without affecting other kinds; whatever is not assigned here keeps the default of
 * TDocumentKind.
 */
#include "DocumentKind.h"

// Begins with a blank line because it is meant to follow other message text.
const QString kRightButtonHint = QStringLiteral("\r\n\r\n（如需取消审核某个单据，请按右键！）");

TDocumentKind ReturnKindBase()
{
    TDocumentKind k;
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
    // Breaks the th_ pattern, so column names cannot be derived from a prefix.
    k.lineNote = QStringLiteral("t_ph");
    // A return is always settled on account and never left owing.
    k.headerConstants = {{QStringLiteral("th_qk"), 0}};
    k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，"
                                           "可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
    k.saveQuestionApprove
        = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“退货查询”中取消审核！");
    // Return lines hold positive quantities and amounts, so the direction is kept here: 3 at 20 is
    // stored as 60.
    k.amountSign = -1;
    k.fixedSettle = 1;
    // Both texts describe settlement 1 and must change with it. They name accounts payable, so a
    // return settled against receivables has to replace both.
    k.fixedSettleText = k.fixedSettleCheckText = QStringLiteral("余款记入应付帐款");
    k.lockWhileLines = true;
    k.returnHabits = true;
    k.entryExtras = false;
    k.addGoodsCaption = QStringLiteral("添加商品(F2)");
    k.headerButton = QStringLiteral("更改");
    k.queryCaption = QStringLiteral("退货查询");
    k.queryDateCaption = QStringLiteral("开单日期：");
    k.documentDateCaption = QStringLiteral("开单日期");
    k.entryMenu = {QStringLiteral("增加商品(&V)"), QStringLiteral("修改商品(&W)"), QStringLiteral("删除商品(&X)")};
    k.approveAllCaption = QStringLiteral("审核数据");
    k.viewMenuCaption = QStringLiteral("查看单据(&Y)");
    k.approveMenuCaption = QStringLiteral("审核单据(&Z)");
    k.withdrawOutsideHint = kRightButtonHint;
    k.linePriceCaption = QStringLiteral("退货单价：");
    k.dueCaption = QStringLiteral("应收金额：");
    k.paidCaption = QStringLiteral("实收金额：");
    return k;
}
