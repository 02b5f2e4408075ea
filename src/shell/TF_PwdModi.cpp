#include "TF_PwdModi.h"
#include "OperatorPassword.h"
#include "ShellWidgets.h"
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "kit/Buttons.h"
#include "kit/TextGuard.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_PwdModi::TF_PwdModi(QWidget* parent) : TForm(parent)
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
        e->setMaxLength(16);
        e->setMinimumWidth(200);
    }
    form->addRow(QStringLiteral("操作员："), aname);
    form->addRow(QStringLiteral("当前密码："), tOldPwd);
    form->addRow(QStringLiteral("新 密  码："), tnewpwd);
    form->addRow(QStringLiteral("再次输入新密码："), tnewpwd2);
    col->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", QStringLiteral("修改(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnExit);
    Keys().SetEnterMovesFocus(true);
}

void TF_PwdModi::FormActivate()
{
    aname->setText(Comm::OperatorName);
    for (QLineEdit* e : {tOldPwd, tnewpwd, tnewpwd2})
        e->clear();
    tOldPwd->setFocus();
}

void TF_PwdModi::btnOKClick()
{
    if (tnewpwd->text() != tnewpwd2->text()) {
        ShowMsg(QStringLiteral("两次密码输入不一致，不能修改密码！"));
        return;
    }
    if (!OperatorPasswordMatches(Comm::OperatorSn, tOldPwd->text())) {
        ShowMsg(QStringLiteral("当前密码错误，不能修改密码！"));
        return;
    }
    SetOperatorPassword(Comm::OperatorSn, tnewpwd->text());
    ShowMsg(QStringLiteral("密码修改成功！"));
    accept();
}
