/*
 * Lists the roles of Q_Role in a grid and lets the operator add, modify or delete one. Adding and
 * modifying share one modal editor, which learns its task from Comm::EditMode and, when modifying,
 * works on the query's current row. Modifying and deleting therefore do nothing on an empty list,
 * and both turn away the role numbered 100001.
 */
#include "TF_Role.h"
#include "TF_Role_Add.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

namespace {
const QString kAdminRole = QStringLiteral("100001");
} // namespace

TF_Role::TF_Role(QWidget* parent) : TListForm(QStringLiteral("Q_Role"), parent)
{
    setObjectName(QStringLiteral("TF_Role"));
    setWindowTitle(QStringLiteral("角色管理"));
    resize(520, 420);
    grid->SetColumns({
        {.field = QStringLiteral("r_sn"), .caption = QStringLiteral("角色编号"), .width = 120,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("记录数：")},
        {.field = QStringLiteral("r_name"), .caption = QStringLiteral("角色名称"), .width = 260},
    });
    SetCommands({
        {TListAction::Add, QStringLiteral("增加")},
        {TListAction::Modi, QStringLiteral("修改")},
        {TListAction::Dele, QStringLiteral("删除")},
        {TListAction::Exit, QStringLiteral("退出")},
    });
}

void TF_Role::OpenEditor(const QString& mode)
{
    // The mode has to be in place before the editor opens, because its activation reads it to
    // choose between a new role and the current row. The guard stays in scope until the modal call
    // returns.
    const TSlotGuard slot(Comm::EditMode, mode);
    ShowFormModal(FormInstance(F_Role_Add));
}

void TF_Role::btn_AddClick() { OpenEditor(QStringLiteral("add")); }

void TF_Role::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    if (Query().FieldByName(QStringLiteral("r_sn")).AsString() == kAdminRole) {
        ShowMsg(QStringLiteral("系统管理员不能修改！"));
        return;
    }
    OpenEditor(QStringLiteral("modi"));
}

void TF_Role::btn_DeleClick()
{
    TQuery& q = Query();
    if (q.IsEmpty())
        return;
    const QString code = q.FieldByName(QStringLiteral("r_sn")).AsString();
    const QString inUse = QStringLiteral("select r_sn from jxc_admin where r_sn=?");
    const QString refusal = QStringLiteral("该角色已在使用，不能删除！");
    // A role counts as in use when a jxc_admin row carries its number. This first test spares the
    // operator a question whose answer could not be honoured.
    if (!GetSqlValue(inUse, {code}).isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    if (code == kAdminRole) {
        ShowMsg(QStringLiteral("系统管理员不能删除！"));
        return;
    }
    // Tested again with the delete: an operator may have been given the role meanwhile.
    if (AskYesNo(QStringLiteral("您确定要删除选中的角色吗？")) && !WriteUnlessInUse(inUse, {code}, [&q] { q.Delete(); }))
        ShowMsg(refusal);
}
