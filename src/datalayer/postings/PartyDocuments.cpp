/*
 * Saves, deletes, approves and withdraws the receivable, receipt, payable and payment documents of
 * customers and suppliers. A document lives in jxc_ysyfk_dj; approval copies it into the party
 * ledger jxc_ysyfk, adds write-off rows where a receipt or payment forgives a remainder, and has
 * the party's balance recalculated from the document's date. Withdrawal removes those rows again
 * and clears the approval mark. Each of these operations reads the stored state inside its own
 * transaction and returns its refusal as text, empty meaning success. The kKinds table supplies
 * the tables, columns and wording that differ between the four kinds.
 */
#include "PartyDocuments.h"
#include "ApprovalRefusals.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Numbering.h"
#include "PartyLedger.h"
#include "ClosedPeriod.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QLatin1String>
#include <QStringList>

namespace {

// clang-format off
const TPartyDocKind kKinds[] = {
    {"YS", "kh", "jxc_khxx", "kh_sn", "kh_name", "客户", "应收款", "增加应收款", "k_yfje", false,
     nullptr, nullptr, nullptr, nullptr, nullptr,
     "增加应收款，客户：", "修改应收款，客户：", "审核应收款，客户：", "取消审核应收款，客户："},
    {"SK", "kh", "jxc_khxx", "kh_sn", "kh_name", "客户", "", "收款", "k_sfje", true,
     "YS", "应收款", "增加应收款(抹零)", "收款单抹零登记：", "xs",
     "增加收款，客户：", "修改收款，客户：", "审核收款，客户：", "取消审核收款，单据号："},
    {"YF", "ghs", "jxc_ghsxx", "ghs_sn", "ghs_name", "供货商", "应付款", "增加应付款", "k_yfje", false,
     nullptr, nullptr, nullptr, nullptr, nullptr,
     "增加未审核应付款，供货商：", "修改未审核应付款，供货商：", "审核应付款，供货商：", "取消审核应付款，供货商："},
    {"FK", "ghs", "jxc_ghsxx", "ghs_sn", "ghs_name", "供货商", "", "付款", "k_sfje", true,
     "YF", "应付款", "增加应付款(抹零)", "付款单抹零登记：", "cj",
     "增加付款，供货商：", "修改付款，供货商：", "审核应付款，供货商：", "取消审核付款，供货商："},
};
// clang-format on

QString L(const char* s) { return QString::fromUtf8(s); }

// The ledger that approval writes to, not the table of the documents; new document and write-off
// numbers are also requested against it.
const QString kLedger = QStringLiteral("jxc_ysyfk");

// The document as stored, read inside the operation's transaction.
struct TStoredDoc {
    qint64 id = 0;
    // Points into the static kKinds table, so nobody frees it. It is set whenever ReadDoc returns
    // true.
    const TPartyDocKind* kind = nullptr;
    QString date, partySn;
    // amount is k_sfje for a collecting kind and k_yfje otherwise; writeOff stays 0 for kinds that
    // do not collect.
    double amount = 0, writeOff = 0;
    bool approved = false;
};

// Fills d from the row with the lowest id under that number. False means there is no such row or
// its kind is unknown, and d may then be partly filled, so callers must not use it.
bool ReadDoc(const QString& number, TStoredDoc& d)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,k_djlx,k_rq,k_ghskh,coalesce(k_yfje,0),coalesce(k_sfje,0),"
                                 "coalesce(k_mlje,0),coalesce(k_check,0) from jxc_ysyfk_dj where gl_djh=? "
                                 "order by id limit 1"));
    st.Bind({number});
    if (!st.Step())
        return false;
    d.id = st.Value(0).toLongLong();
    d.kind = PartyDocKindOf(st.Text(1));
    // A row without a usable k_djlx takes its kind from the first two characters of its number, so
    // a number starting with "SK" is still read as a receipt.
    if (!d.kind)
        d.kind = PartyDocKindOf(number.left(2));
    if (!d.kind)
        return false;
    d.date = st.Text(2);
    d.partySn = st.Text(3);
    d.amount = (d.kind->collects ? st.Text(5) : st.Text(4)).toDouble();
    d.writeOff = d.kind->collects ? st.Text(6).toDouble() : 0.0;
    d.approved = st.Value(7).toInt() != 0;
    return true;
}

