#pragma once
#include <QString>

// Whether a master record is still referred to, and the rules that keep a
// referred record from being deleted. Each kind has one probe over every
// table that names it by code, pending and approved documents alike, so no
// delete can orphan a document, a ledger row or a stock row.
enum class TMasterKind { Customer, Supplier, Warehouse, Department, Employee };

// A row referring to the record: its table and document number (empty for
// rows without one, such as stock rows). Found() is false when none does.
struct TMasterUse {
    QString table;
    QString docNo;
    bool Found() const { return !table.isEmpty(); }
};
TMasterUse FindMasterUse(TMasterKind kind, const QString& code);

// The code of a seeded record that is never deleted.
bool IsBuiltInMaster(TMasterKind kind, const QString& code);

// Why the record may not be deleted, in the order its window checks, with the
// window's text; empty when it may.
QString MasterDeleteRefusal(TMasterKind kind, const QString& code);

// Deletes the record in one transaction that checks again inside it; false
// (nothing deleted) when it is refused. A customer or supplier takes its
// opening balance rows with it, and a customer its quotations, so a later
// record drawing the same code inherits nothing.
bool DeleteMaster(TMasterKind kind, const QString& code);

// The ledger's copies of a renamed record's name follow the rename: matched
// by the record's code and by the ledger kinds that name its kind (a supplier
// and a customer may share a code and a name). A department's rows are
// matched by their old name as well, so rows that already carried another
// name for the code keep it. Nothing runs when the name did not change.
void RenameInLedger(TMasterKind kind, const QString& code, const QString& oldName, const QString& newName);
