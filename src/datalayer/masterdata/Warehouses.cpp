/*
 * Saves warehouses to jxc_ckxx and builds the list's two searches as statement plus bound values,
 * which the caller runs. Adding and changing share one path: the exclusive flags are cleared in
 * the other rows, Values turns the record into column values, and the row is written, all in one
 * transaction. A change then passes the old and the new name on to the ledger.
 */
#include "Warehouses.h"
#include "MasterDataProbes.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include <QLatin1Char>
#include <QLatin1String>

namespace {

struct TBindingTexts {
    QString names;
    QString codes;
};

// The ticked operators in the listing order, each followed by ",".
TBindingTexts BindingTexts(const QStringList& codes)
{
    TBindingTexts texts;
    // Walks the listing, not the ticked codes, so the stored order follows the listing and a code
    // no longer in jxc_admin drops out: ticked 02 and 01 with a listing of 01, 02 give "01,02,".
    for (const TBindableOperator& op : BindableOperators())
        if (codes.contains(op.sn)) {
            texts.names += op.name + QLatin1Char(',');
            texts.codes += op.sn + QLatin1Char(',');
        }
    return texts;
}

// Keeps ck_default and ck_pos set on one warehouse at most. It clears the whole table, so it must
// run before the record's own row is written, or it would wipe the flag just saved. A record
// without a flag leaves the others alone.
void ClearOtherFlags(const TWarehouseRecord& r)
{
    if (r.isDefault)
        ExecSqlText(QStringLiteral("update jxc_ckxx set ck_default=0"));
    if (r.isPos)
        ExecSqlText(QStringLiteral("update jxc_ckxx set ck_pos=0"));
}

QVariantList Values(const TWarehouseRecord& r)
{
    const TBindingTexts binding = BindingTexts(r.operatorCodes);
    const QString name = r.name.trimmed();
    // The order here must match kColumns and the set list in ModifyWarehouse, since the values are
    // bound by position. The search code is derived from the trimmed name, so it follows a rename.
    return {name,          r.person.trimmed(), binding.names, binding.codes,     r.tele.trimmed(),
            r.address.trimmed(), r.note.trimmed(), GetPyCodeAnsi(name), r.isDefault ? 1 : 0, r.isPos ? 1 : 0};
}

const QString kColumns = QStringLiteral("ck_name,ck_fzr,ck_aname,ck_asn,ck_tele,ck_address,ck_note,ck_jm,ck_default,ck_pos");

} // namespace

std::vector<TBindableOperator> BindableOperators()
{
    std::vector<TBindableOperator> ops;
    TQuery& q = OpenSelect(QStringLiteral("select a_sn,a_name from jxc_admin order by r_sn,id"));
    for (q.First(); !q.Eof(); q.Next())
        ops.push_back({q.FieldByName(QStringLiteral("a_sn")).AsString(), q.FieldByName(QStringLiteral("a_name")).AsString()});
    q.Close();
    return ops;
}

QStringList BoundOperatorCodes(const QString& ckAsn)
{
    QStringList codes;
    // The stored text ends with a comma, so "01,02," splits into "01", "02" and an empty piece,
    // which is skipped; an empty text gives an empty list.
    for (const QString& c : ckAsn.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            codes << c.trimmed();
    return codes;
}

QString AddWarehouse(const TWarehouseRecord& record)
{
    TTransaction tx;
    ClearOtherFlags(record);
    const QString code = GetNextSn(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn"));
    QVariantList values = Values(record);
    values.prepend(code);
    ExecSqlText(QStringLiteral("insert into jxc_ckxx (ck_sn,%1) values (?,?,?,?,?,?,?,?,?,?,?)").arg(kColumns), values);
    tx.Commit();
    return code;
}

void ModifyWarehouse(const QString& code, const TWarehouseRecord& record)
{
    TTransaction tx;
    ClearOtherFlags(record);
    // Read before the update overwrites it; the ledger rename below needs both names.
    const QString oldName = GetSqlValue(QStringLiteral("select ck_name from jxc_ckxx where ck_sn=?"), {code});
    QVariantList values = Values(record);
    values << code;
    ExecSqlText(QStringLiteral("update jxc_ckxx set ck_name=?,ck_fzr=?,ck_aname=?,ck_asn=?,ck_tele=?,ck_address=?,"
                               "ck_note=?,ck_jm=?,ck_default=?,ck_pos=? where ck_sn=?"),
                values);
    RenameInLedger(TMasterKind::Warehouse, code, SafeNameText(oldName), SafeNameText(record.name.trimmed()));
    tx.Commit();
}

TBoundSql WarehouseQuickSearch(const QString& key)
{
    const QString k = SafeSqlText(key.trimmed());
    if (k.isEmpty())
        return {QStringLiteral("select * from jxc_ckxx where 1=1 order by id"), {}};
    const QString like = QLatin1Char('%') + k + QLatin1Char('%');
    return {QStringLiteral("select * from jxc_ckxx where (ck_name like ? or ck_jm like ? or ck_fzr like ? or "
                           "ck_tele like ? or ck_address like ?) order by id"),
            {like, like, like, like, like}};
}

TBoundSql WarehouseDetailSearch(const QString& name, const QString& person, const QString& tele, const QString& address)
{
    // The condition 1=1 lets each filled field append its own " and ..." without asking whether it
    // is the first.
    TBoundSql s{QStringLiteral("select * from jxc_ckxx where 1=1"), {}};
    const auto like = [](const QString& t) { return QVariant(QLatin1Char('%') + SafeSqlText(t.trimmed()) + QLatin1Char('%')); };
    if (!name.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and (ck_name like ? or ck_jm like ?)");
        s.params << like(name) << like(name);
    }
    // Column names come from this fixed table, while the typed text travels as a bound value.
    const std::pair<const QString*, const char*> fields[] = {{&person, "ck_fzr"}, {&tele, "ck_tele"}, {&address, "ck_address"}};
    for (const auto& [text, column] : fields)
        if (!text->trimmed().isEmpty()) {
            s.sql += QStringLiteral(" and %1 like ?").arg(QLatin1String(column));
            s.params << like(*text);
        }
    s.sql += QStringLiteral(" order by id desc");
    return s;
}
