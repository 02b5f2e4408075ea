/*
 * Carries stock documents with one line table from draft to approval, with a TDocumentKind
 * supplying tables, columns, signs and the hooks for posting, costing and balancing. A draft is
 * just lines marked with operator and seat; SaveDraft adds a header with status 0, and approval
 * posts it. Lines arrive by scan, from the basket or as a copy for a return, and are rekeyed
 * whenever the number changes. Pending documents belong to no single operator, so their changes
 * test the status inside the writing transaction. Messages about a lost race are mostly shown
 * after that transaction has ended.
 */
#include "DocumentBook.h"
#include "PartyGoodsRule.h"
#include "StockDocumentBook.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/ApprovalRefusals.h"
#include "datalayer/postings/StockCheck.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>
#include <functional>
#include <vector>

namespace {

// Lines with this goods number are not real goods: they are left out of the warehouse check and of
// recosting, and of the amount due except on returns.
const QString kPseudoGoods = QStringLiteral("00000000");

} // namespace

// Looks at saved headers only, so a draft's lines may already use the number it returns.
// ProposeNumberForDate looks at both tables.
QString DrawDocNo(const TDocumentKind& kind, const QString& date)
{
    return GetNewDocNoForDate(kind.header, QStringLiteral("gl_djh"), kind.prefix, date);
}

void MoveOwnLines(const TDocumentKind& kind, const QString& from, const QString& to)
{
    if (from == to)
        return;
    // Another seat of the same login may have saved `from` with its own lines:
    // only this seat's lines move.
    ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=? and ").arg(kind.lines) + OwnRow(),
                {to, from, Comm::OperatorName});
}

QString KeepNumberOwn(const TDocumentKind& kind, const QString& number, const QString& date)
{
    TTransaction tx;
    QString inForce = number;
    // Taken by another operator's lines, or saved meanwhile (by another seat).
    if (IsDocNoTakenByOthers(kind.lines, QStringLiteral("gl_djh"), number)
        || HasRowWithValue(kind.header, QStringLiteral("gl_djh"), number)) {
        // Free in both tables: a saved header may outnumber every line.
        inForce = ProposeNumberForDate(kind, date);
        // The move shares a transaction with the test that called for it. Callers must go on with
        // the returned number, as their lines may no longer stand under the one they passed.
        MoveOwnLines(kind, number, inForce);
    }
    tx.Commit();
    return inForce;
}

// Settles the number just before the header is written; it has to run ahead of that insert, or it
// would find the document's own header and renumber it.
QString NumberToSaveUnder(const TDocumentKind& kind, const QString& number, const QString& date)
{
    QString inForce = number;
    if (HasRowWithValue(kind.header, QStringLiteral("gl_djh"), inForce)) {
        // Drawn from headers alone, so another operator's draft may hold this number.
        // KeepNumberOwn below tests for that and, if need be, draws again from both tables.
        const QString fresh = GetNewDocNoForDate(kind.header, QStringLiteral("gl_djh"), kind.prefix, date);
        MoveOwnLines(kind, inForce, fresh);
        inForce = fresh;
    }
    return KeepNumberOwn(kind, inForce, date);
}

namespace {

// A return's pseudo goods lines are the discount of the document it copied,
// which it gives back: they count in its amount due, or a whole-document
// return would owe the party that discount.
bool DueCountsPseudoGoods(const TDocumentKind& kind) { return kind.returnOf != nullptr; }

} // namespace

double OwnLinesTotal(const TDocumentKind& kind, const QString& number)
{
    const bool all = DueCountsPseudoGoods(kind);
    // The pseudo goods number is bound only when the query has a placeholder for it; the flag must
    // steer both places alike.
    QVariantList params{number, Comm::OperatorName};
    if (!all)
        params << kPseudoGoods;
    // Without lines the sum is null, which reads as 0.
    return AsStored(GetSqlValue(QStringLiteral("select sum(%1) from %2 where gl_djh=? and %3%4")
                                    .arg(kind.amount, kind.lines, OwnRow(), all ? QString() : QStringLiteral(" and g_sn<>?")),
                                params)
                        .toDouble());
}

// Pseudo goods lines are counted too, unlike in the amount due.
int OwnLineCount(const TDocumentKind& kind, const QString& number)
{
    return GetSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=? and ").arg(kind.lines) + OwnRow(),
                       {number, Comm::OperatorName})
        .toInt();
}

