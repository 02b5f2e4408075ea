/*
 * Takes an approved stock document back to pending by reversing what its rows in jxc_goodslist did
 * to stock, goods totals, averages and party balances. One constant TWithdrawKind per document
 * type carries table names, column names and switches, so a single path serves them all: Withdraw
 * lets MayWithdraw put the questions, then Undo reads the header again and writes inside one
 * transaction. THeader and TLedgerRow carry the header values and ledger rows between the steps.
 * Success travels through Comm::WithdrawResult, which WithdrawInOrder clears before each number;
 * WithdrawTransferInWindow returns its outcome instead.
 */
#include "Withdrawal.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "datalayer/postings/PlanProgress.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockCheck.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <map>
#include <vector>
#include <QLatin1String>

namespace {

// Places the shortage question before or after the confirmation. None drops the test altogether,
// including the repeat inside the write transaction.
enum class TShortage { None, BeforeConfirm, AfterConfirm };
// Steps tied to particular kinds. StockCount, DeptIssue and Assembly add a refusal in
// ExtraRefusal; DeptReturn and Assembly add a write to the reversal. StockCount also skips
// CheckWithdrawAllowed and has its own confirmation text.
enum class TExtra { None, StockCount, DeptIssue, DeptReturn, Assembly };

// What one document type's withdrawal tests and undoes.
struct TWithdrawKind {
    // Also matched against the start of a number in WithdrawByPrefix, so no two kinds may share
    // it.
    const char* prefix;
    const char* docName;       // in the refusal of the right
    const char* rightColumn;
    int rightPos;
    // Table and column names cannot be bound as SQL parameters, so they are put into the statement
    // text. They must stay constants of this table; the document number is always bound.
    const char* header;
    const char* status;
    const char* checker;
    const char* checkDate;
    const char* date;          // header date: party re-walk, later-movement test
    // When null, the header query selects an empty text in its place and the reversal leaves
    // jxc_ysyfk alone.
    const char* party;         // party column of the header, or null
    const char* partyKind;
    const char* approverColumn; // module column of the approver rule, or null
    TShortage shortage;
    // Header column of the warehouse tested for a shortage; it has to be set whenever shortage is
    // not None.
    const char* shortageWarehouse;
    // Picks the sign only: true adds gl_sl to the stock, false subtracts it. A row of 5 with true
    // and a row of -5 with false both give back 5.
    bool outflow;              // the rows took stock out: give it back
    bool goodsQty;             // g_kc follows the stock
    bool goodsAverage;         // g_pjjj by the goods-average rule
    // Added to g_cgpl once per ledger row, whatever the quantity: -1 with three rows lowers it by
    // 3. This and xsplPerRow take effect only when goodsQty is set, as they share its update.
    int cgplPerRow;
    int xsplPerRow;
    bool xssl;                 // kc_xssl follows the sold quantity
    TExtra extra;
    const char* logText;       // followed by the number
};

// clang-format off
const TWithdrawKind kCJ{"CJ", "采购进货单", "cggl", 12, "jxc_jhd", "j_status", "j_checker", "j_chkrq", "j_jhrq", "ghs_sn", "ghs", "cggl",
                        TShortage::BeforeConfirm, "ck_sn", false, true, true, -1, 0, false, TExtra::None, "取消审核采购入库单："};
// The mirror of the receipt: each row adds 1 to g_cgpl instead of taking 1 off, and no shortage is
// tested.
const TWithdrawKind kCT{"CT", "采购退货单", "cggl", 13, "jxc_thd", "th_status", "th_checker", "th_chkrq", "th_thrq", "ghs_sn", "ghs", "cggl",
                        TShortage::None, nullptr, false, true, true, 1, 0, false, TExtra::None, "取消审核采购退货单："};
const TWithdrawKind kSC{"SC", "生产入库单", "cggl", 14, "jxc_scrkd", "sc_status", "sc_checker", "sc_chkrq", "sc_rq", nullptr, nullptr, "cggl",
                        TShortage::BeforeConfirm, "ck_sn", false, true, true, 0, 0, false, TExtra::None, "取消审核生产入库单："};
// Shares table, columns and right column with SC; prefix, right position, shortage test and texts
// differ.
const TWithdrawKind kST{"ST", "生产退库单", "cggl", 15, "jxc_scrkd", "sc_status", "sc_checker", "sc_chkrq", "sc_rq", nullptr, nullptr, "cggl",
                        TShortage::None, nullptr, false, true, true, 0, 0, false, TExtra::None, "取消审核次品返工单："};
const TWithdrawKind kXS{"XS", "商品销售单", "xsgl", 12, "jxc_lsxsd", "ls_status", "ls_checker", "ls_chkrq", "ls_xsrq", "kh_sn", "kh", "xsgl",
                        TShortage::None, nullptr, true, true, false, 0, -1, true, TExtra::None, "取消审核商品销售单："};
// The shortage is asked after the confirmation here, unlike the other kinds that test ck_sn.
const TWithdrawKind kXT{"XT", "顾客退货单", "xsgl", 13, "jxc_xsthd", "th_status", "th_checker", "th_chkrq", "th_xsrq", "kh_sn", "kh", "xsgl",
                        TShortage::AfterConfirm, "ck_sn", true, true, false, 0, 0, true, TExtra::None, "取消审核顾客退货单："};
const TWithdrawKind kLY{"LY", "部门领用单", "xsgl", 14, "jxc_bmlyd", "ly_status", "ly_checker", "ly_chkrq", "ly_rq", nullptr, nullptr, "xsgl",
                        TShortage::None, nullptr, true, true, false, 0, 0, false, TExtra::DeptIssue, "取消审核部门领用单："};
// Lives in the same tables as LY; there ly_flag tells a return (-1) from an issue (1).
const TWithdrawKind kLT{"LT", "部门退回单", "xsgl", 15, "jxc_bmlyd", "ly_status", "ly_checker", "ly_chkrq", "ly_rq", nullptr, nullptr, "xsgl",
                        TShortage::BeforeConfirm, "ck_sn", true, true, false, 0, 0, false, TExtra::DeptReturn, "取消审核部门退回单："};
const TWithdrawKind kPD{"PD", "库存盘点单", "kcgl", 10, "jxc_kcpd", "pd_status", "pd_checker", "pd_chkrq", "pd_rq", nullptr, nullptr, nullptr,
                        TShortage::BeforeConfirm, "ck_sn", false, true, false, 0, 0, false, TExtra::StockCount, "取消审核库存盘点单："};
// The receiving warehouse ck_in is tested, since the withdrawal takes the goods out of it again.
// goodsQty is off, so g_kc, g_cgpl and g_xspl stay as they are.
const TWithdrawKind kDB{"DB", "库存调拨单", "kcgl", 9, "jxc_kcdbd", "db_status", "db_checker", "db_chkrq", "db_dbrq", nullptr, nullptr, nullptr,
                        TShortage::AfterConfirm, "ck_in", false, false, false, 0, 0, false, TExtra::None, "取消审核库存调拨单"};
const TWithdrawKind kJG{"JG", "产品加工单", "rcgl", 2, "jxc_scjgd", "jg_status", "jg_checker", "jg_chkrq", "jg_scrq", nullptr, nullptr, nullptr,
                        TShortage::None, nullptr, false, true, true, -1, 0, false, TExtra::Assembly, "取消审核生产加工单"};
const TWithdrawKind kBS{"BS", "商品报损单", "kcgl", 11, "jxc_bsd", "bs_status", "bs_checker", "bs_chkrq", "bs_bsrq", nullptr, nullptr, nullptr,
                        TShortage::None, nullptr, false, true, false, 0, 0, false, TExtra::None, "取消审核商品报损单"};
const TWithdrawKind kBY{"BY", "商品报溢单", "kcgl", 11, "jxc_byd", "by_status", "by_checker", "by_chkrq", "by_byrq", nullptr, nullptr, nullptr,
                        TShortage::BeforeConfirm, "ck_sn", false, true, false, 0, 0, false, TExtra::None, "取消审核商品报溢单"};
// clang-format on

QString L(const char* s) { return QString::fromUtf8(s); }

struct THeader {
    QString date, party, approver, shortageWarehouse;
};

// False when no header of this number has status 1, which covers an unknown number as well as a
// pending one; h is then left unchanged. It runs once for the questions and again inside the
// transaction.
bool ReadApprovedHeader(const TWithdrawKind& k, const QString& docNo, THeader& h)
{
    // Columns a kind lacks are replaced by the literal '' so that the four results keep their
    // positions 0 to 3.
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select %1,%2,%3,%4 from %5 where %6=1 and gl_djh=? order by id limit 1")
                      .arg(L(k.date), k.party ? L(k.party) : QStringLiteral("''"), L(k.checker),
                           k.shortageWarehouse ? L(k.shortageWarehouse) : QStringLiteral("''"), L(k.header), L(k.status)));
    st.Bind({docNo});
    if (!st.Step())
        return false;
    h = {st.Text(0), st.Text(1), st.Text(2), st.Text(3)};
    return true;
}

