#pragma once
#include "datalayer/masterdata/PartyRecords.h"
#include "SheetImport.h"

// One spreadsheet row of the supplier or customer import, written with its
// opening payable or receivable in the caller's transaction, every text as
// read (trimmed and cut to the field map's length; only the name's
// apostrophes become "‘"): refused when the name is taken, a mapped cell
// cannot be read or the opening amount is not a number. A supplier type not
// listed yet is added under the very name the supplier keeps; a customer type
// is looked up by name and otherwise the retail type "1000".
TRowOutcome ImportPartyRow(TPartyKind kind, const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping);

// The name a row offers, trimmed with apostrophes as "‘"; empty rows are not offered.
QString ImportedPartyName(TPartyKind kind, const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping);
