/*
 * Asks for the criteria of the detailed employee search. Confirm copies them into the strings of
 * the TF_User list and then calls its filterData, so the filtering itself happens there.
 */
#include "TF_User_Search.h"
#include "TF_User.h"
#include "DialogFields.h"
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
    tname = AddEditRow(form, QStringLiteral("员工姓名："), QStringLiteral("tname"));
    tduty = AddEditRow(form, QStringLiteral("所任职务："), QStringLiteral("tduty"));
    ttele = AddEditRow(form, QStringLiteral("联系电话："), QStringLiteral("ttele"));
    taddress = AddEditRow(form, QStringLiteral("联系地址："), QStringLiteral("taddress"));
    column->addLayout(form);
    AddConfirmRow(column);
}

void TF_User_Search::FormActivate()
{
    // Each search starts from empty fields and not from the last criteria.
    for (QLineEdit* e : {tname, tduty, ttele, taddress})
        e->clear();
    tname->setFocus();
}

void TF_User_Search::Confirm()
{
    TF_User& list = FormInstance(F_User);
    // Trimming makes a field of blanks count as empty, so four blank fields bring back the whole
    // list. The strings are set before filterData because it reads them.
    list.strname = tname->text().trimmed();
    list.strlxr = tduty->text().trimmed();
    list.strtele = ttele->text().trimmed();
    list.straddress = taddress->text().trimmed();
    list.filterData();
}
