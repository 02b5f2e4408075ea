/*
 * Lists the account sets of QueryXtzt and starts the work on them. Activation opens the catalogue
 * before the base form runs, and closing goes the other way round. Adding, modifying, backup and
 * restore each open a modal dialog, while deletion is handled here through AccountSets. Whatever
 * acts on the selected set first returns on an empty list, since the current row of the query is
 * what identifies the set.
 */
#include "TF_Ztgl.h"
#include "TF_Ztgl_Add.h"
#include "TF_Ztgl_BackUp.h"
#include "TF_Ztgl_Modi.h"
#include "TF_Ztgl_Restore.h"
#include "datalayer/upgrade/AccountSets.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QMenu>

TF_Ztgl::TF_Ztgl(QWidget* parent) : TListForm(QStringLiteral("QueryXtzt"), parent)
{
    setObjectName(QStringLiteral("TF_Ztgl"));
    setWindowTitle(QStringLiteral("帐套管理"));
    resize(720, 460);
    // The footer label of the first column and the row count of the second read together as a
    // total.
    grid->SetColumns({
        {.field = QStringLiteral("zt_sn"), .caption = QStringLiteral("编号"), .width = 100,
         .footer = TFooterKind::Text, .footerText = QStringLiteral("合计:")},
        {.field = QStringLiteral("zt_name"), .caption = QStringLiteral("帐套名称"), .width = 220,
         .footer = TFooterKind::Count},
        {.field = QStringLiteral("zt_default"), .caption = QStringLiteral("默认帐套"), .width = 90},
        {.field = QStringLiteral("zt_note"), .caption = QStringLiteral("备注"), .width = 240},
        {.field = QStringLiteral("zt_forbid"), .caption = QStringLiteral("是否禁用"), .visible = false},
    });
    // The Custom command has an empty handler because its button only opens the menu attached
    // below; the real work hangs on the two menu actions.
    SetCommands({
        {TListAction::Add, QStringLiteral("增加")},
        {TListAction::Modi, QStringLiteral("修改")},
        {TListAction::Custom, QStringLiteral("备份恢复"), {}, [] {}, {}, "btn_Backup"},
        {TListAction::Dele, QStringLiteral("删除")},
        {TListAction::Exit, QStringLiteral("退出")},
    });
    auto* backupMenu = new QMenu(this);
    btnBackUp = backupMenu->addAction(QStringLiteral("备份帐套数据到文件(&Y)"), this, [this] { btnBackUpClick(); });
    btnBackUp->setObjectName(QStringLiteral("btnBackUp"));
    btnRestore = backupMenu->addAction(QStringLiteral("从帐套备份文件恢复数据(&Z)"), this, [this] { btnRestoreClick(); });
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    // Button() looks the button up by its command, so this has to follow SetCommands.
    Button(TListAction::Custom)->setMenu(backupMenu);
}

void TF_Ztgl::FormActivate()
{
    OpenCatalog();
    TListForm::FormActivate();
}

void TF_Ztgl::FormClose()
{
    // The base form closes first, while the catalogue its query belongs to is still open.
    TListForm::FormClose();
    CloseCatalog();
}

void TF_Ztgl::btn_AddClick() { ShowFormModal(FormInstance(F_Ztgl_Add)); }

void TF_Ztgl::btn_ModiClick()
{
    // The dialog fills its fields from the current row, which an empty list does not have.
    if (Query().IsEmpty())
        return;
    ShowFormModal(FormInstance(F_Ztgl_Modi));
}

void TF_Ztgl::btn_DeleClick()
{
    TQuery& q = Query();
    if (q.IsEmpty())
        return;
    const QString dbName = q.FieldByName(QStringLiteral("zt_dbname")).AsString();
    // A non-empty answer is the reason shown to the operator, and it ends the deletion before the
    // question is asked.
    const QString refusal = AccountSets::DeleteRefusal(q.FieldByName(QStringLiteral("zt_sn")).AsString(),
                                                       IsTrueText(q.FieldByName(QStringLiteral("zt_default")).AsString()),
                                                       dbName);
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    if (!AskYesNo(QStringLiteral("删除帐套后，该帐套所包含的数据也将一起被删除，\r\n\r\n确定要删除所选的帐套信息吗？")))
        return;
    AccountSets::Delete(q.FieldByName(QStringLiteral("id")).AsInteger(), dbName);
    q.Open();
}

void TF_Ztgl::btnBackUpClick()
{
    if (Query().IsEmpty())
        return;
    ShowFormModal(FormInstance(F_Ztgl_BackUp));
}

void TF_Ztgl::btnRestoreClick()
{
    if (Query().IsEmpty())
        return;
    // The set in use is turned away before the dialog opens; the message sends the operator to the
    // backup window of the system maintenance instead.
    if (Query().FieldByName(QStringLiteral("zt_dbname")).AsString() == Comm::AccountSetDb) {
        ShowMsg(QStringLiteral("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行恢复操作！"));
        return;
    }
    ShowFormModal(FormInstance(F_Ztgl_Restore));
}
