/*
 * Collects an operator's fields, checks them and inserts a row into jxc_admin. Validate refuses
 * bad input at the field concerned; Confirm repeats the name test together with the write and then
 * requeries Q_Admin. Save and EditedId are virtual, so the modifying dialog keeps these checks and
 * this path and supplies its own statements and row id.
 */
#include "TF_Admin_Add.h"
#include "PasswordHash.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The id leaves out the row being edited: with id 5, the name in row 5 itself is no clash, but the
// same name in row 8 is.
const QString NameTakenSql = QStringLiteral("select a_name from jxc_admin where a_name=? and id<>?");
const QString NameTakenText = QStringLiteral("用户名称不能重复！");
}

TF_Admin_Add::TF_Admin_Add(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Admin_Add"));
    setWindowTitle(QStringLiteral("增加操作员"));
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("操作员信息"));
    auto* form = new QFormLayout(group);
    form->setVerticalSpacing(10);
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(16);
    tpwd = new QLineEdit;
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd1 = new QLineEdit;
    tpwd1->setObjectName(QStringLiteral("tpwd1"));
    for (QLineEdit* e : {tpwd, tpwd1}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(16);
    }
    tzreoje = new TCurrencyEdit;
    tzreoje->setObjectName(QStringLiteral("tzreoje"));
    tzreoje->SetDecimals(2);
    tzreoje->SetMaxLength(6);
    tzreoje->SetDisplayFormat(QStringLiteral("￥,0.00;￥-,0.00"));
    comRole = new QComboBox;
    comRole->setObjectName(QStringLiteral("comRole"));
    form->addRow(QStringLiteral("用户名称："), tname);
    form->addRow(QStringLiteral("用户密码："), tpwd);
    form->addRow(QStringLiteral("再次输入密码："), tpwd1);
    form->addRow(QStringLiteral("抹零金额："), tzreoje);
    form->addRow(QStringLiteral("所属角色："), comRole);
    tname->setMinimumWidth(220);
    col->addWidget(group);
    AddConfirmRow(col);
}

void TF_Admin_Add::FillRoles()
{
    FillKeyedCombo(comRole, QStringLiteral("jxc_role"), QStringLiteral("r_name"), QString(), QStringLiteral("id"),
                   QStringLiteral("r_sn"));
}

QString TF_Admin_Add::RoleSn() const
{
    // With no role chosen the index is -1, and the code is empty instead of being looked up.
    return comRole->currentIndex() >= 0 ? GetCxComboKey(comRole, comRole->currentIndex()) : QString();
}

// Clears whatever an earlier showing left in the fields. The modifying dialog replaces this whole
// method and loads a row instead.
void TF_Admin_Add::FormActivate()
{
    for (QLineEdit* e : {tname, tpwd, tpwd1})
        e->clear();
    FillRoles();
    comRole->setCurrentIndex(comRole->count() > 0 ? 0 : -1);
    comRole->setEnabled(true);
    tzreoje->SetValue(0);
    tname->setFocus();
}

// Both name tests and the write take the name from here, so the name tested is the name stored.
QString TF_Admin_Add::Name() const { return SafeNameText(tname->text().trimmed()); }

bool TF_Admin_Add::Validate()
{
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, QStringLiteral("用户名称必须填写！"));
    // Compared untrimmed, so a trailing space is a difference. Two empty fields agree, which lets
    // the modifying dialog pass with the password left alone.
    if (tpwd->text() != tpwd1->text())
        return Refuse(tpwd, QStringLiteral("两次密码输入不一致！"));
    if (!GetSqlValue(NameTakenSql, {Name(), EditedId()}).isEmpty())
        return Refuse(tname, NameTakenText);
    return true;
}

void TF_Admin_Add::Confirm()
{
    // Tested again with the write: another program may have taken the name since.
    if (!WriteUnlessInUse(NameTakenSql, {Name(), EditedId()}, [this] { Save(); }))
        throw Refusal{tname, NameTakenText};
    // Reached only when the row was written, since a taken name throws above.
    F_DataModule->Q(QStringLiteral("Q_Admin")).Requery();
}

void TF_Admin_Add::Save()
{
    // The password is hashed as typed, spaces included, while the name is trimmed.
    ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_zreoje,a_pwd) values (?,?,?,?,?)"),
                {GetNextSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn")), Name(), RoleSn(), tzreoje->Value(),
                 PasswordHash::Make(tpwd->text())});
}
