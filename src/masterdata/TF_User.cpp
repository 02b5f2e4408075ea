/*
 * Lists the employees of Q_User and starts the work on them. The constructor hands the search,
 * columns, commands and report to the base list form; the button methods open the add and modify
 * dialogs or ask for a deletion. For the detailed search, TF_User_Search fills the four criteria
 * strings and then calls filterData, which sets a filter on the same query.
 */
#include "TF_User.h"
#include "MasterDelete.h"
#include "EmployeeColumns.h"
#include "TF_User_Add.h"
#include "TF_User_Modi.h"
#include "TF_User_Search.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SearchFilters.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_User::TF_User(QWidget* parent) : TListForm(QStringLiteral("Q_User"), parent)
{
    setObjectName(QStringLiteral("TF_User"));
    setWindowTitle(QStringLiteral("员工信息"));
    resize(860, 520);
    SetSearch({QStringLiteral("请输入员工的相关信息进行查询："), EmployeeSearchFields(), false});
    grid->SetColumns(EmployeeColumns(true));
    // The Forbid entry names u_jy, the column that TF_User2 tests with u_jy=0 when it lists
    // employees to pick. The Custom entry carries its own function, which opens the search dialog.
    SetCommands({
        {TListAction::Add, QStringLiteral("增加"), QStringLiteral("增加(&T)")},
        {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&U)")},
        {TListAction::Dele, QStringLiteral("删除"), QStringLiteral("删除(&V)")},
        {TListAction::Forbid, {}, QStringLiteral("禁用(&W)"), {}, QStringLiteral("u_jy")},
        {TListAction::Custom, QStringLiteral("查找"), QStringLiteral("查找(&X)"),
         [] { ShowFormModal(FormInstance(F_User_Search)); }, {}, "btn_Search"},
        {TListAction::All, QStringLiteral("全部"), QStringLiteral("全部(&Y)")},
        {TListAction::Prin, QStringLiteral("打印"), QStringLiteral("打印(&Z)")},
        {TListAction::Exit, QStringLiteral("退出")},
    });
    SetPrintReport(QStringLiteral("ygxxb.fr3"));
}

// Rows with an empty name are left out; in standard SQL a null name fails the comparison too.
void TF_User::OpenList() { Query().Open(QStringLiteral("select * from jxc_user where u_name<>'' order by id")); }

void TF_User::btn_AddClick() { ShowFormModal(FormInstance(F_User_Add)); }

void TF_User::btn_ModiClick()
{
    // An empty list has no current employee to modify, so the dialog is not opened.
    if (!Query().IsEmpty())
        ShowFormModal(FormInstance(F_User_Modi));
}

void TF_User::btn_DeleClick()
{
    if (Query().IsEmpty())
        return;
    DeleteMasterAsked(TMasterKind::Employee, Query().FieldByName(QStringLiteral("u_sn")).AsString(),
                      QStringLiteral("您确定要删除当前员工吗！"), Query());
}

void TF_User::filterData()
{
    // The joined text is empty only when all four criteria are, and the search then falls back to
    // the full list.
    if (QString(strname + strlxr + strtele + straddress).isEmpty()) {
        btnAllClick();
        return;
    }
    // The criteria are captured by value, so the function works with the values of this search
    // even if the members change later.
    FilterList([this, name = strname, duty = strlxr, tele = strtele, address = straddress] {
        // The typed name is tried on both u_name and u_jm. With TTermMatch::Any one hit is enough:
        // for the duty "sales" and the telephone "138", a row matching only the telephone stays.
        Query().SetFilter(TermsFilter(Query(),
                                      {{QStringLiteral("u_name"), name},
                                       {QStringLiteral("u_jm"), name},
                                       {QStringLiteral("u_duty"), duty},
                                       {QStringLiteral("u_tele"), tele},
                                       {QStringLiteral("u_address"), address}},
                                      TTermMatch::Any));
    });
}
