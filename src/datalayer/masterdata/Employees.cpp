/*
 * Saves employee records to jxc_user and tells whether a name is in use. Adding and modifying
 * share Values, so both store the same trimmed and converted texts. Neither checks the name, so
 * callers ask EmployeeNameTaken first if names are to stay unique.
 */
#include "Employees.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Pinyin.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"

namespace {

// Values and the update in ModifyEmployee follow this same order of 13 columns; a column added
// here has to be added in both, and to the placeholders.
const QString kColumns = QStringLiteral("u_name,u_jm,u_duty,u_tc,u_tele,u_address,u_note,u_cg,u_xs,u_kc,u_jy,u_cgpl,u_xspl");

QVariantList Values(const TEmployeeRecord& r)
{
    const QString name = SafeNameText(r.name.trimmed());
    return {name,
            SafeNameText(GetPyCodeAnsi(r.name.trimmed())),
            SafeNameText(r.duty.trimmed()),
            r.rate,
            SafeNameText(r.tele.trimmed()),
            SafeNameText(r.address.trimmed()),
            SafeNameText(r.note.trimmed()),
            r.cg ? 1 : 0,
            r.xs ? 1 : 0,
            r.kc ? 1 : 0,
            r.disabled ? 1 : 0,
            0,
            0};
}

} // namespace

// Compares the name in the form Values stores it; typed as it stands, a name with outer spaces
// would miss its own stored row.
bool EmployeeNameTaken(const QString& typedName, qint64 exceptId)
{
    return !GetSqlValue(QStringLiteral("select u_name from jxc_user where u_name=? and id<>?"),
                        {SafeNameText(typedName.trimmed()), exceptId})
                .isEmpty();
}

QString AddEmployee(const TEmployeeRecord& record)
{
    TTransaction tx;
    const QString code = GetNextSn(QStringLiteral("jxc_user"), QStringLiteral("u_sn"));
    QVariantList values = Values(record);
    // These follow the 13 shared values, in the order u_sn, ck_sn, ck_name, making 16.
    values << code << QStringLiteral("-1") << QStringLiteral("所有仓库");
    ExecSqlText(QStringLiteral("insert into jxc_user (%1,u_sn,ck_sn,ck_name) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(kColumns),
                values);
    tx.Commit();
    return code;
}

void ModifyEmployee(qint64 id, const TEmployeeRecord& record)
{
    QVariantList values = Values(record);
    values << id;
    ExecSqlText(QStringLiteral("update jxc_user set u_name=?,u_jm=?,u_duty=?,u_tc=?,u_tele=?,u_address=?,u_note=?,"
                               "u_cg=?,u_xs=?,u_kc=?,u_jy=?,u_cgpl=?,u_xspl=? where id=?"),
                values);
}
