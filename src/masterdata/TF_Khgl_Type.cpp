/*
 * Lists the customer types in order of id, for renaming or for picking one. The rename dialog
 * works on the current row of the same query, Q_Khtype, so the two share the cursor.
 */
#include "TF_Khgl_Type.h"
#include "PickBackCallers.h"
#include "TF_Khgl_Type_Sele.h"
#include "datalayer/sql/Query.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"

TF_Khgl_Type::TF_Khgl_Type(QWidget* parent) : TListForm(QStringLiteral("Q_Khtype"), parent)
{
    setObjectName(QStringLiteral("TF_Khgl_Type"));
    setWindowTitle(QStringLiteral("客户类型"));
    resize(380, 340);
    grid->SetColumns({{.field = QStringLiteral("kt_sn"), .caption = QStringLiteral("类型编号"), .width = 100},
                      {.field = QStringLiteral("kt_name"), .caption = QStringLiteral("类型名称"), .width = 200}});
    SetCommands({{TListAction::Modi, QStringLiteral("修改")},
                 {TListAction::Pick, QStringLiteral("确定")},
                 {TListAction::Exit, QStringLiteral("退出")}});
    // The pick hands back the type's name, not its code kt_sn.
    SetPickBack(kCustomerTypeList, QStringLiteral("kt_name"));
}

void TF_Khgl_Type::OpenList() { Query().Open(QStringLiteral("select * from jxc_khtype order by id")); }

void TF_Khgl_Type::btn_ModiClick()
{
    // The dialog reads its name from the current row, so an empty list opens nothing.
    if (!Query().IsEmpty())
        ShowFormModal(FormInstance(F_Khgl_Type_Sele));
}
