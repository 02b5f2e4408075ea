/*
 * Imports customers or suppliers row by row, with one routine serving both kinds by switching
 * field prefix, table and messages. ImportPartyRow makes its refusal checks first (unreadable
 * cell, name already taken, bad opening amount), then fills a record from the mapped cells,
 * settles the party's type and passes the record to ImportParty. The order matters, because
 * settling a supplier's type can already write to the database.
 */
#include "PartyImport.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/SqlFunctions.h"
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
    // An unmapped field reads as empty. Trimming comes before the cut, so leading spaces do not
    // use up the allowed length.
    const auto it = mapping.find(field);
    return it == mapping.end() ? QString() : sheet.Cell(row, it->second).trimmed().left(length);
}

void ChooseCustomerType(TPartyRecord& r, const QString& typeName)
{
    // Type 1000 is set first and stays when the cell is empty or names an unknown type. Unlike a
    // supplier's type, an unknown customer type is not added to its list.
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

// The type list gets the very name the supplier keeps, so that it matches.
void EnsureSupplierType(const QString& typeName)
{
    if (!typeName.isEmpty()
        && GetSqlValue(QStringLiteral("select gt_name from jxc_ghstype where gt_name=?"), {typeName}).isEmpty())
        ExecSqlText(QStringLiteral("insert into jxc_ghstype (gt_sn,gt_name,gt_default) values (?,?,0)"),
                    {GetNextSn(QStringLiteral("jxc_ghstype"), QStringLiteral("gt_sn")), typeName});
}

bool NameTaken(TPartyKind kind, const QString& name)
{
    // Table and column come from the kind and go into the SQL text; only the name is bound.
    const QString table = kind == TPartyKind::Customer ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
    const QString column = Field(kind, "name");
    return !GetSqlValue(QStringLiteral("select %1 from %2 where %1=? limit 1").arg(column, table), {name}).isEmpty();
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
    const QString unreadable = UnreadableMappedCell(sheet, row, mapping);
    if (!unreadable.isEmpty())
        return TRowOutcome::Refused(unreadable);
    TPartyRecord r;
    // Cut before the lookup, so that it is compared in the length it is stored in: a name of 70
    // characters is refused when a party already holds its first 64.
    r.name = ImportedPartyName(kind, sheet, row, mapping).left(64);
    if (NameTaken(kind, r.name))
        return TRowOutcome::Refused(customer ? QStringLiteral("导入失败,客户已经存在!") : QStringLiteral("导入失败,供货商已经存在!"));
    // An unmapped amount column counts as a good number and leaves r.amount at its initial value;
    // a mapped cell must read as a number within range, or the row is refused.
    const auto amount = mapping.find(Field(kind, "lwje"));
    const TNumberCell read =
        amount == mapping.end() ? TNumberCell::Number : ReadImportNumber(sheet.Cell(row, amount->second), r.amount);
    if (read != TNumberCell::Number)
        return TRowOutcome::Refused(QStringLiteral("导入失败,") + (customer ? QStringLiteral("期初应收") : QStringLiteral("期初应付"))
                                    + (read == TNumberCell::OutOfRange ? QStringLiteral("超出允许范围!")
                                                                       : QStringLiteral("不是数字!")));
    r.contact = Cell(sheet, row, mapping, Field(kind, "lxr"), 16);
    r.tele = Cell(sheet, row, mapping, Field(kind, "tele"), 32);
    r.address = Cell(sheet, row, mapping, Field(kind, "address"), 64);
    r.note = Cell(sheet, row, mapping, Field(kind, "note"), 200);
    r.zone = Cell(sheet, row, mapping, QStringLiteral("z_name"), 16);
    if (customer) {
        ChooseCustomerType(r, Cell(sheet, row, mapping, QStringLiteral("kt_name"), 16));
    } else {
        // Cut to 16 characters before it is listed, so the list and the supplier hold the same
        // text. No refusal follows this point, so a refused row leaves no new type behind.
        r.typeName = Cell(sheet, row, mapping, QStringLiteral("gt_name"), 16);
        EnsureSupplierType(r.typeName);
    }
    ImportParty(kind, r);
    return TRowOutcome::Imported();
}
