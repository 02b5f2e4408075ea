#pragma once
#include "datalayer/sql/Prompt.h"
#include "DocumentKind.h"
#include <QString>

// The writes every document window shares, each one transaction whose checks
// run inside it. An unsaved document is the lines of one number entered by one
// operator on one seat (Seat.h); everything here touches only those own lines
// unless it says otherwise.

// The provisional number of a date, drawn on the header table.
QString DrawDocNo(const TDocumentKind& kind, const QString& date);
// The operator's own lines of `from` move to `to`.
void MoveOwnLines(const TDocumentKind& kind, const QString& from, const QString& to);
// When another operator's (or another seat's) lines hold the number, draws a fresh one for the
// date on the line table and moves the operator's own lines to it. Returns
// the number in force.
QString KeepNumberOwn(const TDocumentKind& kind, const QString& number, const QString& date);
// The number a draft is saved under, inside the save's transaction: a number
// saved meanwhile gives way to the next free one of the header table, and the
// result is then kept the operator's own (KeepNumberOwn).
QString NumberToSaveUnder(const TDocumentKind& kind, const QString& number, const QString& date);
// The next number of the date free in both the line and the header table.
QString FreeNumberOfDate(const QString& lines, const QString& header, const QString& prefix, const QString& date);
// The number a pending document (`number`) takes for its new date: the one
// proposed, unless that is no number of the date (the date was confirmed
// before the number followed it) or, not being the document's own, a header
// or anyone's lines hold it; then the next free number of the date.
QString NumberForNewDate(const QString& lines, const QString& header, const QString& prefix, const QString& number,
                         const QString& proposed, const QString& date);

// The operator's own lines of the number: their amount (pseudo goods left
// out, except in a return, where they are the copied document's discount) and
// how many there are.
double OwnLinesTotal(const TDocumentKind& kind, const QString& number);
int OwnLineCount(const TDocumentKind& kind, const QString& number);

// The id of the operator's own newest line of the goods in the number; empty when none.
QString OwnNewestLineOf(const TDocumentKind& kind, const QString& number, const QString& goodsSn);
// The goods whose code or barcode is `code`; empty when none.
QString FindGoodsByCode(const QString& code);
// One more of the goods on the operator's own newest line of it (amount
// recomputed), or a new line of quantity 1 at `price`. Returns the number in
// force (a new line may renumber, see KeepNumberOwn).
// Sales lines: the repeated scan recomputes the discounted amount and cost;
// a new line carries `cost`.
QString AddScannedGoods(const TDocumentKind& kind, const QString& number, const QString& date, const QString& goodsSn,
                        double price, double cost = 0);

// One line of the operator; the sales columns only where the kind has them.
struct TLineValues {
    QString number;
    QString goodsSn;
    double price = 0;
    double qty = 0;
    double amount = 0;
    double rate = 1;
    double cost = 0;
    QString note;
    QString gift;
};
void InsertLine(const TDocumentKind& kind, const TLineValues& values);
// The amount of quantity × price as the settings round it.
double LineAmount(double qty, double price);

// Deletes one of the operator's own lines; false when the line is not theirs.
bool DeleteOwnLine(const TDocumentKind& kind, qint64 lineId);
// Deletes all of the operator's own lines of the number.
void DiscardOwnLines(const TDocumentKind& kind, const QString& number);

// The header a save writes.
struct TDraftHeader {
    QString number;
    QString date;
    QString partySn;
    QString warehouseSn;
    QString handlerSn;
    QString note;
    double due = 0;
    double paid = 0;
    int settle = 0;
};
// Writes the pending header: the "is this number taken" tests (by a saved
// header, by another operator's lines), the renumbering that moves the
// operator's lines, the header and the settlement balance, all in one
// transaction. Returns the number saved under; a document holding goods its
// kind's rule refuses to the party (PartyGoodsRule.h) is refused with an
// EDbError naming the goods, nothing written.
QString SaveDraft(const TDocumentKind& kind, const TDraftHeader& header);