QString PartyName(const TPartyDocKind& k, const QString& partySn)
{
    // Table and column names cannot be bound as parameters, so they are spliced in from kKinds;
    // the party code itself is bound.
    return GetSqlValue(QStringLiteral("select %1 from %2 where %3=? limit 1")
                           .arg(L(k.partyName), L(k.partyTable), L(k.partyCode)),
                       {partySn});
}

// "<log words><party name>，金额：<amount>"
QString LogNote(const char* words, const TPartyDocKind& k, const QString& partySn, double amount)
{
    return L(words) + PartyName(k, partySn) + QStringLiteral("，金额：") + PartyAmountText(amount);
}

void PostLedgerRow(const TStoredDoc& d)
{
    // Read before the insert, so this balance does not include the new row. It goes into k_ljje,
    // and PostOrRefuse has the party recalculated from this date once all rows are in.
    const double balance = GetBalanceAsOf(d.partySn, L(d.kind->partyKind), QStringLiteral("0"), d.date).toDouble();
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk (gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,k_yfje,k_sfje,k_qcje,"
                               "k_yhje,k_type,k_djlx,k_djtxt,k_note,k_flag,k_ljje) "
                               "select gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,coalesce(k_yfje,0),coalesce(k_sfje,0),"
                               "coalesce(k_qcje,0),coalesce(k_yhje,0),?,k_djlx,k_djtxt,k_note,k_flag,? "
                               "from jxc_ysyfk_dj where id=?"),
                {L(d.kind->partyKind), balance, d.id});
}

// The forgiven remainder lowers the amount owed by a ledger row of its own,
// and reaches the profit figures as a row of the pseudo goods. The stock-ledger
// row is written whenever the ledger row is, with empty names where the party
// or the handler is gone, so the write-off never drops out of the statistics.
void PostWriteOff(const QString& number, const TStoredDoc& d)
{
    const TPartyDocKind& k = *d.kind;
    // The write-off gets a number of its own under the matching receivable or payable prefix, so a
    // receipt's write-off is numbered as YS and a payment's as YF.
    const QString writeOffNo = GetNewDocNoForDate(kLedger, QStringLiteral("gl_djh"), L(k.writeOffPrefix), d.date);
    // The amount is stored negated in k_yfje: a receipt of 980 with 20 forgiven has its own row
    // with k_sfje 980 and this one with k_yfje -20. gl_djh2 keeps the receipt's or payment's
    // number, by which UnpostOrRefuse finds the row again.
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk (gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,"
                               "k_ljje,k_yfje,k_type,k_djlx,k_djtxt,k_note,k_flag,gl_djh2) "
                               "select ?,k_rq,k_ghskh,a_name,u_sn,?,0,0,coalesce(k_qcje,0),0,?,?,?,?,?,1,gl_djh "
                               "from jxc_ysyfk_dj where id=?"),
                {writeOffNo, L(k.writeOffSettle), -d.writeOff, L(k.partyKind), L(k.writeOffPrefix), L(k.writeOffText),
                 QString(L(k.writeOffNote) + number), d.id});
    // Only a customer write-off also goes into gl_lr, as the same negative amount; for a supplier
    // gl_lr is 0.
    const bool sale = QLatin1String(k.writeOffFlag) == QLatin1String("xs");
    // Selects from the ledger row inserted just above, so the order of the two inserts matters.
    // The amount, -20 in the example, lands in gl_zje with zero quantities, and gl_djh2 is carried
    // over so that withdrawal can match this row too.
    ExecSqlText(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,"
                               "color_name,gl_fdmc,t_ph,gl_dj,gl_sl,gl_sysl,gl_dqkc,gl_kc,gl_pjjj,gl_kczje,gl_sqsl,"
                               "gl_sqje,gl_zje,gl_lr,a_name,gl_checker,ghs_sn,ghs_name,gl_note,gl_chkrq,ck_sn,ck_name,"
                               "u_name,gl_djh2) "
                               "select ?,a.gl_djh,a.k_rq,'00000000','优惠商品','YHSP','','','','','',0,0,0,0,0,0,0,0,0,"
                               "a.k_yfje,%1,a.a_name,a.a_name,a.k_ghskh,"
                               "coalesce((select %2 from %3 where %4=a.k_ghskh limit 1),''),a.k_note,?,?,?,"
                               "coalesce((select u_name from jxc_user where u_sn=a.u_sn limit 1),''),a.gl_djh2 "
                               "from jxc_ysyfk a where a.gl_djh=?")
                    .arg(sale ? QStringLiteral("a.k_yfje") : QStringLiteral("0"), L(k.partyName), L(k.partyTable),
                         L(k.partyCode)),
                {L(k.writeOffFlag), TodayText(), GetDefaultWarehouseSn(), GetDefaultWarehouseName(), writeOffNo});
}

