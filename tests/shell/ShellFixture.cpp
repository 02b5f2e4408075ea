/*
 * Sets up and clears the state a shell test runs on: the registered windows, the operator's login
 * kept in Comm, and the handler for ending the application. SetUp logs in admin; a test may then
 * add roles and operators and call LoginAs again for one of them. TearDown empties what was set,
 * because Comm and the handler outlive the fixture object.
 */
#include "ShellFixture.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <QLatin1Char>
#include <QPasswordDigestor>
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "shell/FormatSettings.h"
#include "shell/OperatorPassword.h"
#include "shell/ShellExit.h"
#include "shell/ShellForms.h"

void TShellTest::SetUp()
{
    TTestHome::SetUp();
    FormatSettings::ForceIsoFormats(); // as the splash does at every start
    RegisterShellForms();
    // The handler captures this fixture, so TearDown has to replace it before the object is gone.
    SetEndApplication([this] { ++endings; });
    LoginAs(QStringLiteral("admin"));
}

void TShellTest::TearDown()
{
    SetEndApplication({});
    for (QString* s : {&Comm::OperatorSn, &Comm::OperatorName, &Comm::OperatorRoleSn, &Comm::AccountSetDb,
                       &Comm::AccountSetName, &Comm::EditMode, &Comm::ReturnDocNo, &Comm::MenuOpenFlag,
                       &Comm::Param_back_auto, &Comm::Param_back_exit, &Comm::Param_cs_mryt, &Comm::Param_cs_tx})
        s->clear();
    Comm::Param_back_sj = 0;
    TTestHome::TearDown();
}

void TShellTest::LoginAs(const QString& name)
{
    Comm::OperatorName = name;
    // Number and role are looked up by name, so the operator's row has to exist before the call.
    Comm::OperatorSn = GetSqlValue(QStringLiteral("select a_sn from jxc_admin where a_name=?"), {name});
    Comm::OperatorRoleSn = GetSqlValue(QStringLiteral("select r_sn from jxc_admin where a_name=?"), {name});
    Comm::AccountSetDb = QStringLiteral("jxc.db");
    Comm::AccountSetName = QStringLiteral("默认帐套");
}

void TShellTest::AddOperator(const QString& sn, const QString& name, const QString& roleSn, const QString& password)
{
    // The row goes in with an empty a_pwd first; the password is then set by a_sn.
    ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,'',0)"),
                {sn, name, roleSn});
    SetOperatorPassword(sn, password);
}

void TShellTest::AddRole(const QString& sn, const QString& name, const QString& rights)
{
    ExecSqlText(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) "
                               "values (?,?,?,?,?,?,?,?,?)"),
                {sn, name, rights, rights, rights, rights, rights, rights, rights});
}

QString OlderPasswordDigest(const QString& storedForm)
{
    // A fixed salt makes the digest repeatable. The rounds stand both in the text and in the
    // derivation and have to agree.
    const QByteArray salt("0123456789abcdef");
    return QStringLiteral("pbkdf2-sha256$20000$") + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, storedForm.toUtf8(), salt, 20000, 32)
                .toBase64());
}