// Passes when the kind has no approver rule, or the operator has role 100001, is the approver, or
// the right lookup for this approver succeeds. It shows its own refusal, so the caller must not
// add a second message.
bool ApproverAllows(const TWithdrawKind& k, const QString& docNo, const QString& approver)
{
    if (!k.approverColumn || Comm::OperatorRoleSn == QLatin1String("100001") || approver == Comm::OperatorName
        || OperatorHasRight(L(k.approverColumn), 12, approver))
        return true;
    ShowMsg(QStringLiteral("单据：") + docNo + QStringLiteral("，的审核人：") + approver
            + QStringLiteral("\r\n\r\n不允许其他人取消审核！"));
    return false;
}

// A count cannot be withdrawn once a counted goods moved on a later date after
// it. Any later row refuses, a sync or opening row without a number too; the
// refusal names the first later row that has a number (else the first row's
// counterpart text).
QString LaterMovementRefusal(const QString& docNo, const QString& countDate)
{
    // The highest ledger id of the count marks where later rows begin. Without such a row the text
    // converts to 0, and the date and goods tests alone decide.
    const QString lastId =
        GetSqlValue(QStringLiteral("select max(id) from jxc_goodslist where gl_djh=?"), {docNo});
    // Both tests must hold: a higher id and a date from the end of the count day on. For a count
    // of 2024-05-10, a row at 08:00 the same day does not refuse but one of 2024-05-11 does. The
    // first sort key is 0 for numbered rows and 1 for the others, which puts numbered rows first.
    TStatement later(F_DataModule->ADOConn,
                     QStringLiteral("select coalesce(nullif(gl_djh,''),ghs_name,'') from jxc_goodslist where gl_kdrq>=? "
                                    "and id>? and g_sn in (select g_sn from jxc_kcpdsp where gl_djh=?) "
                                    "order by coalesce(gl_djh,'')='',id limit 1"));
    later.Bind({QString(countDate + QStringLiteral(" 23:59:59")), lastId.toLongLong(), docNo});
    if (!later.Step())
        return QString();
    const QString laterDoc = later.Text(0);
    return QStringLiteral("在【") + countDate + QStringLiteral("】日期之后盘点商品已发生业务，\r\n\r\n单号为：【") + laterDoc
        + QStringLiteral("】，\r\n\r\n该盘点单 ") + docNo + QStringLiteral(" 不能撤销！");
}