// Every refusal returns before the first write. The order after that matters: ledger rows, then
// the balance that depends on them, then the approval mark and the log, all under one commit.
QString PostOrRefuse(const QString& number)
{
    TTransaction tx;
    TStoredDoc d;
    if (!ReadDoc(number, d))
        return DocumentGone(number);
    // The mark alone is not enough: a ledger row already under this number also counts as posted,
    // which keeps the amount from being entered twice when the document's mark says otherwise.
    if (d.approved || !GetSqlValue(QStringLiteral("select 1 from jxc_ysyfk where gl_djh=? limit 1"), {number}).isEmpty())
        return AlreadyPosted(number);
    if (const QString closed = ClosedPeriodRefusal(d.date); !closed.isEmpty())
        return closed;
    PostLedgerRow(d);
    // A zero write-off leaves no extra rows and uses up no number.
    if (d.kind->collects && d.writeOff != 0)
        PostWriteOff(number, d);
    // Runs after both inserts so that the recalculation takes in the payment and its write-off
    // together.
    RecalcPartyBalance(d.partySn, L(d.kind->partyKind), d.date);
    ExecSqlText(QStringLiteral("update jxc_ysyfk_dj set k_check=1,k_checker=?,k_chkrq=? where id=?"),
                {Comm::OperatorName, TodayText(), d.id});
    WriteLog(LogNote(d.kind->approveLog, *d.kind, d.partySn, d.amount));
    tx.Commit();
    return QString();
}

