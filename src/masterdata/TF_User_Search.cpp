#include "TF_User_Search.h"
#include "TF_User.h"
#include "kit/WindowRegistry.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TF_User_Search::TF_User_Search(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_User_Search"));
    setWindowTitle(QStringLiteral("员工查询"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto edit = [](const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(220);
        return e;
    };
    tname = edit("tname");
    tduty = edit("tduty");
    ttele = edit("ttele");
    taddress = edit("taddress");
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    column->addLayout(form);
    AddConfirmRow(column);
}

void TF_User_Search::FormActivate()
{
    for (QLineEdit* e : {tname, tduty, ttele, taddress})
        e->clear();
    tname->setFocus();
}

void TF_User_Search::Confirm()
{
    TF_User& list = FormInstance(F_User);
    list.strname = tname->text().trimmed();
    list.strlxr = tduty->text().trimmed();
    list.strtele = ttele->text().trimmed();
    list.straddress = taddress->text().trimmed();
    list.filterData();
}
