/*
 * Sets up the shared panel form for the supplier types in jxc_ghstype, by id, with names of up to
 * 32 characters. It adds its own exit command, which picks before closing.
 */
#include "TF_Ghsgl_Type.h"
#include "PickBackCallers.h"
#include "datalayer/sql/Prompt.h"

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent)
    : TCodeNamePanelForm({TCodeNameKind::SupplierType, QStringLiteral("Q_GhsType"), {},
                          QStringLiteral("select * from jxc_ghstype order by id"), QStringLiteral("编号"),
                          QStringLiteral("供货商类型"), QStringLiteral("您确定要删除当前类型吗！"), kCaptionNotice,
                          kSupplierTypeList},
                         {QStringLiteral("供货商类型"), 32, true, QStringLiteral("供货商类型名称必须填写！")}, parent)
{
    setObjectName(QStringLiteral("TF_Ghsgl_Type"));
    cxPanel->setTitle(QStringLiteral("供货商类型设置"));
    SetPanelCommands({TListAction::Custom, QStringLiteral("退出"), {}, [this] { btn_ExitClick(); }, {}, "btn_Exit"});
}

void TF_Ghsgl_Type::btn_ExitClick()
{
    // The pick has to be made here, because reject reports the same result as a cancelled dialog.
    PickCurrent();
    reject();
}