// The reverse of PostOrRefuse, with the same closed-period test: a document dated in a closed
// period stays approved. All refusals come before the first delete.
QString UnpostOrRefuse(const QString& number)
{
    TTransaction tx;
    TStoredDoc d;
    if (!ReadDoc(number, d))
        return QStringLiteral("单据") + number + QStringLiteral("不存在，不能取消审核！");
    if (!d.approved)
        return QStringLiteral("单据") + number + QStringLiteral("不是已审核的单据，不能取消审核！");
    if (const QString closed = ClosedPeriodRefusal(d.date); !closed.isEmpty())
        return closed;
    ExecSqlText(QStringLiteral("delete from jxc_ysyfk where gl_djh=?"), {number});
    if (d.kind->collects) {
        // The write-off numbers are gathered in full first, because the ledger rows that link them
        // to this document are deleted in the loop below.
        TStatement st(F_DataModule->ADOConn, QStringLiteral("select gl_djh from jxc_ysyfk where gl_djh2=?"));
        st.Bind({number});
        QStringList writeOffs;
        while (st.Step())
            writeOffs << st.Text(0);
        for (const QString& w : writeOffs) {
            // Matching both numbers limits the delete to a write-off that belongs to this
            // document, even if another row shares one of them.
            ExecSqlText(QStringLiteral("delete from jxc_ysyfk where gl_djh=? and gl_djh2=?"), {w, number});
            ExecSqlText(QStringLiteral("delete from jxc_goodslist where gl_djh=? and gl_djh2=? and g_sn='00000000'"),
                        {w, number});
        }
    }
    // The rows must be gone before this runs, or the withdrawn amounts would still count in the
    // balance.
    RecalcPartyBalance(d.partySn, L(d.kind->partyKind), d.date);
    ExecSqlText(QStringLiteral("update jxc_ysyfk_dj set k_check=0,k_checker='',k_chkrq='' where id=?"), {d.id});
    // The receipt's withdrawal text ends by asking for a document number, so the number and the
    // customer are added by hand; the other kinds' texts end with the party and fit LogNote.
    const bool namesNumber = QLatin1String(d.kind->prefix) == QLatin1String("SK");
    WriteLog(namesNumber ? L(d.kind->withdrawLog) + number + QStringLiteral("，客户：") + PartyName(*d.kind, d.partySn)
                               + QStringLiteral("，金额：") + PartyAmountText(d.amount)
                         : LogNote(d.kind->withdrawLog, *d.kind, d.partySn, d.amount));
    tx.Commit();
    return QString();
}

// Stores a new, unapproved document with its amount in one of two columns. A receipt of 980 with
// 20 forgiven gets k_yfje 0, k_sfje 980, k_mlje 20 and k_flag -1; a receivable of 980 gets k_yfje
// 980, zeros in the other two and k_flag 1.
void InsertDoc(const TPartyDocKind& k, const TPartyDocDraft& d)
{
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_ghskh,a_name,u_sn,k_fkfs,k_yfje,k_sfje,k_mlje,"
                               "k_yhje,k_qcje,k_ljje,k_type,k_djlx,k_djtxt,k_note,k_flag,k_check,k_checker,k_chkrq) "
                               "values (?,?,?,?,?,?,?,?,?,0,0,0,?,?,?,?,?,0,'','')"),
                {d.number, d.date, d.partySn, Comm::OperatorName, d.handlerSn, L(k.settleText),
                 k.collects ? 0.0 : d.amount, k.collects ? d.amount : 0.0, k.collects ? d.writeOff : 0.0,
                 L(k.partyKind), L(k.prefix), L(k.entryText), d.note, k.collects ? -1 : 1});
}

// Modify keeps the number, the party and the entry texts.
void UpdateDoc(const TPartyDocKind& k, const TPartyDocDraft& d)
{
    // Both updates repeat the unapproved condition in SQL, so an approved row is left alone
    // whatever the caller checked. Only a collecting kind has a write-off to store.
    if (k.collects)
        ExecSqlText(QStringLiteral("update jxc_ysyfk_dj set a_name=?,k_fkfs='',u_sn=?,k_sfje=?,k_note=?,k_rq=?,"
                                   "k_mlje=? where gl_djh=? and coalesce(k_check,0)=0"),
                    {Comm::OperatorName, d.handlerSn, d.amount, d.note, d.date, d.writeOff, d.number});
    else
        ExecSqlText(QStringLiteral("update jxc_ysyfk_dj set a_name=?,u_sn=?,k_yfje=?,k_note=?,k_rq=? "
                                   "where gl_djh=? and coalesce(k_check,0)=0"),
                    {Comm::OperatorName, d.handlerSn, d.amount, d.note, d.date, d.number});
}

} // namespace

