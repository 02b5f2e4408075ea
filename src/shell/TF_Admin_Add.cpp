#include "TF_Admin_Add.h"
#include "PasswordHash.h"
#include "datalayer/DataModule.h"
#include "datalayer/Numbering.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/CurrencyEdit.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Admin_Add::TF_Admin_Add(QWidget* parent) : TForm(parent)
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
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("取消(Esc)"));
    col->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnCancel);
    Keys().SetEnterMovesFocus(true);
}

void TF_Admin_Add::FillRoles()
{
    FillKeyedCombo(comRole, QStringLiteral("jxc_role"), QStringLiteral("r_name"), QString(), QStringLiteral("id"),
                   QStringLiteral("r_sn"));
}

QString TF_Admin_Add::RoleSn() const
{
    return comRole->currentIndex() >= 0 ? GetCxComboKey(comRole, comRole->currentIndex()) : QString();
}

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

void TF_Admin_Add::btnOKClick()
{
    if (tname->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("用户名称必须填写！"));
        return;
    }
    if (tpwd->text() != tpwd1->text()) {
        ShowMsg(QStringLiteral("两次密码输入不一致！"));
        return;
    }
    const QString name = SafeNameText(tname->text().trimmed());
    if (!GetSqlValue(QStringLiteral("select a_name from jxc_admin where a_name=? and id<>?"), {name, EditedId()}).isEmpty()) {
        ShowMsg(QStringLiteral("用户名称不能重复！"));
        return;
    }
    Save(name);
    F_DataModule->Q(QStringLiteral("Q_Admin")).Requery();
    accept();
}

void TF_Admin_Add::Save(const QString& name)
{
    ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_zreoje,a_pwd) values (?,?,?,?,?)"),
                {GetNextSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn")), name, RoleSn(), tzreoje->Value(),
                 PasswordHash::Make(tpwd->text())});
}
