/*
 * Turns one row of an imported sheet into a customer or supplier. The mapping leads from a field
 * name to the sheet column that feeds it, and both kinds share the same field suffixes.
 * ImportPartyRow makes its refusals first, then fills the record, settles the type and adds the
 * party, so a refused row leaves neither a party nor a new supplier type behind.
 */
#include "PartyImport.h"
#include "CodeNameLists.h"
#include "SqlFunctions.h"
#include <QLatin1String>

namespace {

// The field of the map for a column of both tables: "kh_" or "ghs_" + suffix.
QString Field(TPartyKind kind, const char* suffix)
{
    return (kind == TPartyKind::Customer ? QStringLiteral("kh_") : QStringLiteral("ghs_")) + QLatin1String(suffix);
}

QString Cell(const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping, const QString& field,
             int length)
{
    // An unmapped field gives empty text. Blanks are trimmed before the cut, so leading ones do
    // not use up the length.
    const auto it = mapping.find(field);
    return it == mapping.end() ? QString() : sheet.Cell(row, it->second).trimmed().left(length);
}

// Starts from type 1000 and replaces it only when the sheet's type name is found; an unknown name
// keeps the default and is not created, unlike a supplier's type.
void ChooseCustomerType(TPartyRecord& r, const QString& typeName)
{
    r.typeSn = QStringLiteral("1000");
    r.typeName = GetSqlValue(QStringLiteral("select kt_name from jxc_khtype where kt_sn='1000'"));
    if (typeName.isEmpty())
        return;
    const QString sn = GetSqlValue(QStringLiteral("select kt_sn from jxc_khtype where kt_name=?"), {typeName});
    if (!sn.isEmpty()) {
        r.typeSn = sn;
        r.typeName = typeName;
    }
}

void EnsureSupplierType(const QString& typeName)
{
    if (!typeName.isEmpty()
        && GetSqlValue(QStringLiteral("select gt_name from jxc_ghstype where gt_name=?"),
                       {CodeNameStored(TCodeNameKind::SupplierType, typeName)})
               .isEmpty())
        AddCodeName(TCodeNameKind::SupplierType, typeName);
}

} // namespace

QString ImportedPartyName(TPartyKind kind, const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping)
{
    const auto it = mapping.find(Field(kind, "name"));
    return it == mapping.end() ? QString() : ImportText(sheet.Cell(row, it->second));
}

TRowOutcome ImportPartyRow(TPartyKind kind, const TSheetRows& sheet, int row, const std::map<QString, QString>& mapping)
{
    const bool customer = kind == TPartyKind::Customer;
    TPartyRecord r;
    // Cut to 64 characters before the check, so that the name tested is the one stored.
    r.name = Cell(sheet, row, mapping, Field(kind, "name"), 64);
    if (PartyNameTaken(kind, r.name))
        return TRowOutcome::Refused(customer ? QStringLiteral("导入失败,客户已经存在!") : QStringLiteral("导入失败,供货商已经存在!"));
    // An unmapped amount leaves the record's initial value; a mapped one that does not read as a
    // number refuses the row.
    const auto amount = mapping.find(Field(kind, "lwje"));
    if (amount != mapping.end() && !ImportNumber(sheet.Cell(row, amount->second), r.amount))
        return TRowOutcome::Refused(customer ? QStringLiteral("导入失败,期初应收不是数字!")
                                             : QStringLiteral("导入失败,期初应付不是数字!"));
    r.contact = Cell(sheet, row, mapping, Field(kind, "lxr"), 16);
    r.tele = Cell(sheet, row, mapping, Field(kind, "tele"), 32);
    r.address = Cell(sheet, row, mapping, Field(kind, "address"), 64);
    r.note = Cell(sheet, row, mapping, Field(kind, "note"), 200);
    r.zone = Cell(sheet, row, mapping, QStringLiteral("z_name"), 16);
    if (customer) {
        ChooseCustomerType(r, Cell(sheet, row, mapping, QStringLiteral("kt_name"), 16));
    } else {
        r.typeName = Cell(sheet, row, mapping, QStringLiteral("gt_name"), 16);
        EnsureSupplierType(r.typeName);
    }
    AddParty(kind, r);
    return TRowOutcome::Imported();
}