// Matches without case, so "sk" finds the receipt kind. Returns nullptr for an unknown prefix,
// which callers have to test; a found pointer stays valid for the life of the program.
const TPartyDocKind* PartyDocKindOf(const QString& prefix)
{
    for (const TPartyDocKind& k : kKinds)
        if (prefix.compare(QLatin1String(k.prefix), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString PartyAmountText(double amount) { return FloatToText(amount); }

// False also covers a document that does not exist. The answer is a snapshot taken outside any
// transaction of its own, so posting, withdrawing, saving and deleting each read the state again.
bool IsPartyDocApproved(const QString& number)
{
    TStoredDoc d;
    return ReadDoc(number, d) && d.approved;
}

QString PartyDocPartyName(const TPartyDocKind& kind, const QString& partySn) { return PartyName(kind, partySn); }

// An empty number in the draft means a new document, any other number a change to a stored one.
// Returns an empty text on success, and only then is the draft given its number.
QString SavePartyDoc(TPartyDocDraft& draft)
{
    const TPartyDocKind* k = PartyDocKindOf(draft.prefix);
    if (!k)
        return QStringLiteral("单据类型不正确！");
    TTransaction tx;
    if (const QString closed = ClosedPeriodRefusal(draft.date); !closed.isEmpty())
        return closed;
    // Works on a copy so that a failure before the commit leaves the caller's draft without a
    // number that was never stored.
    TPartyDocDraft d = draft;
    if (d.number.isEmpty()) {
        d.number = GetNewDocNoForDate(kLedger, QStringLiteral("gl_djh"), L(k->prefix), d.date);
        InsertDoc(*k, d);
        WriteLog(LogNote(k->addLog, *k, d.partySn, d.amount));
    } else {
        // Read again inside the transaction, since the document may have been deleted or approved
        // after the caller loaded it.
        TStoredDoc stored;
        if (!ReadDoc(d.number, stored))
            return QStringLiteral("该单据已被删除，不能修改！");
        if (stored.approved)
            return QStringLiteral("该单据已审核，不能修改！");
        UpdateDoc(*k, d);
        // Logs the stored party, because UpdateDoc does not write the draft's party; the amount is
        // the new one.
        WriteLog(LogNote(k->modifyLog, *k, stored.partySn, d.amount));
    }
    tx.Commit();
    draft.number = d.number;
    return QString();
}

// Deletes only an unapproved document and leaves the ledgers alone, as their rows are written
// together with the approval mark. A document that is already gone counts as success.
QString DeletePartyDoc(const QString& number)
{
    TTransaction tx;
    TStoredDoc d;
    if (!ReadDoc(number, d))
        return QString(); // gone already: nothing left to delete
    if (d.approved)
        return QStringLiteral("该单据已审核，不能删除！");
    ExecSqlText(QStringLiteral("delete from jxc_ysyfk_dj where gl_djh=? and coalesce(k_check,0)=0"), {number});
    // Of the four kinds only a receipt's deletion is logged. The party name comes from the party
    // table, so it can still be looked up after the document row is deleted.
    if (QLatin1String(d.kind->prefix) == QLatin1String("SK"))
        WriteLog(QStringLiteral("删除收款，单据号：") + number + QStringLiteral("，客户：") + PartyName(*d.kind, d.partySn)
                 + QStringLiteral("，金额：") + PartyAmountText(d.amount));
    tx.Commit();
    return QString();
}

// Returns the refusal to the caller without showing it; ApprovePartyDoc is the variant that
// displays it.
QString PostPartyDoc(const QString& number) { return PostOrRefuse(number); }

QString UnpostPartyDoc(const QString& number) { return UnpostOrRefuse(number); }

bool ApprovePartyDoc(const QString& number)
{
    // The refusal is shown once the write lock is given back.
    const QString refusal = PostOrRefuse(number);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}

bool WithdrawPartyDoc(const QString& number)
{
    // As with approval, the transaction has ended inside UnpostOrRefuse before the message
    // appears, so an open message box does not hold up other writers.
    const QString refusal = UnpostOrRefuse(number);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}
