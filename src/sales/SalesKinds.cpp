/*
 * Describes the sale as a document kind and supplies the price, prepayment and kit helpers of the
 * sales windows. SalesKind is a table of column names, texts, settings and functions for the
 * general document code; it points to CustomerParty for the customer side and to
 * SalesApprovalQuestion for approval. That question and PrepaymentCovers both rest on
 * PrepaymentQuestion. For a kit, FirstShortComponent tests the stock and IssueKit writes the
 * lines; IssueKit makes no stock test itself, so the test has to come first.
 */
#include "SalesKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documents/DocumentBook.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/CurrencyEdit.h"
#include "report/Report.h"
#include <QLatin1String>
#include <QLineEdit>

// SalesKind and SalesReturnKind both hold this function's address in costPrice, so a change here
// alters the cost of sales and returns alike.
double SaleCostPrice(const QString& goodsSn, const QString& warehouseSn, const QString& date)
{
    return GetCostPrice(goodsSn, warehouseSn, date);
}

namespace {

// Approval of a stored sale on account asks the prepayment question too.
QString SalesApprovalQuestion(const QString& number)
{
    // With ls_status=0 just a pending sale is found. A number that is missing or already approved
    // gives an empty text here, and so no question, like a settlement other than 1.
    const QString settle = GetSqlValue(QStringLiteral("select ls_jsfs from jxc_lsxsd where gl_djh=? and ls_status=0"), {number});
    if (settle != QLatin1String("1"))
        return QString();
    // What is still owed is the amount due less the amount paid: 500 due with 200 paid asks
    // whether the prepayment covers 300.
    return PrepaymentQuestion(
        GetSqlValue(QStringLiteral("select kh_sn from jxc_lsxsd where gl_djh=? and ls_status=0"), {number}),
        GetSqlValue(QStringLiteral("select ls_yfje-ls_sfje from jxc_lsxsd where gl_djh=? and ls_status=0"), {number})
            .toDouble());
}

} // namespace