// No more can come back than was issued: an issue stays approved while
// approved returns point at its lines, or it could be approved again below them.
QString ReturnedIssueRefusal(const QString& docNo)
{
    // A return line points at its issue line through id2. The inner distinct lists a return once
    // even if several of its lines match; with no match group_concat yields null and the
    // withdrawal may go on.
    const QString returns = GetSqlValue(
        QStringLiteral("select group_concat(gl_djh,'、') from (select distinct h.gl_djh from jxc_bmlyd h join jxc_bmlysp r "
                       "on r.gl_djh=h.gl_djh where h.ly_status=1 and h.ly_flag=-1 and r.id2 in "
                       "(select id from jxc_bmlysp where gl_djh=? and ly_flag=1) order by h.gl_djh)"),
        {docNo});
    if (returns.isEmpty())
        return QString();
    return QStringLiteral("单据：") + docNo + QStringLiteral("，已有已审核的退回单：") + returns
        + QStringLiteral("\r\n\r\n请先取消审核这些退回单！");
}

// Asked by MayWithdraw before the questions and by Undo inside the transaction, so it may only
// read and must not show anything. An empty answer means no objection; the closed period is tested
// first for every kind.
QString ExtraRefusal(const TWithdrawKind& k, const QString& docNo, const THeader& h)
{
    if (const QString closed = ClosedPeriodRefusal(h.date); !closed.isEmpty())
        return closed;
    if (k.extra == TExtra::StockCount)
        return LaterMovementRefusal(docNo, h.date);
    if (k.extra == TExtra::DeptIssue)
        return ReturnedIssueRefusal(docNo);
    // One line with a scrapped quantity above 0 is enough to refuse the whole document.
    if (k.extra == TExtra::Assembly
        && !GetSqlValue(QStringLiteral("select 1 from jxc_scjgdlb where gl_djh=? and jg_bfsl>0 limit 1"), {docNo})
                .isEmpty())
        return QStringLiteral("该单据已经出现报废信息，不能取消审核！");
    return QString();
}

