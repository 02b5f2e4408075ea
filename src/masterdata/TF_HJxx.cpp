/*
 * Sets up the shared code-and-name list for jxc_hjxx in id order, with its captions, delete
 * question and pick-back key. Adding goes through TF_Hjxx_Add, which reopens this list at the new
 * shelf.
 */
#include "TF_HJxx.h"
#include "ListCommands.h"
#include "PickBackCallers.h"
#include "TF_Hjxx_Add.h"
#include "datalayer/sql/Prompt.h"
#include "kit/WindowRegistry.h"

TF_HJxx::TF_HJxx(QWidget* parent)
    : TCodeNameListForm({TCodeNameKind::Shelf, QStringLiteral("Q_Hjxx"), QStringLiteral("货架信息"),
                         QStringLiteral("select * from jxc_hjxx order by id "), QStringLiteral("货架编号"),
                         QStringLiteral("货架名称"), QStringLiteral("您确定要删除该货架信息吗！"), kCaptionQuestion,
                         kShelfList, true},
                        parent)
{
    setObjectName(QStringLiteral("TF_HJxx"));
    SetCommands(PickListCommands(false));
}

void TF_HJxx::btn_AddClick() { ShowFormModal(FormInstance(F_Hjxx_Add)); }
