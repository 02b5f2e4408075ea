#pragma once
#include <QString>

// Receivable and payable documents, rows of jxc_ysyfk_dj: registrations of an
// amount owed (YS by a customer, YF to a supplier) and collections and
// payments (SK, FK), which may carry a write-off. Approval posts a document to
// the party ledger jxc_ysyfk and re-walks the party's balances; withdrawal
// removes exactly what approval wrote. Every save, delete, approval and
// withdrawal is one transaction that reads the document by its number inside
// it, so two operators (or two stale lists) never post or undo one document
// twice and never change or delete an approved one.

// What a kind keeps where, and its texts.
struct TPartyDocKind {
    const char* prefix;      // k_djlx and number prefix: YS, SK, YF, FK
    const char* partyKind;   // k_type: kh or ghs
    const char* partyTable;  // jxc_khxx or jxc_ghsxx
    const char* partyCode;   // kh_sn or ghs_sn
    const char* partyName;   // kh_name or ghs_name
    const char* partyWord;   // 客户 or 供货商, in the log notes
    const char* settleText;  // k_fkfs of a new document
    const char* entryText;   // k_djtxt
    const char* amountField; // k_yfje (registrations) or k_sfje
    bool collects;           // a collection or payment: k_flag -1, may carry a write-off
    // The write-off of a collection or payment: its ledger row and stock-ledger row.
    const char* writeOffPrefix;
    const char* writeOffSettle;
    const char* writeOffText;
    const char* writeOffNote;
    const char* writeOffFlag; // gl_flag: xs (its profit is the amount) or cj (no profit)
    const char* addLog;       // followed by the party name, "，金额：" and the amount
    const char* modifyLog;
    const char* approveLog;
    const char* withdrawLog;  // SK also names the number
};

// The kind of a number's prefix (YS, SK, YF, FK); nullptr for any other.
const TPartyDocKind* PartyDocKindOf(const QString& prefix);

// A document as the entry dialog gives it.
struct TPartyDocDraft {
    QString prefix;
    QString number; // empty: a new document, its number drawn in the save
    QString date;   // yyyy-MM-dd
    QString partySn;
    QString handlerSn;
    double amount = 0;
    double writeOff = 0;
    QString note;
};

// Saves a new document (drawing its number for its date, which is written
// back into draft.number) or a pending one's date, handler, amounts and note,
// with its log row. Empty when saved, else the refusal ("该单据已审核，不能修改！"
// when it was approved meanwhile), nothing written.
QString SavePartyDoc(TPartyDocDraft& draft);
// Deletes a pending document (a collection also logs it). Empty when deleted,
// else the refusal ("该单据已审核，不能删除！"), nothing written.
QString DeletePartyDoc(const QString& number);

// Approval and withdrawal by number. Empty when done, else the refusal, with
// nothing written: a document already approved (or, for a withdrawal, still
// pending) or missing.
QString PostPartyDoc(const QString& number);
QString UnpostPartyDoc(const QString& number);
// The same, showing the refusal; true when done.
bool ApprovePartyDoc(const QString& number);
bool WithdrawPartyDoc(const QString& number);

// Whether the document is approved, as the books say now (not a list read earlier).
bool IsPartyDocApproved(const QString& number);
// The name of the kind's party (customer or supplier); empty when it is gone.
QString PartyDocPartyName(const TPartyDocKind& kind, const QString& partySn);

// The shortest decimal text of an amount, as the log notes and prints give it.
QString PartyAmountText(double amount);