// With ModeFlag "kcpd" the answer is yes without a prompt, which lets WithdrawInOrder run through
// a list.
bool ConfirmWithdrawal(const TWithdrawKind& k, const QString& docNo)
{
    if (Comm::ModeFlag == QLatin1String("kcpd"))
        return true;
    if (k.extra == TExtra::StockCount)
        return AskYesNo(QStringLiteral("您的操作将取消当前的单据，确认吗？"));
    return AskYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + docNo + QStringLiteral("，确认吗？"));
}

QString NotApprovedRefusal(const QString& docNo)
{
    return QStringLiteral("单据") + docNo + QStringLiteral("不是已审核的单据，不能取消审核！");
}

// Every question and refusal comes before the first write.
bool MayWithdraw(const TWithdrawKind& k, const QString& docNo, THeader& h)
{
    if (!HasRight(L(k.rightColumn), k.rightPos)) {
        ShowMsg(QStringLiteral("您没有取消审核") + L(k.docName) + QStringLiteral("的权限！"));
        return false;
    }
    // Fills h, which the approver rule, the refusals and the shortage test below all need.
    if (!ReadApprovedHeader(k, docNo, h)) {
        ShowMsg(NotApprovedRefusal(docNo));
        return false;
    }
    if (!ApproverAllows(k, docNo, h.approver))
        return false;
    if (const QString refusal = ExtraRefusal(k, docNo, h); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (k.extra != TExtra::StockCount) {
        if (const QString answer = CheckWithdrawAllowed(docNo); answer != QLatin1String("ok")) {
            ShowMsg(answer);
            return false;
        }
    }
    // Worked out ahead of the confirmation for both orders; the kind decides only when the
    // operator gets to see it.
    const QString shortage = k.shortage == TShortage::None
        ? QString()
        : CheckStockShortage(docNo, h.shortageWarehouse, L(k.prefix));
    if (k.shortage == TShortage::BeforeConfirm && !AcceptStockShortage(shortage))
        return false;
    if (!ConfirmWithdrawal(k, docNo))
        return false;
    // For None and BeforeConfirm the first half is already true, so the shortage is not put to the
    // operator a second time.
    return k.shortage != TShortage::AfterConfirm || AcceptStockShortage(shortage);
}

// One ledger row held in memory, because the re-walk and the averages still need it after the row
// itself has been deleted.
struct TLedgerRow {
    qint64 id, id2;
    QString goodsSn, warehouseSn, date;
    double sl, dj;
};

// Leaves out goods 00000000, so such rows touch no stock or average, although Undo deletes them
// with the rest. The id order matters to RestoreGoodsAverages, where the last line of a goods
// wins.
std::vector<TLedgerRow> DocumentRows(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,coalesce(id2,0),g_sn,ck_sn,gl_kdrq,gl_sl,gl_dj from jxc_goodslist "
                                 "where gl_djh=? and g_sn<>'00000000' order by id"));
    st.Bind({docNo});
    std::vector<TLedgerRow> rows;
    while (st.Step())
        rows.push_back({st.Value(0).toLongLong(), st.Value(1).toLongLong(), st.Text(2), st.Text(3), st.Text(4),
                        st.Text(5).toDouble(), st.Text(6).toDouble()});
    return rows;
}

