/*
 * Loads the current Q_Admin row into the inherited fields and writes it back with one to three
 * updates. FormActivate has to come first: it notes the row id on which the name test and the
 * updates depend. Role and password have statements of their own, so either can be left as it is.
 */
#include "TF_Admin_Modi.h"
#include "PasswordHash.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include <QComboBox>
#include <QLatin1String>
#include <QLineEdit>

TF_Admin_Modi::TF_Admin_Modi(QWidget* parent) : TF_Admin_Add(parent)
{
    setObjectName(QStringLiteral("TF_Admin_Modi"));
    setWindowTitle(QStringLiteral("修改操作员"));
}

void TF_Admin_Modi::FormActivate()
{
    TQuery& q = F_DataModule->Q(QStringLiteral("Q_Admin"));
    editedId = q.FieldByName(QStringLiteral("id")).AsInteger();
    tname->setText(q.FieldByName(QStringLiteral("a_name")).AsString());
    FillRoles();
    comRole->setCurrentIndex(comRole->findText(q.FieldByName(QStringLiteral("r_name")).AsString()));
    comRole->setEnabled(q.FieldByName(QStringLiteral("a_sn")).AsString() != QLatin1String("100001"));
    tzreoje->SetValue(q.FieldByName(QStringLiteral("a_zreoje")).AsFloat());
    tpwd->clear();
    tpwd1->clear();
    tname->setFocus();
}

void TF_Admin_Modi::Save()
{
    ExecSqlText(QStringLiteral("update jxc_admin set a_name=?,a_zreoje=? where id=?"), {Name(), tzreoje->Value(), editedId});
    // The role box, disabled for the built-in operator when the row was loaded, serves here as the
    // flag that its role is not to be written.
    if (comRole->isEnabled())
        ExecSqlText(QStringLiteral("update jxc_admin set r_sn=? where id=?"), {RoleSn(), editedId});
    // A field of spaces alone counts as empty; any other text is hashed with its spaces.
    if (!tpwd->text().trimmed().isEmpty())
        ExecSqlText(QStringLiteral("update jxc_admin set a_pwd=? where id=?"),
                    {PasswordHash::Make(tpwd->text()), editedId});
}
