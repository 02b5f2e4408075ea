#pragma once
#include <QString>

// The small lists of a code and a name: units, colours, shelves, departments,
// supplier types and regions. Codes are six digits drawn as the next code;
// names may repeat. Each list has its own guard on delete: the default shelf
// is kept, departments are kept while a document or ledger row names them
// (by code), supplier types and regions while a partner carries the name
// (partners store them by name); units and colours have none.
enum class TCodeNameKind { Unit, Colour, Shelf, Department, SupplierType, Region };

struct TCodeNameTable {
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString defaultColumn; // the default flag, empty when the list has none
};
const TCodeNameTable& CodeNameTable(TCodeNameKind kind);

// The stored form of a typed name.
QString CodeNameStored(TCodeNameKind kind, const QString& typed);

// Why the row may not be deleted, as its list says; empty when it may.
QString CodeNameDeleteRefusal(TCodeNameKind kind, const QString& code, const QString& name);
// Deletes in one transaction that checks again; false when refused.
bool DeleteCodeName(TCodeNameKind kind, const QString& code, const QString& name);

// Adds a row and returns its code; a set default flag clears it on the others.
QString AddCodeName(TCodeNameKind kind, const QString& typedName, bool isDefault = false);
// Renames a row (and sets its default flag where the list has one); a
// department's ledger copies follow.
void ModifyCodeName(TCodeNameKind kind, const QString& code, const QString& typedName, bool isDefault = false);
