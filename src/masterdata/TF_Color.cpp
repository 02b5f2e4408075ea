/*
 * Sets up the shared code-and-name list for jxc_color, highest id first, with its captions, delete
 * question and pick-back key. Adding opens TF_Color_Add, which on confirming reopens this list at
 * the new colour and picks it.
 */
#include "TF_Color.h"
#include "ListCommands.h"
#include "PickBackCallers.h"
#include "TF_Color_Add.h"
#include "datalayer/sql/Prompt.h"
#include "kit/WindowRegistry.h"

TF_Color::TF_Color(QWidget* parent)
    : TCodeNameListForm({TCodeNameKind::Colour, QStringLiteral("Q_Color"), QStringLiteral("颜色管理"),
                         QStringLiteral("select * from jxc_color order by id desc"), QStringLiteral("编号"),
                         QStringLiteral("颜色名称"), QStringLiteral("您确定要删除该颜色信息吗！"), kCaptionQuestion,
                         kColourList, true},
                        parent)
{
    setObjectName(QStringLiteral("TF_Color"));
    SetCommands(PickListCommands(false));
}

void TF_Color::btn_AddClick() { ShowFormModal(FormInstance(F_Color_Add)); }