// How an approval ended; every refusal was told to the operator. Gone: the
// document was deleted, or its lines moved away, since it was chosen.
enum class TApprovalOutcome { Posted, Refused, Gone };

// checkDj: approves one pending document (the unpaid rest a discount under
// settlement 0) and posts it through the kind's posting; one transaction.
// False when nothing was approved: among other refusals, a document holding
// goods its kind's rule refuses to the party, told by name, and a document
// gone meanwhile.
bool ApproveDocument(const TDocumentKind& kind, const QString& number);

// The approval dialog's own approve: paid, settlement and note corrected at
// the moment of approval, balancing under settlement 0, then the posting.
struct TApproval {
    QString number;
    double due = 0; // as the pending list showed it
    double paid = 0;
    int settle = 0;
    QString note;
};
TApprovalOutcome ApproveWithCorrection(const TDocumentKind& kind, const TApproval& approval);

// Deletes a pending document (header and every line) and logs it; false,
// with nothing deleted, when it is no longer pending (approved meanwhile:
// refused with kApprovedMeanwhile).
bool DeletePending(const TDocumentKind& kind, const QString& number);
// Inside the caller's transaction: the number is a pending document (and not
// also an approved one).
bool StillPending(const TDocumentKind& kind, const QString& number);
// Deletes one line of a pending document; when it was the last, the header
// goes too. True when the header was deleted, or when the document was
// approved meanwhile (refused with kApprovedMeanwhile): the list is stale.
bool DeletePendingLine(const TDocumentKind& kind, qint64 lineId, const QString& number);
// updateCheckShdjYfje: the pending header's amounts after its lines changed.
void UpdatePendingAmounts(const TDocumentKind& kind, const QString& number, const QString& paidFollowsDue);

// The operator's staged rows (jxc_tempspxf) meeting `condition` (an SQL
// "and …" of our own, never typed text) become lines of the number in staging
// order, inside the caller's transaction.
void InsertStagedLines(const TDocumentKind& kind, const QString& number, const QString& condition);
// The operator's staged rows (jxc_tempspxf) become lines of the number in
// staging order; the staging is emptied. One transaction.
void MoveStagedLines(const TDocumentKind& kind, const QString& number);

// The same into a pending document, refused with kApprovedMeanwhile (and the
// staging emptied) when it was approved meanwhile. False when refused.
bool MoveStagedLinesIntoPending(const TDocumentKind& kind, const QString& number);

// A whole-document return: the header of the source document (of the kind's
// returnOf) and a copy of every line of it under `number` and the operator,
// as they are (quantities and amounts positive). One transaction.
struct TCopiedHeader {
    bool found = false;
    QString partySn, partyName, warehouseName, handlerName, note;
    double paid = 0;
};
TCopiedHeader CopyWholeDocument(const TDocumentKind& kind, const QString& number, const QString& source);

// The header change of a pending document.
struct THeaderChange {
    QString number; // as it stands
    QString proposed; // the number shown for the new date
    QString date;
    bool dateChanged = false;
    QString partySn, warehouseSn, handlerSn;
};
// The next free number of the date in the line table or the header table, whichever is higher.
QString ProposeNumberForDate(const TDocumentKind& kind, const QString& date);
// For a kind whose header change checks the warehouse: the first goods of the
// document without a stock row in the warehouse (the pseudo goods aside);
// empty when none.
QString GoodsMissingFrom(const TDocumentKind& kind, const QString& number, const QString& warehouseSn);
// Writes the change and moves every line of the document (all operators) to
// the number in force; refused when the document holds goods its kind's rule
// refuses to the new party (PartyGoodsRule.h). A changed date takes the
// proposal, which the next free number of the date replaces when it is no
// number of that date or another document or anyone's unsaved lines hold it.
// Moved to another warehouse, the lines of a kind that costs them take that
// warehouse's cost. One transaction whose checks (warehouse, party's goods)
// run inside it.
// Returns the number in force; empty, with nothing written, when a check
// fails or the document is no longer pending.
QString ChangeHeader(const TDocumentKind& kind, const THeaderChange& change);