QString FindGoodsByCode(const QString& code)
{
    // Either column may match the scanned code. If several goods do, the one with the lowest id is
    // taken; the result is empty when none does.
    return GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=? or g_sptm=? order by id limit 1"),
                       {code, code});
}

// The one rounding rule for amounts, wages and line costs. With cs_zjews on, the product is
// rounded to cs_jews places: 3 at 1.234 is 3.702, stored as 3.7 with one place and as 4 with none.
// Otherwise it keeps stored precision.
double LineAmount(double qty, double price)
{
    const double amount = qty * price;
    return IsTrueText(Comm::Param_cs_zjews) ? RoundTo(amount, Comm::Param_cs_jews.toInt()) : AsStored(amount);
}

// Gives the highest id as text, empty when the operator has no line of the goods under this
// number. Lines of other operators are not considered, so a scan does not raise their quantity.
QString OwnNewestLineOf(const TDocumentKind& kind, const QString& number, const QString& goodsSn)
{
    return GetSqlValue(QStringLiteral("select id from %1 where g_sn=? and gl_djh=? and %2 order by id desc limit 1")
                           .arg(kind.lines, OwnRow()),
                       {goodsSn, number, Comm::OperatorName});
}

QString AddScannedGoods(const TDocumentKind& kind, const QString& number, const QString& date, const QString& goodsSn,
                        double price, double cost)
{
    TTransaction tx;
    // The number may change here and take the lines with it, so the search for an existing line
    // must use the number in force.
    const QString inForce = KeepNumberOwn(kind, number, date);
    const QString own = OwnNewestLineOf(kind, inForce, goodsSn);
    const int places = TotalDecimals();
    if (!own.isEmpty() && kind.HasSaleLines()) {
        // The line's discount and cost stay true to the new quantity.
        ExecSqlText(QStringLiteral("update %1 set %2=%2+1,%3=round(%4*%5*(%2+1)+0.000000001,%6),"
                                   "%7=round(%4*%5*(%2+1)+0.000000001,%6),%8=round(%9*(%2+1)+0.000000001,%6) where id=?")
                        .arg(kind.lines, kind.qty, kind.amount, kind.price, kind.rate)
                        .arg(places)
                        .arg(kind.discounted, kind.lineCost, kind.unitCost),
                    {own.toLongLong()});
    } else if (!own.isEmpty()) {
        // Without a rate column the amount is price times the new quantity: 2 at 5 becomes 3 for
        // 15.
        ExecSqlText(QStringLiteral("update %1 set %2=%2+1,%3=round(%4*(%2+1)+0.000000001,%5) where id=?")
                        .arg(kind.lines, kind.qty, kind.amount, kind.price)
                        .arg(places),
                    {own.toLongLong()});
    } else {
        // The first scan of a goods opens a line of quantity 1; later scans raise that line
        // through the branches above.
        InsertLine(kind, {inForce, goodsSn, price, 1, LineAmount(1, price), 1, cost, QString(), QString()});
    }
    tx.Commit();
    return inForce;
}

void InsertLine(const TDocumentKind& kind, const TLineValues& v)
{
    // Columns and params are extended side by side, and the placeholders are made from the number
    // of params. Any new column needs its value appended in the same branch, or the values shift
    // against their columns.
    QString columns = QStringLiteral("gl_djh,g_sn,a_name,a_seat,%1,%2,%3,%4").arg(kind.price, kind.qty, kind.amount, kind.lineNote);
    QVariantList params{v.number, v.goodsSn, Comm::OperatorName, SeatKey(), v.price, v.qty, v.amount, v.note};
    if (kind.HasSaleLines()) {
        columns += QStringLiteral(",%1,%2,%3,%4").arg(kind.rate, kind.discounted, kind.unitCost, kind.lineCost);
        // The amount goes into the discounted column as well, and the line cost is worked out here
        // instead of being taken from the caller.
        params << v.rate << v.amount << v.cost << LineAmount(v.qty, v.cost);
    }
    if (!kind.giftMark.isEmpty()) {
        columns += QLatin1Char(',') + kind.giftMark;
        params << v.gift;
    }
    ExecSqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(kind.lines, columns, QStringList(params.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                params);
}

// False means that nothing was deleted: the line is gone or belongs to another operator or seat.
bool DeleteOwnLine(const TDocumentKind& kind, qint64 lineId)
{
    return ExecSqlText(QStringLiteral("delete from %1 where id=? and ").arg(kind.lines) + OwnRow(),
                       {lineId, Comm::OperatorName})
        > 0;
}

// Lines saved or entered by others under the same number stay, as the row must carry this operator
// and seat.
void DiscardOwnLines(const TDocumentKind& kind, const QString& number)
{
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and ").arg(kind.lines) + OwnRow(),
                {number, Comm::OperatorName});
}

