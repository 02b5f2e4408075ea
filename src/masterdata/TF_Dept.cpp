/*
 * Sets up the shared code-and-name list for jxc_dept in id order. One dialog, TF_Dept_Sele, serves
 * both adding and renaming, and Comm::EditMode tells it which is meant.
 */
#include "TF_Dept.h"
#include "ListCommands.h"
#include "PickBackCallers.h"
#include "TF_Dept_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

TF_Dept::TF_Dept(QWidget* parent)
    : TCodeNameListForm({TCodeNameKind::Department, QStringLiteral("Q_Dept"), QStringLiteral("部门管理"),
                         QStringLiteral("select * from jxc_dept order by id"), QStringLiteral("部门编号"),
                         QStringLiteral("部门名称"), QStringLiteral("您确定要删除该部门信息吗！"), kCaptionQuestion,
                         kDeptList, false},
                        parent)
{
    setObjectName(QStringLiteral("TF_Dept"));
    SetCommands(PickListCommands(true));
}

void TF_Dept::btn_AddClick()
{
    // The guard must be a named local that outlives the modal call: the dialog reads EditMode when
    // it activates and again when it confirms.
    const TSlotGuard slot(Comm::EditMode, QStringLiteral("add"));
    ShowFormModal(FormInstance(F_Dept_Sele));
}

// With no row there is nothing to rename, so the dialog is not opened.
void TF_Dept::btn_ModiClick()
{
    if (Query().IsEmpty())
        return;
    const TSlotGuard slot(Comm::EditMode, QStringLiteral("modi"));
    ShowFormModal(FormInstance(F_Dept_Sele));
}
