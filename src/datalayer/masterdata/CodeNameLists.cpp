/*
 * Serves six code-and-name lists with one set of statements, filled in from the table and column
 * names that CodeNameTable gives for a kind. Adding inserts a bare row and then goes through
 * ModifyCodeName, so the default flag and the extra work for regions and departments are written
 * in one place. Deleting asks CodeNameDeleteRefusal again inside its own transaction. Names pass
 * through CodeNameStored on the way in.
 */
#include "CodeNameLists.h"
#include "MasterDataProbes.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1String>

const TCodeNameTable& CodeNameTable(TCodeNameKind kind)
{
    // Indexed by the enum's value, so these entries must stay in the order of TCodeNameKind; a new
    // kind needs its entry at the same place.
    static const TCodeNameTable tables[] = {
        {QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"), QStringLiteral("dw_name"), {}},
        {QStringLiteral("jxc_color"), QStringLiteral("color_sn"), QStringLiteral("color_name"), {}},
        {QStringLiteral("jxc_hjxx"), QStringLiteral("hj_sn"), QStringLiteral("hj_name"), {}},
        {QStringLiteral("jxc_dept"), QStringLiteral("de_sn"), QStringLiteral("de_name"), {}},
        {QStringLiteral("jxc_ghstype"), QStringLiteral("gt_sn"), QStringLiteral("gt_name"), QStringLiteral("gt_default")},
        {QStringLiteral("jxc_zone"), QStringLiteral("z_sn"), QStringLiteral("z_name"), QStringLiteral("z_default")},
    };
    return tables[int(kind)];
}

QString CodeNameStored(TCodeNameKind kind, const QString& typed)
{
    const bool isName = kind == TCodeNameKind::SupplierType || kind == TCodeNameKind::Region;
    return isName ? SafeNameText(typed.trimmed()) : SafeSqlText(typed.trimmed());
}

// Shelves and departments are judged by code alone, supplier types and regions by name alone. For
// the latter two the name must be in its stored form, or the query finds no partner and the delete
// is let through.
QString CodeNameDeleteRefusal(TCodeNameKind kind, const QString& code, const QString& name)
{
    switch (kind) {
    case TCodeNameKind::Unit:
    case TCodeNameKind::Colour: return {};
    case TCodeNameKind::Shelf:
        return code == QLatin1String("100001") ? QStringLiteral("默认货架不能删除！") : QString();
    case TCodeNameKind::Department: return MasterDeleteRefusal(TMasterKind::Department, code);
    case TCodeNameKind::SupplierType:
        return GetSqlValue(QStringLiteral("select 1 from jxc_ghsxx where gt_name=? limit 1"), {name}).isEmpty()
            ? QString()
            : QStringLiteral("该类型供货商在使用，不能删除！");
    case TCodeNameKind::Region:
        return GetSqlValue(QStringLiteral("select 1 from jxc_ghsxx where z_name=? union all "
                                          "select 1 from jxc_khxx where z_name=? limit 1"),
                           {name, name})
                   .isEmpty()
            ? QString()
            : QStringLiteral("该地区供货商在使用，不能删除！");
    }
    return {};
}

bool DeleteCodeName(TCodeNameKind kind, const QString& code, const QString& name)
{
    TTransaction tx;
    // Checked within the transaction that deletes, as a partner may have taken the name since the
    // caller last asked. Returning here leaves without a commit.
    if (!CodeNameDeleteRefusal(kind, code, name).isEmpty())
        return false;
    const TCodeNameTable& t = CodeNameTable(kind);
    ExecSqlText(QStringLiteral("delete from %1 where %2=?").arg(t.table, t.codeColumn), {code});
    tx.Commit();
    return true;
}

namespace {

// Clears the flag on the whole list, the row being saved included, so it must run before that
// row's own flag is set. Saving a row without the flag leaves the others alone, and a list can end
// up with no default.
void ClearOtherDefaults(const TCodeNameTable& t, bool isDefault)
{
    if (isDefault && !t.defaultColumn.isEmpty())
        ExecSqlText(QStringLiteral("update %1 set %2=0").arg(t.table, t.defaultColumn));
}

} // namespace

QString AddCodeName(TCodeNameKind kind, const QString& typedName, bool isDefault)
{
    const TCodeNameTable& t = CodeNameTable(kind);
    TTransaction tx;
    const QString code = GetNextSn(t.table, t.codeColumn);
    const QString name = CodeNameStored(kind, typedName);
    ExecSqlText(QStringLiteral("insert into %1 (%2,%3) values (?,?)").arg(t.table, t.codeColumn, t.nameColumn),
                {code, name});
    // Passes the typed name, not the stored one, because ModifyCodeName converts it itself. Its
    // transaction opens inside this one, so the new row and its flag belong to one piece of work.
    ModifyCodeName(kind, code, typedName, isDefault);
    tx.Commit();
    return code;
}

void ModifyCodeName(TCodeNameKind kind, const QString& code, const QString& typedName, bool isDefault)
{
    const TCodeNameTable& t = CodeNameTable(kind);
    TTransaction tx;
    ClearOtherDefaults(t, isDefault);
    const QString name = CodeNameStored(kind, typedName);
    // Must be read before the update below; afterwards the old name is gone and RenameInLedger
    // could not be told what it was.
    const QString oldName =
        GetSqlValue(QStringLiteral("select %1 from %2 where %3=?").arg(t.nameColumn, t.table, t.codeColumn), {code});
    ExecSqlText(QStringLiteral("update %1 set %2=? where %3=?").arg(t.table, t.nameColumn, t.codeColumn), {name, code});
    if (!t.defaultColumn.isEmpty())
        ExecSqlText(QStringLiteral("update %1 set %2=? where %3=?").arg(t.table, t.defaultColumn, t.codeColumn),
                    {isDefault ? 1 : 0, code});
    if (kind == TCodeNameKind::Region)
        ExecSqlText(QStringLiteral("update jxc_zone set z_jm=? where z_sn=?"), {GetPyCodeAnsi(name), code});
    if (kind == TCodeNameKind::Department)
        RenameInLedger(TMasterKind::Department, code, oldName, name);
    tx.Commit();
}