QString SaveDraft(const TDocumentKind& kind, const TDraftHeader& h)
{
    // Lines that each fit may still add up past what the books hold.
    if (!FitsBooks(h.due) || !FitsBooks(h.paid))
        throw EDbError(QStringLiteral("单据金额超出允许范围，不能保存！"));
    // Number, checks, header and balancing form one unit: an exception on the way also undoes a
    // renumbering of the lines.
    TTransaction tx;
    RefuseClosedPeriod(h.date);
    const QString number = NumberToSaveUnder(kind, h.number, h.date);
    // The number now holds the operator's lines alone.
    if (const QString refusal = DocumentGoodsRefusal(kind, number, h.partySn); !refusal.isEmpty())
        throw EDbError(refusal);
    // With settle 0 and cs_xsjgts at 0 the header takes what was paid as its amount due. For 100
    // due and 95 paid it stores 95 and 95; with another setting, 100 and 95.
    const bool spread = h.settle == 0 && Comm::Param_cs_xsjgts == QLatin1String("0");
    TColumnValues values{{QStringLiteral("gl_djh"), number},
                         {kind.party->sn, h.partySn},
                         {QStringLiteral("ck_sn"), h.warehouseSn},
                         {kind.date, h.date},
                         {kind.due, kind.amountSign * (spread ? h.paid : h.due)},
                         {kind.paid, kind.amountSign * h.paid},
                         {QStringLiteral("u_sn"), h.handlerSn},
                         {kind.note, h.note.trimmed()},
                         {QStringLiteral("a_name"), Comm::OperatorName},
                         {kind.status, 0},
                         {kind.checker, QString()},
                         {kind.checkDate, QString()},
                         {kind.settle, h.settle}};
    // The discount starts at 0 and is filled in on approval; kinds without such a column leave it
    // out.
    if (!kind.discount.isEmpty())
        values.emplace_back(kind.discount, 0);
    values.insert(values.end(), kind.headerConstants.begin(), kind.headerConstants.end());
    InsertRow(kind.header, values);
    // Called with the header and lines already in place under the final number, and given the
    // entered figures, 95 and 100 in the example above, not the due that was stored.
    if (h.settle == 0 && !SameFigure(h.due, h.paid) && kind.balance)
        kind.balance(number, h.paid, h.due);
    tx.Commit();
    return number;
}