void TakeBackStock(const TWithdrawKind& k, const TLedgerRow& r)
{
    // For a sale of 5 from a stock of 20, back is +5: kc_sl becomes 25 and kc_xssl drops by 5. A
    // row of -5 under the same kind moves both the other way.
    const double back = k.outflow ? r.sl : -r.sl;
    // The optional kc_xssl part brings its own placeholder, so the bound list must switch between
    // four and three values together with the text. Rounding to 6 places keeps fractions from
    // piling up.
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6)") +
                    (k.xssl ? QStringLiteral(",kc_xssl=round(coalesce(kc_xssl,0)-?,6)") : QString()) +
                    QStringLiteral(" where g_sn=? and ck_sn=?"),
                k.xssl ? QVariantList{back, r.sl, r.goodsSn, r.warehouseSn}
                       : QVariantList{back, r.goodsSn, r.warehouseSn});
    if (k.goodsQty)
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_cgpl=coalesce(g_cgpl,0)+?,"
                                   "g_xspl=coalesce(g_xspl,0)+? where g_sn=?"),
                    {back, k.cgplPerRow, k.xsplPerRow, r.goodsSn});
    // id2 names the issue line the goods came back against; its returned quantity ly_hhsl moves by
    // the same signed gl_sl.
    if (k.extra == TExtra::DeptReturn)
        ExecSqlText(QStringLiteral("update jxc_bmlysp set ly_hhsl=round(coalesce(ly_hhsl,0)+?,6) where id=?"), {r.sl, r.id2});
}

// Once the document's rows are gone, each goods and warehouse is walked once
// from the earliest of them, so two lines of one goods cannot see each other.
void RewalkPairs(const std::vector<TLedgerRow>& rows)
{
    std::map<std::pair<QString, QString>, QString> pairs;
    for (const TLedgerRow& r : rows) {
        QString& date = pairs[{r.goodsSn, r.warehouseSn}];
        // operator[] creates a null date for a new pair, so the first row always sets it and later
        // rows only move it back. Rows of 05-10 and 05-08 for one pair give a single walk from
        // 05-08.
        if (date.isNull() || r.date < date)
            date = r.date;
    }
    for (const auto& [pair, date] : pairs)
        RewalkStockPair(pair.first, pair.second, date);
}

// The price of the goods' last line goes to GoodsAverageOr as its second argument: lines at 10 and
// then 12 pass 12. Each goods is written once, however many lines or warehouses it has.
void RestoreGoodsAverages(const std::vector<TLedgerRow>& rows)
{
    std::map<QString, double> lastPrice;
    for (const TLedgerRow& r : rows)
        lastPrice[r.goodsSn] = r.dj;
    for (const auto& [goodsSn, price] : lastPrice)
        ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=?"), {GoodsAverageOr(goodsSn, price), goodsSn});
}

// With negative stock off a shortage refuses. Another operator may have taken
// the stock since the question, so the write transaction tests it again; with
// it on, the operator's answer before the transaction stands.
QString ShortageRefusal(const TWithdrawKind& k, const QString& docNo, const THeader& h)
{
    // An empty text lets the withdrawal go on. Nothing is asked here, because a prompt would hold
    // the write transaction open while the operator decides.
    if (k.shortage == TShortage::None || IsTrueText(Comm::Param_cs_kc))
        return QString();
    return CheckStockShortage(docNo, h.shortageWarehouse, L(k.prefix));
}