// Built at the first call and then kept, so the kinds may hold its address. The members are filled
// by position. CurrentCustomerSn goes in as an address, so its value is read at the time of use.
// The list query leaves out forbidden customers, and its join drops those whose kt_sn has no row
// in jxc_khtype.
const TDocumentParty& CustomerParty()
{
    static const TDocumentParty party{QStringLiteral("jxc_khxx"),
                                      QStringLiteral("kh_sn"),
                                      QStringLiteral("kh_name"),
                                      QStringLiteral("kh_jm"),
                                      QStringLiteral("kh_forbid"),
                                      QStringLiteral("Q_Khxx"),
                                      QStringLiteral("select a.*,b.kt_name as ktname from jxc_khxx a,jxc_khtype b "
                                                     "where a.kt_sn=b.kt_sn and a.kh_forbid=0 order by a.id"),
                                      QStringLiteral("客户"),
                                      &Comm::CurrentCustomerSn,
                                      &GetDefaultCustomerSn,
                                      &GetDefaultCustomerName,
                                      QStringLiteral("TF_Khgl_Add"),
                                      QStringLiteral("TF_Khgl_Modi"),
                                      QStringLiteral("全部客户"),
                                      QStringLiteral("当前客户"),
                                      {{QStringLiteral("kh_sn"), QStringLiteral("编号")},
                                       {QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                                       {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                                       {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                                       {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                                       {QStringLiteral("kt_name"), QStringLiteral("客户类型")},
                                       {QStringLiteral("z_name"), QStringLiteral("所属地区")}}};
    return party;
}

const TDocumentKind& SalesKind()
{
    // The lambda fills the kind once, at the first call; later calls return the same object. A
    // plain value assigned here is fixed until the program ends, so changeable settings have to go
    // in as addresses or functions.
    static const TDocumentKind kind = [] {
        TDocumentKind k;
        k.prefix = QStringLiteral("XS");
        k.word = QStringLiteral("spxs");
        k.title = QStringLiteral("商品销售");
        k.queryDateCaption = QStringLiteral("查询时间：");
        k.queryKeyCaption = QStringLiteral("客户名称：");
        k.header = QStringLiteral("jxc_lsxsd");
        k.lines = QStringLiteral("jxc_lsxssp");
        k.ledgerFlag = QStringLiteral("xs");
        k.summaryDetailFlags = {QStringLiteral("xs")};
        k.reportStem = QStringLiteral("spxs");
        k.date = QStringLiteral("ls_xsrq");
        k.status = QStringLiteral("ls_status");
        k.checker = QStringLiteral("ls_checker");
        k.checkDate = QStringLiteral("ls_chkrq");
        k.note = QStringLiteral("ls_note");
        k.due = QStringLiteral("ls_yfje");
        k.paid = QStringLiteral("ls_sfje");
        k.discount = QStringLiteral("ls_yhje");
        k.settle = QStringLiteral("ls_jsfs");
        k.price = QStringLiteral("ls_dj");
        k.qty = QStringLiteral("ls_sl");
        k.amount = QStringLiteral("ls_zje");
        k.lineNote = QStringLiteral("t_ph");
        k.rate = QStringLiteral("ls_dzl");
        k.discounted = QStringLiteral("ls_zhje");
        k.unitCost = QStringLiteral("ls_cbj");
        k.lineCost = QStringLiteral("ls_zcb");
        k.giftMark = QStringLiteral("t_zp");
        k.newGoodsForm = QStringLiteral("TF_Cgjh_Goods_Add");
        k.negativeLines = true;
        k.costPrice = &SaleCostPrice;
        k.stockOut = {QStringLiteral("数量不能为0，重新输入！"), QStringLiteral("库存数量小于销售数量，不能出库！"),
                      QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?"), QStringLiteral("不能销售。"),
                      QStringLiteral("销售将会出现负库存，是否继续？"), QStringLiteral("库存数量小于销售数量，不能销售！")};
        k.continuousPrinting = true;
        k.pickerCloseQuestion = QStringLiteral("所选商品还未保存，是否保存？");
        k.pickerStagedWidth = 510;
        k.addNewKey = Qt::Key_F3;
        // The address of the setting, not its text: a later change of cs_cs014 counts without
        // rebuilding the kind. The same holds for paidFollowsDue, printOnSave and showPrices.
        k.dateWithTime = &Comm::Param_cs_cs014;
        k.approvalQuestion = &SalesApprovalQuestion;
        k.paidFollowsDue = &Comm::Param_cs_xsje;
        k.printOnSave = &Comm::Param_cs_djzddy;
        k.showPrices = &Comm::ShowSalePrice;
        k.dueCaption = QStringLiteral("应收金额：");
        k.paidCaption = QStringLiteral("实收金额：");
        k.warehouseCaption = QStringLiteral("发货仓库：");
        k.entryMenu = {QStringLiteral("增加商品(&T)"), QStringLiteral("修改商品(&U)"), QStringLiteral("删除商品(&V)")};
        k.approveAllCaption = QStringLiteral("审核数据");
        k.pendingNote = QStringLiteral("说明：“待审核”的销售单不会使库存减少，不影响帐务，且允许修改。“已审核”的单据会影响"
                                       "帐务，且不允许修改。");
        k.withdrawOutsideHint = kRightButtonHint;
        k.linePriceCaption = QStringLiteral("参考售价：");
        k.lineAmountCaption = QStringLiteral("总计：");
        k.pickerCountCaption = QStringLiteral("商品数：");
        // The warehouse's box only where negative stock lets goods without stock be listed.
        k.pickerWarehouse = PickerWarehouseBox([] { return IsTrueText(Comm::Param_cs_kc); });
        k.pickerParty = {QStringLiteral("chkKh"), QStringLiteral("显示当前客户的商品")};
        k.headerConstants = {{QStringLiteral("ls_th"), 0}};
        k.entryQuery = QStringLiteral("Q_Lsxssp");
        k.historyQuery = QStringLiteral("Q_XsLs");
        k.goodsQuery = QStringLiteral("Q_GoodsXs");
        k.party = &CustomerParty();
        k.settleKind = QStringLiteral("xs");
        k.handlerDuty = QStringLiteral("u_xs");
        k.callerKey = QStringLiteral("xs");
        k.rights = {QStringLiteral("xsgl"), 2, 12, 0, 18, 1, {3, 4, 13}, 17};
        k.addGoodsCaption = QStringLiteral("商品添加(F2)");
        k.headerForm = QStringLiteral("TF_ModiDateXs");
        k.headerWarehouseCaption = QStringLiteral("出货仓库：");
        k.headerShortageStaysOpen = true;
        k.saveQuestionPending = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的单据，"
                                               "可以在“待审核\r\n\r\n单据”面板中，进行修改及审核操作！");
        k.saveQuestionApprove = QStringLiteral(
            "单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“商品销售查询”中取消审核！");
        k.pendingLogPrefix = QStringLiteral("增加未审核销售单");
        k.deleteLogPrefix = QStringLiteral("删除商品销售单：");
        k.withdrawWord = QStringLiteral("商品销售");
        k.post = &PostSales;
        k.withdraw = &WithdrawSales;
        k.balance = &BalanceSalesDoc;
        return k;
    }();
    return kind;
}

double SalePrice(const QString& customerSn, const QString& goodsSn)
{
    // A price that does not convert to a number, an empty one included, becomes 0.
    return GetCustomerPrice(customerSn, goodsSn).toDouble();
}

QString PrepaymentQuestion(const QString& customerSn, double owed)
{
    if (!IsTrueText(Comm::Param_cs_cs001))
        return QString();
    // The balance is positive when the customer owes and negative when he has paid ahead, so the
    // sign is turned: -300 means a prepayment of 300. The far end date keeps entries with later
    // dates in.
    const double prepayment = -GetBalanceAsOf(customerSn, QStringLiteral("kh"), QStringLiteral("0"),
                                              QStringLiteral("9999-12-31"))
                                   .toDouble();
    // An exact match is enough: a prepayment of 300 passes for 300 owed and asks for 301. A
    // customer already in debt has a negative prepayment, so even 0 owed asks.
    if (prepayment >= owed)
        return QString();
    return QStringLiteral("该客户当前的预付款余额为：") + FloatToText(prepayment)
        + QStringLiteral("，\r\n\r\n不足以支付本单的金额。\r\n\r\n继续保存吗？");
}

bool PrepaymentCovers(const QString& customerSn, double owed)
{
    const QString question = PrepaymentQuestion(customerSn, owed);
    // The dialog opens just when there is a question. True therefore means either that the
    // prepayment covers the sale or that the user accepts that it does not.
    return question.isEmpty() || AskYesNo(question);
}

QString FirstShortComponent(const QString& kitSn, const QString& warehouseSn, double count)
{
    // The first look takes components that have a stock row in the warehouse. If sl comes to 6, a
    // stock of 5 leaves -1 and is short, while 6 leaves 0 and passes. The needs subquery stands
    // before the warehouse condition in the text, so its parameters come first.
    const QString shortRow = GetSqlValue(
        QStringLiteral("select a.g_sn from jxc_kcsp a,%1 b where a.g_sn=b.pl_gsn and a.ck_sn=? and a.kc_sl-b.sl<0 "
                       "order by a.id limit 1")
            .arg(BillNeedsSql()),
        BillNeedsParams(count, kitSn) << warehouseSn);
    if (!shortRow.isEmpty())
        return shortRow;
    // A component without a stock row in this warehouse cannot turn up in the first query, hence
    // this second look. It is reached just when no existing stock row was short.
    return GetSqlValue(QStringLiteral("select pl_gsn from jxc_plxx where g_sn=? and pl_gsn not in (select g_sn from "
                                      "jxc_kcsp where ck_sn=?) order by id limit 1"),
                       {kitSn, warehouseSn});
}

QString IssueKit(const QString& number, const QString& date, const QString& warehouseSn, const QString& kitSn,
                 double count)
{
    // The number check and both inserts lie under one transaction, ended by the Commit below, so
    // the lines of a kit go in together.
    TTransaction tx;
    // This must run before the lines are written: they carry the number returned here, and the
    // caller has to go on with it too.
    const QString inForce = KeepNumberOwn(SalesKind(), number, date);
    // %1 and %2 take the decimals now; %3 and %4 later take the cost expression and the needs
    // subquery. The added 0.000000001 lifts halves that binary floating point holds slightly too
    // low: at two decimals 1.005 gives 1.01 instead of 1.00. Components go at the preset price
    // g_sj with rate 1, so ls_zje and ls_zhje come out equal.
    const QString insert =
        QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,a_seat,ls_dzl,ls_zhje,t_ph,t_zp,"
                       "ls_cbj,ls_zcb) select ?,round(b.g_sj+0.000000001,%1),c.sl,round(b.g_sj*c.sl+0.000000001,%2),"
                       "c.pl_gsn,?,seat(),1,round(b.g_sj*c.sl+0.000000001,%2),'','',round(%3+0.000000001,%1),"
                       "round(%3*c.sl+0.000000001,%2) from %4 c join jxc_goods b on b.g_sn=c.pl_gsn ")
            .arg(Comm::PriceDecimals)
            .arg(TotalDecimals());
    // The order follows the question marks: number, operator, needs, warehouse. The plus binds
    // tighter than the append, so the warehouse lands at the end of the joined list and serves
    // both inserts.
    const QVariantList params = QVariantList{inForce, Comm::OperatorName} + BillNeedsParams(count, kitSn) << warehouseSn;
    // Components with a stock row cost their stock cost, the others their average purchase price.
    ExecSqlText(insert.arg(QStringLiteral("d.kc_cbj"), BillNeedsSql())
                    + QStringLiteral("join jxc_kcsp d on d.g_sn=c.pl_gsn and d.ck_sn=? order by c.id"),
                params);
    // The condition is the reverse of the join above, so a component falls under one of the two
    // inserts and not both. Lines from stock rows are written first, the rest after them.
    ExecSqlText(insert.arg(QStringLiteral("b.g_pjjj"), BillNeedsSql())
                    + QStringLiteral("where c.pl_gsn not in (select g_sn from jxc_kcsp where ck_sn=?) order by c.id"),
                params);
    tx.Commit();
    return inForce;
}

void FillCustomerOpenVariables(TDocumentWindow& w, TReport& report)
{
    w.SetSharedOpenVariables(report, QStringLiteral("#.00"),
                             {{"khBh", "kh_sn"},
                              {"khLxr", "kh_lxr"},
                              {"khTele", "kh_tele"},
                              {"khAddress", "kh_address"},
                              {"khNote", "kh_note"}});
    // A sale adds what stays unpaid to the balance, a return takes it off.
    const double balance = GetCurrentBalance(w.PartySn(), QStringLiteral("kh")).toDouble();
    report.SetVariable(QStringLiteral("khName"), w.tghs->text().trimmed());
    report.SetVariable(QStringLiteral("khqk"), FloatToText(balance));
    // With a balance of 1000, 300 due and 100 paid, an amountSign of 1 gives 1200 and one of -1
    // gives 800. khqk above holds the balance without this document.
    report.SetVariable(QStringLiteral("ljqkje"),
                       FloatToText(balance + w.Kind().amountSign * (w.tyfje->Value() - w.tsfje->Value())));
}
