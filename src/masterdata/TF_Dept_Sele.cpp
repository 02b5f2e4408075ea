/*
 * Adds or renames a department, branching on Comm::EditMode, which TF_Dept sets before opening the
 * dialog. Either way the list is reopened at the row concerned.
 */
#include "TF_Dept_Sele.h"
#include "TF_Dept.h"
#include "datalayer/sql/Comm.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>
#include <QLineEdit>

TF_Dept_Sele::TF_Dept_Sele(QWidget* parent)
    : TCodeNameDialog({QStringLiteral("部门信息"), QStringLiteral("部门名称："), 32, QStringLiteral("部门名称必须填写！"), false},
                      parent)
{
    setObjectName(QStringLiteral("TF_Dept_Sele"));
}

TCodeNameListForm& TF_Dept_Sele::List() { return FormInstance(F_Dept); }

void TF_Dept_Sele::FormActivate()
{
    // Only a rename starts from the current name, and it is filled in before the base activation
    // runs.
    if (Comm::EditMode == QLatin1String("modi"))
        tname->setText(List().CurrentName());
    TCodeNameDialog::FormActivate();
}

void TF_Dept_Sele::Confirm()
{
    if (Comm::EditMode == QLatin1String("modi")) {
        // One copy of the code serves both the update and finding the row again after the reopen.
        const QString code = List().CurrentCode();
        ModifyCodeName(TCodeNameKind::Department, code, tname->text());
        List().ReopenAt(code);
    } else {
        List().ReopenAt(AddCodeName(TCodeNameKind::Department, tname->text()));
    }
}