// Undoes the postings; answers the refusal when, inside the write transaction,
// the document turns out to be no longer approved (another operator withdrew
// it since the questions) or a refusal now applies.
QString Undo(const TWithdrawKind& k, const QString& docNo)
{
    TTransaction tx;
    // The header is read afresh instead of being handed over, since date, party or warehouse may
    // have changed while the questions were open. The three refusals below all return before the
    // first write.
    THeader h;
    if (!ReadApprovedHeader(k, docNo, h))
        return NotApprovedRefusal(docNo);
    if (const QString refusal = ExtraRefusal(k, docNo, h); !refusal.isEmpty())
        return refusal;
    if (const QString shortage = ShortageRefusal(k, docNo, h); !shortage.isEmpty())
        return shortage;
    // A pending header with the same number must go first. The status update further down selects
    // by number alone and would otherwise leave two pending headers for one document.
    ExecSqlText(QStringLiteral("delete from %1 where %2=0 and gl_djh=?").arg(L(k.header), L(k.status)), {docNo});
    // Must be read before the ledger rows are deleted, as every later step works from this copy.
    const std::vector<TLedgerRow> rows = DocumentRows(docNo);
    for (const TLedgerRow& r : rows)
        TakeBackStock(k, r);
    // Has to come before RewalkPairs, so that the walk no longer meets the movements being
    // withdrawn.
    ExecSqlText(QStringLiteral("delete from jxc_goodslist where gl_djh=?"), {docNo});
    RewalkPairs(rows);
    if (k.goodsAverage)
        RestoreGoodsAverages(rows);
    // Only the header changes; status, approver and approval date are reset while the document's
    // own lines stay.
    ExecSqlText(QStringLiteral("update %1 set %2=0,%3='',%4='' where gl_djh=?")
                    .arg(L(k.header), L(k.status), L(k.checker), L(k.checkDate)),
                {docNo});
    if (k.party) {
        // The party's entries of this document go before the balance is recalculated from the
        // header date, so they no longer count in it.
        ExecSqlText(QStringLiteral("delete from jxc_ysyfk where gl_djh=?"), {docNo});
        RecalcPartyBalance(h.party, L(k.partyKind), h.date);
    }
    // Comes after the status update, so the document is already pending when the plan progress is
    // recalculated.
    if (k.extra == TExtra::Assembly)
        RecalcPlanProgress(AssemblyOrderNos(docNo));
    WriteLog(L(k.logText) + docNo);
    tx.Commit();
    return QString();
}

// The header read by MayWithdraw serves the questions only. WithdrawResult is not cleared on a
// refusal, so a caller that wants to read it must clear it beforehand.
void Withdraw(const TWithdrawKind& k, const QString& docNo)
{
    THeader h;
    if (!MayWithdraw(k, docNo, h))
        return;
    // The refusal is shown once the write lock is given back.
    if (const QString refusal = Undo(k, docNo); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    Comm::WithdrawResult = QStringLiteral("ok");
}

} // namespace

// Both hooks let every document pass. The callers compare with "ok" exactly, so any other text, an
// empty one included, would stop the withdrawal and be shown.
QString CheckApproveAllowed(const QString&, const QString&) { return QStringLiteral("ok"); }
QString CheckWithdrawAllowed(const QString&) { return QStringLiteral("ok"); }

// Each function from here to WithdrawSurplus just picks its constant; a change in how one kind
// behaves belongs in its TWithdrawKind row.
void WithdrawPurchaseReceipt(const QString& docNo) { Withdraw(kCJ, docNo); }
void WithdrawPurchaseReturn(const QString& docNo) { Withdraw(kCT, docNo); }
void WithdrawProductionReceipt(const QString& docNo) { Withdraw(kSC, docNo); }
void WithdrawProductionReturn(const QString& docNo) { Withdraw(kST, docNo); }
void WithdrawSales(const QString& docNo) { Withdraw(kXS, docNo); }
void WithdrawSalesReturn(const QString& docNo) { Withdraw(kXT, docNo); }
void WithdrawDeptIssue(const QString& docNo) { Withdraw(kLY, docNo); }
void WithdrawDeptReturn(const QString& docNo) { Withdraw(kLT, docNo); }
void WithdrawStockCount(const QString& docNo) { Withdraw(kPD, docNo); }
void WithdrawTransfer(const QString& docNo) { Withdraw(kDB, docNo); }
void WithdrawAssembly(const QString& docNo) { Withdraw(kJG, docNo); }
void WithdrawLoss(const QString& docNo) { Withdraw(kBS, docNo); }
void WithdrawSurplus(const QString& docNo) { Withdraw(kBY, docNo); }