namespace {

// The header's status, amounts and settlement; false when there is none.
struct THeaderState {
    // The defaults matter: when no header is read, status stays 0, which Approve takes for a
    // document that is gone, not approved.
    qint64 id = 0;
    int status = 0;
    double due = 0;
    double paid = 0;
    int settle = 0;
    QString warehouse;
    QString party;
};

bool ReadHeaderState(const TDocumentKind& kind, const QString& number, THeaderState& s)
{
    // A number can have more than one header row. Sorting by status downwards puts an approved row
    // ahead of pending copies, so a posted document is not mistaken for an open one; among equals
    // the lowest id wins.
    TQuery& q = OpenSelect(QStringLiteral("select id,%1,%2,%3,%4,ck_sn,%6 from %5 where gl_djh=? order by %1 desc,id limit 1")
                               .arg(kind.status, kind.due, kind.paid, kind.settle, kind.header, kind.party->sn),
                           {number});
    const bool found = !q.IsEmpty();
    if (found) {
        s.id = q.Fields(0).AsInteger();
        s.status = int(q.Fields(1).AsInteger());
        s.due = q.Fields(2).AsFloat();
        s.paid = q.Fields(3).AsFloat();
        s.settle = int(q.Fields(4).AsInteger());
        s.warehouse = q.Fields(5).AsString();
        s.party = q.Fields(6).AsString();
    }
    q.Close();
    return found;
}

// Leaves one header for the posting to work on. Approved rows are spared whatever their id.
void DeletePendingCopies(const TDocumentKind& kind, const QString& number, qint64 keepId)
{
    ExecSqlText(QStringLiteral("delete from %1 where %2=0 and gl_djh=? and id<>?").arg(kind.header, kind.status),
                {number, keepId});
}

// What an approval asks before it posts: whether the stock may go short, and
// the kind's own question. Empty texts when there is nothing to ask.
struct TApprovalQuestions {
    // The texts themselves are compared, so a question whose wording or figures have changed
    // counts as a new one.
    QString shortage;
    QString kindQuestion;
    bool operator==(const TApprovalQuestions&) const = default;
};

// Run once before the operator is asked and again inside the transaction; both runs must go
// through here, or their texts could differ and the approval would ask without end.
TApprovalQuestions ApprovalQuestions(const TDocumentKind& kind, const QString& number, const THeaderState& s)
{
    return {kind.TakesStock() ? CheckStockShortage(number, s.warehouse, kind.prefix) : QString(),
            kind.approvalQuestion ? kind.approvalQuestion(number) : QString()};
}

// The lines are tested first. When there are none the header is not read and s keeps its defaults,
// so the caller reports the document as gone.
bool PendingWithLines(const TDocumentKind& kind, const QString& number, THeaderState& s)
{
    return !GetFirstId(kind.lines, QStringLiteral("gl_djh"), number).isEmpty() && ReadHeaderState(kind, number, s)
        && s.status == 0;
}

// Only Posted leads to a commit; the other steps drop whatever the transaction has done so far.
enum class TApprovalStep { Posted, Stopped, Gone, AskAgain };

// The approval's writes, inside its transaction: the questions are read again
// and must be the ones answered, or they are asked again (stock or the
// customer's balance moved meanwhile); `correct` writes the dialog's
// corrections before the posting.
TApprovalStep ApproveAnswered(const TDocumentKind& kind, const QString& number, const TApprovalQuestions& answered,
                              const std::function<void(const THeaderState&)>& correct, QString& refusal)
{
    // Deleted, or its lines moved away, by another operator since the question.
    refusal = DocumentGone(number);
    // The refusal is set beforehand, so both exits with Gone already carry their text.
    if (GetFirstId(kind.lines, QStringLiteral("gl_djh"), number).isEmpty())
        return TApprovalStep::Gone;
    ResolveDraftDocNo(number, kind.prefix);
    THeaderState s;
    if (!ReadHeaderState(kind, number, s))
        return TApprovalStep::Gone;
    // Copies are removed before the status is judged. If the approval then stops, their removal is
    // undone with the rest.
    DeletePendingCopies(kind, number, s.id);
    if (s.status == 1) {
        refusal = AlreadyPosted(number);
        return TApprovalStep::Stopped;
    }
    // Lines or the party changed by another operator since the question.
    refusal = DocumentGoodsRefusal(kind, number, s.party);
    if (!refusal.isEmpty())
        return TApprovalStep::Stopped;
    // The refusal is empty at this point, so the caller shows no message and simply starts another
    // round.
    if (ApprovalQuestions(kind, number, s) != answered)
        return TApprovalStep::AskAgain;
    // Runs at most once per approval, since asking again leaves before this line. If the posting
    // refuses, the corrections are undone with it.
    correct(s);
    refusal = kind.post(number);
    return refusal.isEmpty() ? TApprovalStep::Posted : TApprovalStep::Stopped;
}

// The approval steps shared by checkDj and the approval dialog. Questions and
// refusals are shown with no transaction open, so that no other operator
// waits on this one's write lock while a message is on screen.
TApprovalOutcome Approve(const TDocumentKind& kind, const QString& number,
                         const std::function<void(const THeaderState&)>& correct)
{
    // Each round reads the document afresh and ends in an answer unless the questions changed
    // between asking and posting.
    for (;;) {
        THeaderState s;
        if (!PendingWithLines(kind, number, s)) {
            // Another operator won the race, or took the document away: what
            // was typed for it is not taken, and the operator is told.
            const bool approved = s.status == 1;
            ShowMsg(approved ? AlreadyPosted(number) : DocumentGone(number));
            return approved ? TApprovalOutcome::Refused : TApprovalOutcome::Gone;
        }
        // Refused before anything is asked.
        if (const QString refusal = DocumentGoodsRefusal(kind, number, s.party); !refusal.isEmpty()) {
            ShowMsg(refusal);
            return TApprovalOutcome::Refused;
        }
        const TApprovalQuestions asked = ApprovalQuestions(kind, number, s);
        if (!AcceptStockShortage(asked.shortage))
            return TApprovalOutcome::Refused;
        if (!asked.kindQuestion.isEmpty() && !AskYesNo(asked.kindQuestion))
            return TApprovalOutcome::Refused;
        QString refusal;
        TApprovalStep step;
        {
            // The inner block ends the transaction before the refusal is shown.
            TTransaction tx;
            step = ApproveAnswered(kind, number, asked, correct, refusal);
            if (step == TApprovalStep::Posted)
                tx.Commit();
        }
        if (!refusal.isEmpty())
            ShowMsg(refusal);
        switch (step) {
        case TApprovalStep::Posted:
            return TApprovalOutcome::Posted;
        case TApprovalStep::Stopped:
            return TApprovalOutcome::Refused;
        case TApprovalStep::Gone:
            return TApprovalOutcome::Gone;
        // Leaves the switch, not the loop, so the questions are put again with their new texts.
        case TApprovalStep::AskAgain:
            break;
        }
    }
}

} // namespace

