/*
 * Checks and replaces an operator's password in jxc_admin, leaving the digest format to
 * PasswordHash.
 */
#include "OperatorPassword.h"
#include "PasswordHash.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Query.h"

bool OperatorPasswordMatches(const QString& operatorSn, const QString& typed)
{
    TQuery& q = OpenSelect(QStringLiteral("select a_pwd from jxc_admin where a_sn=?"), {operatorSn});
    const bool found = !q.IsEmpty();
    const QString kept = found ? q.FieldByName(QStringLiteral("a_pwd")).AsString() : QString();
    q.Close();
    // Without the found test, an unknown code would read as an empty password and accept empty
    // input.
    return found && PasswordHash::Matches(kept, typed);
}

void SetOperatorPassword(const QString& operatorSn, const QString& typed)
{
    ExecSqlText(QStringLiteral("update jxc_admin set a_pwd=? where a_sn=?"),
                {PasswordHash::Make(typed), operatorSn});
}
