/*
 * Lets the logged-in operator replace their password after entering the current one. FormActivate
 * resets the fields, Validate compares them and checks the old password, and Confirm stores the
 * new one. Confirm tests nothing itself, so it relies on Validate having returned true first.
 */
#include "TF_PwdModi.h"
#include "OperatorPassword.h"
#include "ShellWidgets.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "kit/TextGuard.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_PwdModi::TF_PwdModi(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_PwdModi"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setContentsMargins(30, 16, 30, 8);
    form->setVerticalSpacing(10);
    aname = new QLabel;
    aname->setObjectName(QStringLiteral("aname"));
    tOldPwd = new QLineEdit;
    tOldPwd->setObjectName(QStringLiteral("tOldPwd"));
    tnewpwd = new QLineEdit;
    GuardText(tnewpwd);
    tnewpwd->setObjectName(QStringLiteral("tnewpwd"));
    tnewpwd2 = new QLineEdit;
    GuardText(tnewpwd2);
    tnewpwd2->setObjectName(QStringLiteral("tnewpwd2"));
    for (QLineEdit* e : {tOldPwd, tnewpwd, tnewpwd2}) {
        e->setEchoMode(QLineEdit::Password);
        // The same limit for all three: a new password of 16 characters must fit into the field
        // for the current one next time.
        e->setMaxLength(16);
        e->setMinimumWidth(200);
    }
    form->addRow(QStringLiteral("操作员："), aname);
    form->addRow(QStringLiteral("当前密码："), tOldPwd);
    form->addRow(QStringLiteral("新 密  码："), tnewpwd);
    form->addRow(QStringLiteral("再次输入新密码："), tnewpwd2);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("修改(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
}

void TF_PwdModi::FormActivate()
{
    aname->setText(Comm::OperatorName);
    // The same window may be shown again; nothing typed earlier should still be in it.
    for (QLineEdit* e : {tOldPwd, tnewpwd, tnewpwd2})
        e->clear();
    tOldPwd->setFocus();
}

bool TF_PwdModi::Validate()
{
    // The two entries are compared first, as this needs no check against the stored password.
    if (tnewpwd->text() != tnewpwd2->text())
        return Refuse(tnewpwd, QStringLiteral("两次密码输入不一致，不能修改密码！"));
    if (!OperatorPasswordMatches(Comm::OperatorSn, tOldPwd->text()))
        return Refuse(tOldPwd, QStringLiteral("当前密码错误，不能修改密码！"));
    return true;
}

void TF_PwdModi::Confirm()
{
    SetOperatorPassword(Comm::OperatorSn, tnewpwd->text());
    ShowMsg(QStringLiteral("密码修改成功！"));
}