bool ApproveDocument(const TDocumentKind& kind, const QString& number)
{
    // Approves with the figures as saved. With settle 0 the gap between due and paid becomes the
    // discount: 100 due and 95 paid record 5.
    return Approve(kind, number, [&kind](const THeaderState& s) {
        if (s.settle == 0)
            ExecSqlText(QStringLiteral("update %1 set %2=? where id=?").arg(kind.header, kind.discount),
                        {AsStored(s.due - s.paid), s.id});
    }) == TApprovalOutcome::Posted;
}

TApprovalOutcome ApproveWithCorrection(const TDocumentKind& kind, const TApproval& a)
{
    return Approve(kind, a.number, [&](const THeaderState& s) {
        // For a plain document with 100 due and 95 paid on settle 0, a cs_xsjgts of 0 stores 95 as
        // due and no discount; another setting keeps 100 and records 5. With any other settle the
        // due stays and the discount is 0.
        double due = s.due;
        double discount = 0;
        if (a.settle == 0) {
            discount = AsStored(s.due - a.paid);
            if (Comm::Param_cs_xsjgts == QLatin1String("0")) {
                due = a.paid;
                discount = 0;
            }
        }
        // Written by header id, as read in this transaction, so it meets the same row whose status
        // was just checked.
        ExecSqlText(QStringLiteral("update %1 set %2=?,%3=?,%4=?,%5=? where id=?")
                        .arg(kind.header, kind.paid, kind.due, kind.settle, kind.note),
                    {kind.amountSign * a.paid, due, a.settle, a.note, s.id});
        if (!kind.discount.isEmpty())
            ExecSqlText(QStringLiteral("update %1 set %2=? where id=?").arg(kind.header, kind.discount),
                        {discount, s.id});
        // Compares the paid amount with the due given by the dialog, not the one read from the
        // header, and runs before the posting.
        if (a.settle == 0 && !SameFigure(a.paid, a.due) && kind.balance)
            kind.balance(a.number, a.paid, a.due);
    });
}

bool DeletePending(const TDocumentKind& kind, const QString& number)
{
    // The delete doubles as the test: it removes only headers with status 0, and a count of 0
    // means that there was nothing pending to remove. Lines follow only after that.
    TTransaction tx;
    // Approved meanwhile by another operator: its lines are posted and stay.
    if (ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and %2=0").arg(kind.header, kind.status), {number})
        == 0) {
        // Deleted meanwhile instead, the list's refresh shows it gone.
        if (!GetFirstId(kind.header, QStringLiteral("gl_djh"), number).isEmpty())
            ShowMsg(kApprovedMeanwhile);
        return false;
    }
    // No operator condition here, because a saved document may hold lines entered by several
    // people.
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=?").arg(kind.lines), {number});
    // Kinds whose deletion is not logged have no prefix.
    if (!kind.deleteLogPrefix.isEmpty())
        WriteLog(kind.deleteLogPrefix + number);
    tx.Commit();
    return true;
}

// Lowest and highest status must both be 0, so a single approved copy under the number is enough
// to say no. Without a header both are empty and the answer is no as well.
bool StillPending(const TDocumentKind& kind, const QString& number)
{
    return GetSqlValue(QStringLiteral("select min(%1) from %2 where gl_djh=?").arg(kind.status, kind.header), {number})

        == QLatin1String("0")
        && GetSqlValue(QStringLiteral("select max(%1) from %2 where gl_djh=?").arg(kind.status, kind.header), {number})

        == QLatin1String("0");
}

namespace {

// The line's delete inside its transaction; false when the document was approved meanwhile.
bool DeleteLineOfPending(const TDocumentKind& kind, qint64 lineId, const QString& number, bool& last)
{
    // The status is tested and the line deleted in one transaction, so no approval can be accepted
    // on the strength of an earlier look at the list.
    TTransaction tx;
    if (!StillPending(kind, number))
        return false;
    ExecSqlText(QStringLiteral("delete from %1 where id=? and gl_djh=?").arg(kind.lines), {lineId, number});
    // Looked up after the delete. The header goes with the last line, as a saved document without
    // lines could not be approved: PendingWithLines would turn it down.
    last = GetFirstId(kind.lines, QStringLiteral("gl_djh"), number).isEmpty();
    if (last)
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and %2=0").arg(kind.header, kind.status), {number});
    tx.Commit();
    return true;
}

} // namespace