// Reports by return value and leaves Comm::WithdrawResult alone.
TWithdrawOutcome WithdrawTransferInWindow(const QString& docNo)
{
    if (const QString answer = CheckWithdrawAllowed(docNo); answer != QLatin1String("ok")) {
        ShowMsg(answer);
        return TWithdrawOutcome::Stopped;
    }
    // Tested before the approved header is looked for, since a pending document would otherwise
    // end in the not-approved refusal. No message is shown for it.
    if (!GetSqlValue(QStringLiteral("select gl_djh from jxc_kcdbd where db_status=0 and gl_djh=?"), {docNo}).isEmpty())
        return TWithdrawOutcome::AlreadyPending;
    THeader h;
    if (!ReadApprovedHeader(kDB, docNo, h)) {
        ShowMsg(NotApprovedRefusal(docNo));
        return TWithdrawOutcome::Stopped;
    }
    // The shortage is worked out only after a yes, because the right side is skipped when the
    // confirmation fails.
    if (!ConfirmWithdrawal(kDB, docNo) || !AcceptStockShortage(CheckStockShortage(docNo, h.shortageWarehouse, L(kDB.prefix))))
        return TWithdrawOutcome::Stopped;
    // A closed period is found here, by ExtraRefusal inside the transaction, and therefore only
    // after the operator has confirmed.
    if (const QString refusal = Undo(kDB, docNo); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return TWithdrawOutcome::Stopped;
    }
    return TWithdrawOutcome::Withdrawn;
}

// True means that a kind was found, not that the withdrawal went through; success shows only in
// Comm::WithdrawResult. The prefixes differ and none begins another, so the order of the list has
// no effect.
bool WithdrawByPrefix(const QString& docNo)
{
    for (const TWithdrawKind* k : {&kCJ, &kCT, &kXS, &kXT, &kPD, &kSC, &kST, &kLY, &kLT, &kDB, &kJG, &kBS, &kBY})
        if (docNo.startsWith(QLatin1String(k->prefix))) {
            Withdraw(*k, docNo);
            return true;
        }
    return false;
}

// A refused document does not end the batch; the loop goes on with the next number and leaves it
// out of the count. An empty list returns 0.
int WithdrawInOrder(const QStringList& numbers, const std::function<bool(int, int)>& progress)
{
    // The withdrawals ask no question of their own while the batch runs.
    struct TModeScope {
        // Initialised before the constructor body overwrites the flag, so it holds the caller's
        // mode. The destructor puts it back on every way out, an exception included.
        QString previous = Comm::ModeFlag;
        TModeScope() { Comm::ModeFlag = QStringLiteral("kcpd"); }
        ~TModeScope() { Comm::ModeFlag = previous; }
    } mode;
    int withdrawn = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        // Without this an "ok" from the previous number would count a refused one as withdrawn.
        Comm::WithdrawResult.clear();
        // Counts never follow the last count; any other prefix has no withdrawal.
        if (!numbers[i].startsWith(QLatin1String("PD")) && WithdrawByPrefix(numbers[i])
            && Comm::WithdrawResult == QLatin1String("ok"))
            ++withdrawn;
        // Called for skipped and refused numbers too, so the third of five reports 3 and 5
        // whatever became of it. An empty function lets the whole list run; stopping keeps the
        // withdrawals already committed.
        if (progress && !progress(i + 1, int(numbers.size())))
            break;
    }
    // Keeps the last document's "ok" from being taken for the result of a later single withdrawal.
    Comm::WithdrawResult.clear();
    return withdrawn;
}
