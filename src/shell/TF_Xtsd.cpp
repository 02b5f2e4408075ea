/*
 * Shows a dialog that blocks the screen until the password of the current operator is entered. The
 * constructor lays out the frameless card once; each activation shows the operator and empties the
 * password, and the button or F5 leads to btnOKClick, which accepts the dialog or asks again.
 * Because the header turns reject() into a no-op, the accept() here is what ends the lock.
 */
#include "TF_Xtsd.h"
#include "OperatorPassword.h"
#include "ShellWidgets.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Xtsd::TF_Xtsd(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Xtsd"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(504, 294);
    // A white card in every skin, so its own labels name their colour too.
    setStyleSheet(QStringLiteral("#TF_Xtsd { border: 1px solid #1f4e8c; background: white; } #TF_Xtsd QLabel { color: #1e1e1e; }"));
    auto* col = new QVBoxLayout(this);
    // The margin of one pixel keeps the banner from covering the border drawn by the style sheet.
    col->setContentsMargins(1, 1, 1, 16);
    col->addWidget(ShellBanner(QStringLiteral("屏幕已锁定")));
    auto* form = new QFormLayout;
    form->setContentsMargins(60, 20, 60, 8);
    form->setVerticalSpacing(12);
    lAdmin = new QLabel;
    lAdmin->setObjectName(QStringLiteral("lAdmin"));
    tpwd = new QLineEdit;
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("操作员："), lAdmin);
    form->addRow(QStringLiteral("密    码："), tpwd);
    col->addLayout(form);
    col->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("解    锁(F5)"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    col->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    Keys().AddButton(Qt::Key_F5, btnOK);
}

void TF_Xtsd::FormActivate()
{
    // Read on activation, not in the constructor, so a reused dialog names the operator of now.
    lAdmin->setText(Comm::OperatorName);
    tpwd->clear();
    tpwd->setFocus();
}

void TF_Xtsd::btnOKClick()
{
    if (OperatorPasswordMatches(Comm::OperatorSn, tpwd->text())) {
        accept();
        return;
    }
    ShowMsg(QStringLiteral("用户密码错误，请重新输入！"));
    tpwd->clear();
    tpwd->setFocus();
}