// True tells the caller that no pending document is left to show: its last line went, or it was
// approved or removed meanwhile. False means that lines remain.
bool DeletePendingLine(const TDocumentKind& kind, qint64 lineId, const QString& number)
{
    bool last = false;
    if (DeleteLineOfPending(kind, lineId, number, last))
        return last;
    // The helper has returned and its transaction is closed, so the message holds up no one.
    ShowMsg(kApprovedMeanwhile);
    return true;
}

// Brings a pending header back in line after its lines have changed.
void UpdatePendingAmounts(const TDocumentKind& kind, const QString& number, const QString& paidFollowsDue)
{
    TTransaction tx;
    const QString sum = QStringLiteral("select sum(%1) from %2 where gl_djh=?").arg(kind.amount, kind.lines);
    const double total = GetSqlValue(sum, {number}).toDouble();
    // Lines of 100 and a pseudo goods line of -5 give a total of 95. The due is 100 on an ordinary
    // document and 95 on a return.
    const double due = DueCountsPseudoGoods(kind)
        ? total
        : GetSqlValue(sum + QStringLiteral(" and g_sn<>?"), {number, kPseudoGoods}).toDouble();
    const QString settle = GetSqlValue(
        QStringLiteral("select %1 from %2 where gl_djh=? and %3=0").arg(kind.settle, kind.header, kind.status),
        {number});
    // With settle 1 and a true paidFollowsDue only the due is rewritten and the paid figure stays
    // as entered. In the other cases paid takes the total of all lines, pseudo goods included. If
    // no header is pending, settle is empty and the update finds no row.
    if (settle == QLatin1String("1") && IsTrueText(paidFollowsDue))
        ExecSqlText(
            QStringLiteral("update %1 set %2=? where gl_djh=? and %3=0").arg(kind.header, kind.due, kind.status),
            {AsStored(kind.amountSign * due), number});
    else
        ExecSqlText(QStringLiteral("update %1 set %2=?,%3=? where gl_djh=? and %4=0")
                        .arg(kind.header, kind.due, kind.paid, kind.status),
                    {AsStored(kind.amountSign * due), AsStored(kind.amountSign * total), number});
    tx.Commit();
}

// The condition is pasted into the where clause as it stands: it must be empty or begin with
// "and", and hold no placeholders, since the parameters are fixed here. It runs in the caller's
// transaction and leaves the basket as it is.
void InsertStagedLines(const TDocumentKind& kind, const QString& number, const QString& condition)
{
    QString columns = QStringLiteral("gl_djh,%1,%2,%3,g_sn,a_name,a_seat,%4").arg(kind.price, kind.qty, kind.amount,
                                                                                   kind.lineNote);
    // Names and sources are matched by position, so each branch below must extend both by the same
    // number of columns in the same order. Operator and seat come from the staged row.
    QString values = QStringLiteral("?,ts_dj,ts_sl,ts_zje,g_sn,a_name,a_seat,t_ph");
    if (kind.HasSaleLines()) {
        columns += QStringLiteral(",%1,%2,%3,%4,g_xlh").arg(kind.rate, kind.discounted, kind.unitCost, kind.lineCost);
        // ts_zje is used a second time, for the discounted amount.
        values += QStringLiteral(",ts_dzl,ts_zje,ts_cbj,ts_zcb,g_xlh");
    }
    if (!kind.giftMark.isEmpty()) {
        columns += QLatin1Char(',') + kind.giftMark;
        values += QStringLiteral(",coalesce(t_zp,'')");
    }
    QVariantList params{number, Comm::OperatorName};
    QString onePerGoods;
    if (kind.onePerGoods) {
        // For kinds that allow a goods once per document, goods already under the number are
        // skipped, whoever entered them. The number is bound again because this clause comes after
        // the operator's placeholder.
        onePerGoods = QStringLiteral(" and g_sn not in (select g_sn from %1 where gl_djh=?)").arg(kind.lines);
        params << number;
    }
    ExecSqlText(QStringLiteral("insert into %1 (%2) select %3 from jxc_tempspxf where %4 %5%6 order by id")
                    .arg(kind.lines, columns, values, OwnRow(), condition, onePerGoods),
                params);
}

