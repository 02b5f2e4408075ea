#pragma once
#include <QString>

// Customers and suppliers as their add and modify dialogs save them, with the
// opening receivable or payable: an approved "YS" or "YF" document and its
// first ledger row. Each save is one transaction.
enum class TPartyKind { Customer, Supplier };

// What the dialogs hold, as typed; the save trims and sanitises.
struct TPartyRecord {
    QString name;
    QString contact;
    QString tele;
    QString address;
    QString note;
    bool isDefault = false;
    bool forbid = false;
    QString typeSn;   // customers only: kt_sn
    QString typeName; // kt_name, or a supplier's gt_name (may be empty)
    QString zone;     // a region not listed yet is added
    double amount = 0; // the opening amount
    QString searchCode; // set by the save: from the name
};

// "kh" or "ghs", the party kind of the receivables and payables ledger.
QString PartyLedgerKind(TPartyKind kind);
// The stored form of a typed name, as the duplicate probes compare it.
QString PartyStoredName(const QString& typed);
// Another record (not the one with this id; 0 for none) has the name.
bool PartyNameTaken(TPartyKind kind, const QString& typedName, qint64 exceptId = 0);

// Adds the party under the next code and returns the code; an opening amount
// other than 0 is written as its opening document and ledger row.
QString AddParty(TPartyKind kind, const TPartyRecord& record);
// Adds the party as a spreadsheet import read it: every text stored as it
// stands (the caller trims and cuts), the search code from the name, the
// opening document noted "导入时应收款" / "导入时应付款". Returns the code.
QString ImportParty(TPartyKind kind, const TPartyRecord& asRead);
// Saves the party's fields. The opening amount is written only when
// openingEditable (OpeningBalanceEditable at the dialog's activation); a
// rename rewrites the ledger's copies of the name (by code and kind).
void ModifyParty(TPartyKind kind, const QString& code, const TPartyRecord& record, bool openingEditable);

// The newest ledger row of the party is its opening balance, so nothing was
// posted since and the opening amount may still be changed.
bool OpeningBalanceEditable(TPartyKind kind, const QString& code);
// Writes the opening document (born approved) and its ledger row in place of
// any earlier opening entry of the party, and re-walks its balance; every other
// entry (a carry-forward row, later postings) stays. Returns the document
// number, empty when the amount is 0 (nothing written). The document's note is
// the dialogs' unless another is given. Dated today, it is refused (EDbError,
// the closed-period refusal) while today lies in a closed period.
QString WriteOpeningBalance(TPartyKind kind, const QString& code, double amount, const QString& note = {});

// Sets the search code by hand (upper-cased, sanitised).
void SetPartySearchCode(TPartyKind kind, qint64 id, const QString& typedCode);

// Renames a customer type (price level); the customers of that level carry
// the new name, matched by the level's code.
void RenameCustomerType(const QString& typeSn, const QString& typedName);
