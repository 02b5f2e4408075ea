/*
 * Describes purchase receipts and purchase returns as data for the general document windows:
 * tables, columns, captions, rights and the functions that post and withdraw them. Both kinds
 * point to the same supplier description, and the return also points to the receipt, whose
 * documents serve as its history. Each description is built at its first request and then shared
 * by reference for the rest of the program. Two helpers add the proposed purchase price and the
 * supplier's details for a printed report.
 */
#include "PurchaseKinds.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/CurrencyEdit.h"
#include "report/Report.h"
#include <QComboBox>
#include <QLatin1String>
#include <QLineEdit>
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"

const TDocumentParty& SupplierParty()
{
    // Static because the document kinds keep its address. The values go in by position, and many
    // neighbours are plain strings, so two swapped entries would compile and show up only as a
    // wrong column or caption at run time.
    static const TDocumentParty party{QStringLiteral("jxc_ghsxx"),
                                  QStringLiteral("ghs_sn"),
                                  QStringLiteral("ghs_name"),
                                  QStringLiteral("ghs_jm"),
                                  QStringLiteral("ghs_forbid"),
                                  QStringLiteral("Q_Ghsxx"),
                                  QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0 order by id"),
                                  QStringLiteral("供货商"),
                                  &Comm::CurrentSupplierSn,
                                  &GetDefaultSupplierSn,
                                  &GetDefaultSupplierName,
                                  QStringLiteral("TF_Ghsgl_Add"),
                                  QStringLiteral("TF_Ghsgl_Modi"),
                                  QStringLiteral("全部供货商"),
                                  QStringLiteral("当前供货商"),
                                  {{QStringLiteral("ghs_sn"), QStringLiteral("编号")},
                                   {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                                   {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                                   {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                                   {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                                   {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}}};
    return party;
}

const TDocumentKind& PurchaseReceiptKind()
{
    // The lambda fills a local kind once, at the first call, and the result is const from then on.
    // A setting that can change while the program runs must therefore be stored as a function to
    // call, not as a value read here.
    static const TDocumentKind kind = [] {
        TDocumentKind k;
        k.prefix = QStringLiteral("CJ");
        k.checkNoteText = &SafeSqlText;
        k.word = QStringLiteral("cgjh");
        k.title = QStringLiteral("采购入库");
        k.pendingPartyCaption = QStringLiteral("供货商");
        k.header = QStringLiteral("jxc_jhd");
        k.lines = QStringLiteral("jxc_jhsp");
        k.ledgerFlag = QStringLiteral("cj");
        // A receipt's summary details take in both ledger flags, receipts and returns; the return
        // kind below lists its own flag alone.
        k.summaryDetailFlags = {QStringLiteral("cj"), QStringLiteral("ct")};
        k.reportStem = QStringLiteral("cgjh");
        k.date = QStringLiteral("j_jhrq");
        k.status = QStringLiteral("j_status");
        k.checker = QStringLiteral("j_checker");
        k.checkDate = QStringLiteral("j_chkrq");
        k.note = QStringLiteral("j_note");
        k.due = QStringLiteral("j_yfje");
        k.paid = QStringLiteral("j_sfje");
        k.discount = QStringLiteral("j_yhje");
        k.settle = QStringLiteral("j_jsfs");
        k.price = QStringLiteral("jh_dj");
        k.qty = QStringLiteral("jh_sl");
        k.amount = QStringLiteral("jh_zje");
        k.lineNote = QStringLiteral("t_ph");
        k.headerConstants = {{QStringLiteral("j_th"), 0}};
        k.entryQuery = QStringLiteral("Q_Jhsp");
        k.historyQuery = QStringLiteral("Q_JhLs");
        k.goodsQuery = QStringLiteral("Q_GoodsJh");
        k.party = &SupplierParty();
        k.settleKind = QStringLiteral("cg");
        k.handlerDuty = QStringLiteral("u_cg");
        k.callerKey = QStringLiteral("jh");
        k.rights = {QStringLiteral("cggl"), 2, 12, 16, 17, 18, {3, 4, 13}};
        k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采"
                                               "购单，可以在“待审核采\r\n\r\n购单”面板中，进行修改及审核操作！");
        k.saveQuestionApprove = QStringLiteral(
            "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“采购入库查询”中取消审核！");
        k.pendingLogPrefix = QStringLiteral("增加未审核进货单");
        k.deleteLogPrefix = QStringLiteral("删除采购进货单：");
        k.withdrawWord = QStringLiteral("采购入库");
        k.headerForm = QStringLiteral("TF_ModiDateJh");
        // These three work on the same tables and belong together. Exchanging one alone would post
        // a document by one set of rules and withdraw or balance it by another.
        k.post = &PostPurchaseReceipt;
        k.withdraw = &WithdrawPurchaseReceipt;
        k.balance = &BalancePurchaseDoc;
        k.pickerHints = {QStringLiteral("请输入商品编号或名称查询商品,双击列表或按回车键可以选择商品"), PickSeveralHint(),
                         QStringLiteral("如果是新的商品项目,即商品名称不在列表中,请点")};
        k.pickerNewGoods = true;
        k.pickerWarehouse = PickerWarehouseBox();
        k.pickerParty = {QStringLiteral("chkGhs"), QStringLiteral("显示当前供货商的商品信息")};
        return k;
    }();
    return kind;
}

const TDocumentKind& PurchaseReturnKind()
{
    static const TDocumentKind kind = [] {
        // Starts from the values common to returns, so the assignments below override them. A
        // field not assigned here, such as the status or checker column, keeps what ReturnKindBase
        // gave it, and a change there reaches this kind too.
        TDocumentKind k = ReturnKindBase();
        k.prefix = QStringLiteral("CT");
        k.word = QStringLiteral("cgth");
        k.title = QStringLiteral("采购退货");
        k.queryKeyCaption = QStringLiteral("供货商/单据号：");
        k.header = QStringLiteral("jxc_thd");
        k.lines = QStringLiteral("jxc_thsp");
        k.ledgerFlag = QStringLiteral("ct");
        k.summaryDetailFlags = {QStringLiteral("ct")};
        k.reportStem = QStringLiteral("cgth");
        k.date = QStringLiteral("th_thrq");
        k.entryQuery = QStringLiteral("Q_Thsp");
        // Shares the receipt's history query name, in line with historyKind below, which makes the
        // receipt the source of the history.
        k.historyQuery = QStringLiteral("Q_JhLs");
        k.goodsQuery = QStringLiteral("Q_GoodsTh");
        k.party = &SupplierParty();
        k.settleKind = QStringLiteral("cg");
        k.handlerDuty = QStringLiteral("u_cg");
        k.callerKey = QStringLiteral("th");
        k.rights = {QStringLiteral("cggl"), 4, 13, 0, 0, 0, {}};
        k.pendingLogPrefix = QStringLiteral("增加未审核退货单");
        k.deleteLogPrefix = QStringLiteral("删除采购退货单：");
        k.withdrawWord = QStringLiteral("采购退货");
        k.headerForm = QStringLiteral("TF_ModiDateJh");
        k.post = &PostPurchaseReturn;
        k.withdraw = &WithdrawPurchaseReturn;
        // The texts go in by position. The first refuses a quantity of 0 or less, the second
        // refuses a return larger than the stock, and the third asks whether to continue into
        // negative stock; a swap would put a question where a refusal belongs.
        k.stockOut = {QStringLiteral("退货数量不能为0或负数！"), QStringLiteral("库存数量小于退货数量，不能退货！"),
                      QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?"), QStringLiteral("不能退货。"),
                      QStringLiteral("退货将会出现负库存，是否继续？")};
        k.f2Searches = true;
        k.barcodeEntry = false;
        k.warehouseCaption = QStringLiteral("出货仓库：");
        k.pendingCaption = QStringLiteral("退货审核");
        // Asking for the receipt kind builds it if it does not exist yet. That works because the
        // receipt does not refer back to the return; a reference in both directions would re-enter
        // a static still being built.
        k.historyKind = &PurchaseReceiptKind();
        k.returnOf = &PurchaseReceiptKind();
        // No boxes: goods without stock as negative stock allows, and only
        // what was bought from the supplier while the owner says so.
        k.pickerWarehouse.bySettings = [] { return !IsTrueText(Comm::Param_cs_kc); };
        // The condition is a function, so the setting is read when asked and a change takes effect
        // without a restart. In the message %1 stands for the goods and %2 for the supplier, and
        // the numbering must survive any rewording.
        k.partyGoods = {[] { return IsNotFalseText(Comm::Param_cs_ct); },
                        QStringLiteral("商品‘%1’不是供货商‘%2’供应的商品，\r\n\r\n采购退货时只能退该供货商供应的商品！")};
        // Copies the condition just set, so the picker's supplier filter and the check on the
        // goods follow one setting. Placed before the line above, it would copy whatever the base
        // had there.
        k.pickerParty.bySettings = k.partyGoods.on;
        k.onePerGoods = true;
        k.numberCaption = QStringLiteral("单号");
        k.dateCaption = QStringLiteral("退货日期：");
        k.accountDueCaption = QStringLiteral("应付金额：");
        k.accountPaidCaption = QStringLiteral("实付金额：");
        k.documentCountCaption = QStringLiteral("单据合计：");
        k.summaryCountCaption = QStringLiteral("品种合计：");
        k.documentColumns = {QStringLiteral("djh"),     QStringLiteral("rq"),     QStringLiteral("ghs_name"),
                             QStringLiteral("yfje"),    QStringLiteral("sfje"),   QStringLiteral("wfje"),
                             QStringLiteral("ck_name"), QStringLiteral("u_name"), QStringLiteral("a_name"),
                             QStringLiteral("dnote"),   QStringLiteral("th_checker"), QStringLiteral("th_chkrq")};
        k.pickerCountCaption = QStringLiteral("合计数量");
        k.pickerSpecCaption = QStringLiteral("规格");
        k.pickerHints = {PickSeveralHint(), QStringLiteral("请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品")};
        k.printOnSave = nullptr; // print on save is the receipt's setting
        return k;
    }();
    return kind;
}

double ProposedPurchasePrice(const QString& goodsSn)
{
    // The average price is the fallback: "1" selects g_scjj, "2" selects g_jj, and any other
    // setting, an empty one included, stays with g_pjjj.
    QString column = QStringLiteral("g_pjjj");
    if (Comm::Param_cs_cgdj == QLatin1String("1"))
        column = QStringLiteral("g_scjj");
    else if (Comm::Param_cs_cgdj == QLatin1String("2"))
        column = QStringLiteral("g_jj");
    // A column name cannot be bound as a parameter, so it is put into the text; it comes only from
    // the three literals above, while the goods number is bound. A value that is not a number
    // becomes 0.
    return GetSqlValue(QStringLiteral("select %1 from jxc_goods where g_sn=?").arg(column), {goodsSn}).toDouble();
}

void FillPurchaseOpenVariables(TDocumentWindow& w, TReport& report)
{
    // Each pair joins a report variable to a supplier column, so a renamed variable has to be
    // changed in the report layouts as well.
    w.SetSharedOpenVariables(report, QStringLiteral("0.00"),
                             {{"ghsLxr", "ghs_lxr"}, {"ghsTele", "ghs_tele"}, {"ghsAddress", "ghs_address"}});
    // The name comes from the window's supplier field, as it reads there with outer blanks
    // removed, and not from a supplier column like the three values above.
    report.SetVariable(QStringLiteral("ghsName"), w.tghs->text().trimmed());
}