void MoveStagedLines(const TDocumentKind& kind, const QString& number)
{
    TTransaction tx;
    // Rows without goods are blank entries of the basket; left in, they would become document
    // lines.
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where (g_sn='' or g_sn is null) and ") + OwnRow(),
                {Comm::OperatorName});
    InsertStagedLines(kind, number, QString());
    // After the insert, which reads from the basket; both are in one transaction, so the picks are
    // not lost if the insert fails.
    ClearOperatorTemp();
    tx.Commit();
}

bool MoveStagedLinesIntoPending(const TDocumentKind& kind, const QString& number)
{
    {
        // The extra block ends the transaction before the message below. Here the basket is
        // emptied either way, so that picks meant for this document do not turn up in the next
        // one.
        TTransaction tx;
        if (StillPending(kind, number)) {
            ExecSqlText(QStringLiteral("delete from jxc_tempspxf where (g_sn='' or g_sn is null) and ") + OwnRow(),
                        {Comm::OperatorName});
            InsertStagedLines(kind, number, QString());
            ClearOperatorTemp();
            tx.Commit();
            return true;
        }
    }
    // The picks have no document left to go to.
    ClearOperatorTemp();
    ShowMsg(kApprovedMeanwhile);
    return false;
}

// Fills a return from the document it returns: the header's values go back to the caller, the
// lines are inserted under number. The kind must have returnOf set.
TCopiedHeader CopyWholeDocument(const TDocumentKind& kind, const QString& number, const QString& source)
{
    const TDocumentKind& from = *kind.returnOf;
    const TDocumentParty& p = *from.party;
    TTransaction tx;
    TCopiedHeader h;
    // The joins are inner ones, so a source whose party, warehouse or handler has no master row
    // counts as not found and no lines are copied.
    TQuery& q = OpenSelect(QStringLiteral("select a.%1,a.%2,a.%3,b.%4,c.ck_name,d.u_name from %5 a,%6 b,jxc_ckxx c,"
                                          "jxc_user d where a.%1=b.%1 and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and "
                                          "a.gl_djh=?")
                               .arg(p.sn, from.paid, from.note, p.name, from.header, p.table),
                           {source});
    h.found = !q.IsEmpty();
    if (h.found) {
        h.partySn = q.Fields(0).AsString();
        h.paid = q.Fields(1).AsFloat();
        h.note = q.Fields(2).AsString();
        h.partyName = q.Fields(3).AsString();
        h.warehouseName = q.Fields(4).AsString();
        h.handlerName = q.Fields(5).AsString();
    }
    q.Close();
    if (!h.found)
        return h;
    QString targets, sources;
    // Each pair names a column of the return and the source column that fills it. The leading
    // commas let both lists follow the fixed columns, and an empty list adds nothing.
    for (const auto& [target, sourceColumn] : kind.returnCopyColumns) {
        targets += QLatin1Char(',') + target;
        sources += QLatin1Char(',') + sourceColumn;
    }
    // All lines of the source are taken, whoever entered them and pseudo goods included, but they
    // are entered for the current operator and seat, so that they form this operator's draft. The
    // first arg call fills %1 to %9, the second %10 to %12.
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,a_seat,%5%6) select ?,%7,%8,%9,g_sn,?,seat(),%10%11 "
                               "from %12 where gl_djh=? order by id")
                    .arg(kind.lines, kind.price, kind.qty, kind.amount, kind.lineNote, targets, from.price, from.qty,
                         from.amount)
                    .arg(from.lineNote, sources, from.lines),
                {number, Comm::OperatorName, source});
    tx.Commit();
    return h;
}

// Each table proposes its own next number and the greater one is free in both: 00004 by lines and
// 00007 by headers give 00007. Comparing as text works because prefix, day and serial length are
// the same.
QString FreeNumberOfDate(const QString& lines, const QString& header, const QString& prefix, const QString& date)
{
    const QString byLines = GetNewDocNoForDate(lines, QStringLiteral("gl_djh"), prefix, date);
    const QString byHeaders = GetNewDocNoForDate(header, QStringLiteral("gl_djh"), prefix, date);
    return qMax(byLines, byHeaders);
}

