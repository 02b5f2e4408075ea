/*
 * Sets up the shared code-and-name list for jxc_dw, highest id first, with its captions, delete
 * question and pick-back key. Adding goes through TF_Dwgl_Add, which reopens this list at the new
 * unit.
 */
#include "TF_Dwgl.h"
#include "ListCommands.h"
#include "PickBackCallers.h"
#include "TF_Dwgl_Add.h"
#include "datalayer/sql/Prompt.h"
#include "kit/WindowRegistry.h"

TF_Dwgl::TF_Dwgl(QWidget* parent)
    : TCodeNameListForm({TCodeNameKind::Unit, QStringLiteral("Q_Dw"), QStringLiteral("单位管理"),
                         QStringLiteral("select * from jxc_dw order by id desc"), QStringLiteral("编号"),
                         QStringLiteral("单位名称"), QStringLiteral("您确定要删除该单位信息吗！"), kCaptionQuestion,
                         kUnitList, true},
                        parent)
{
    setObjectName(QStringLiteral("TF_Dwgl"));
    SetCommands(PickListCommands(false));
}

void TF_Dwgl::btn_AddClick() { ShowFormModal(FormInstance(F_Dwgl_Add)); }
