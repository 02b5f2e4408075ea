/*
 * Lets the user choose an employee as handler from Q_User. The base picker form is given the
 * caller list and the column u_name; this class adds the columns, the commands, the select and the
 * rights on the editing buttons.
 */
#include "TF_User2.h"
#include "EmployeeColumns.h"
#include "PickBackCallers.h"
#include "TF_User_Add.h"
#include "TF_User_Modi.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_User2::TF_User2(QWidget* parent) : TPickerForm(QStringLiteral("Q_User"), kHandlerList, QStringLiteral("u_name"), parent)
{
    setObjectName(QStringLiteral("TF_User2"));
    setWindowTitle(QStringLiteral("选择经办人"));
    resize(720, 480);
    SetSearch({QStringLiteral("请输入员工信息查询："), EmployeeSearchFields(), false, true});
    grid->SetColumns(EmployeeColumns(false));
    SetPickerCommands({{TListAction::Pick, QStringLiteral("确定(F5)")},
                       {TListAction::Exit, QStringLiteral("取消(Esc)")},
                       {TListAction::Add, QStringLiteral("添加(F8)")},
                       {TListAction::Modi, QStringLiteral("修改(F9)")}});
}

// Employees with u_jy set are not offered, unlike in TF_User, whose select has no such condition.
void TF_User2::OpenList() { Query().Open(QStringLiteral("select * from jxc_user where u_jy=0 order by id")); }

void TF_User2::FormActivate()
{
    TPickerForm::FormActivate();
    // The right is asked for on each activation and not in the constructor, so a changed right
    // takes effect the next time the picker is activated.
    const bool mayEdit = HasRight(QStringLiteral("qtcz"), 4);
    Button(TListAction::Add)->setVisible(mayEdit);
    Button(TListAction::Modi)->setVisible(mayEdit);
}

void TF_User2::btn_AddClick() { ShowFormModal(FormInstance(F_User_Add)); }

void TF_User2::btn_ModiClick()
{
    if (!Query().IsEmpty())
        ShowFormModal(FormInstance(F_User_Modi));
}