QString NumberForNewDate(const QString& lines, const QString& header, const QString& prefix, const QString& number,
                         const QString& proposed, const QString& date)
{
    // A proposal equal to the present number is not taken: the header and lines found under it are
    // the document's own.
    const bool taken = proposed != number
        && (HasRowWithValue(header, QStringLiteral("gl_djh"), proposed)
            || HasRowWithValue(lines, QStringLiteral("gl_djh"), proposed));
    // A proposal is kept only if it belongs to the new date and is still free, otherwise the next
    // free number of that date is drawn.
    return IsDocNoOfDate(proposed, prefix, date) && !taken ? proposed : FreeNumberOfDate(lines, header, prefix, date);
}

QString ProposeNumberForDate(const TDocumentKind& kind, const QString& date)
{
    return FreeNumberOfDate(kind.lines, kind.header, kind.prefix, date);
}

// Gives the first goods on the document without a stock row in the warehouse, empty when there is
// none or the kind does not check the header's warehouse. The quantity in stock plays no part.
QString GoodsMissingFrom(const TDocumentKind& kind, const QString& number, const QString& warehouseSn)
{
    if (!kind.ChecksHeaderWarehouse())
        return QString();
    return GetSqlValue(QStringLiteral("select g_sn from %1 where g_sn<>? and gl_djh=? and g_sn not in "
                                      "(select g_sn from jxc_kcsp where ck_sn=?) order by id limit 1")
                           .arg(kind.lines),
                       {kPseudoGoods, number, warehouseSn});
}

// Lines are costed in the warehouse they leave: moved to another one, every
// line (the pseudo goods aside) takes that warehouse's cost as of the date.
void CostLinesIn(const TDocumentKind& kind, const QString& number, const QString& warehouseSn, const QString& date)
{
    TQuery& q = OpenSelect(
        QStringLiteral("select id,g_sn,%1 from %2 where gl_djh=? and g_sn<>? order by id").arg(kind.qty, kind.lines),
        {number, kPseudoGoods});
    struct TCost {
        qint64 id;
        double unit, line;
    };
    // Costs are gathered first and written after the query is closed, so the table is not updated
    // while it is being read.
    std::vector<TCost> costs;
    for (q.First(); !q.Eof(); q.Next()) {
        // Only the first ten characters of the date are passed, which cuts off a time of day if
        // there is one.
        const double unit = kind.costPrice(q.Fields(1).AsString(), warehouseSn, date.left(10));
        costs.push_back({q.Fields(0).AsInteger(), unit, LineAmount(q.Fields(2).AsFloat(), unit)});
    }
    q.Close();
    for (const TCost& c : costs)
        ExecSqlText(QStringLiteral("update %1 set %2=?,%3=? where id=?").arg(kind.lines, kind.unitCost, kind.lineCost),
                    {c.unit, c.line, c.id});
}

// Changes the header of a pending document and returns the number it then has; an empty result
// means that nothing was changed. The goods are checked against the new warehouse and party before
// anything is written.
QString ChangeHeader(const TDocumentKind& kind, const THeaderChange& c)
{
    TTransaction tx;
    RefuseClosedPeriod(c.date);
    if (!GoodsMissingFrom(kind, c.number, c.warehouseSn).isEmpty()
        || !DocumentGoodsRefusal(kind, c.number, c.partySn).isEmpty())
        return QString();
    // Must be read before the update below overwrites it, as it decides whether the lines need new
    // costs.
    const QString wasIn = GetSqlValue(
        QStringLiteral("select ck_sn from %1 where gl_djh=? and %2=0").arg(kind.header, kind.status), {c.number});
    // The number carries its day, so only a change of date calls for another one.
    const QString number = c.dateChanged
        ? NumberForNewDate(kind.lines, kind.header, kind.prefix, c.number, c.proposed, c.date)
        : c.number;
    // Approved or deleted meanwhile: nothing to change.
    if (ExecSqlText(QStringLiteral("update %1 set gl_djh=?,%2=?,ck_sn=?,u_sn=?,%3=? where gl_djh=? and %4=0")
                        .arg(kind.header, kind.party->sn, kind.date, kind.status),
                    {number, c.partySn, c.warehouseSn, c.handlerSn, c.date, c.number})
        == 0)
        return QString();
    // All operators' lines follow the header, and only after the update above has proved the
    // document pending. When the number is unchanged, this writes back the same value.
    ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=?").arg(kind.lines), {number, c.number});
    // Comes after the lines have moved, because they are looked up under the new number. A new
    // date in the same warehouse leaves the costs as they are.
    if (kind.costPrice && wasIn != c.warehouseSn)
        CostLinesIn(kind, number, c.warehouseSn, c.date);
    tx.Commit();
    return number;
}
