/*
 * Lists the operators of the Q_Admin query and runs the commands on its current row. Adding and
 * modifying open modal dialogs, while deleting and pasting write to jxc_admin here and reopen the
 * query so that the grid shows the result. Copying writes nothing to the database: it fills a
 * private struct that pasting reads, and a flag says whether its values count.
 */
#include "TF_Admin.h"
#include "TF_Admin_Add.h"
#include "TF_Admin_Modi.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>
#include <QMenu>

TF_Admin::TF_Admin(QWidget* parent) : TListForm(QStringLiteral("Q_Admin"), parent)
{
    setObjectName(QStringLiteral("TF_Admin"));
    setWindowTitle(QStringLiteral("操作员设置"));
    resize(640, 460);
    SetSearch({QStringLiteral("请输入操作员的相关信息进行查询："), {QStringLiteral("a_name"), QStringLiteral("a_sn")}});
    grid->SetColumns({
        {.field = QStringLiteral("a_sn"), .caption = QStringLiteral("编号"), .width = 100,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("数量：")},
        {.field = QStringLiteral("a_name"), .caption = QStringLiteral("用户名称"), .width = 200},
        {.field = QStringLiteral("r_name"), .caption = QStringLiteral("所属角色"), .width = 200},
    });
    SetCommands({
        {TListAction::Add, QStringLiteral("增加"), QStringLiteral("增加(&V)")},
        {TListAction::Modi, QStringLiteral("修改"), QStringLiteral("修改(&W)")},
        {TListAction::Dele, QStringLiteral("删除"), QStringLiteral("删除(&X)")},
        {TListAction::Exit, QStringLiteral("退出")},
        {TListAction::Custom, {}, QStringLiteral("复制操作员(&Y)"), [this] { CopyOperator(); }},
    });
    // Kept in a member so that it can be greyed out until an operator has been copied.
    actPaste = popup->addAction(QStringLiteral("粘贴操作员(&Z)"), this, [this] { PasteOperator(); });
}

void TF_Admin::FormActivate()
{
    TListForm::FormActivate();
    // A copy lasts until the form is next activated. The struct keeps its old values; the flag
    // alone makes them void.
    hasCopy = false;
    actPaste->setEnabled(false);
}

void TF_Admin::btn_AddClick() { ShowFormModal(FormInstance(F_Admin_Add)); }

void TF_Admin::btn_ModiClick()
{
    // The dialog loads the current row when it opens, so there must be one.
    if (Query().IsEmpty())
        return;
    ShowFormModal(FormInstance(F_Admin_Modi));
}

void TF_Admin::btn_DeleClick()
{
    TQuery& q = Query();
    if (q.IsEmpty())
        return;
    const QString name = q.FieldByName(QStringLiteral("a_name")).AsString();
    const QString code = q.FieldByName(QStringLiteral("a_sn")).AsString();
    // Documents are searched by the operator's name, not the code, in two tables, which is why the
    // name is bound twice.
    const QString inUse =
        QStringLiteral("select a_name from jxc_jhd where a_name=? union select a_name from jxc_lsxsd where a_name=?");
    const QString refusal = QStringLiteral("该操作员已发生过业务，不能删除！");
    if (!GetSqlValue(inUse, {name, name}).isEmpty()) {
        ShowMsg(refusal);
        return;
    }
    // The built-in operator is known by its code, so giving it another name does not make it
    // deletable.
    if (code == QLatin1String("100001")) {
        ShowMsg(QStringLiteral("内置系统管理员不能删除！"));
        return;
    }
    if (!AskYesNo(QStringLiteral("您确定要删除当前操作员吗！")))
        return;
    // Tested again with the delete: a document may have been saved meanwhile.
    if (!WriteUnlessInUse(inUse, {name, name},
                          [&] { ExecSqlText(QStringLiteral("delete from jxc_admin where a_sn=?"), {code}); }))
        ShowMsg(refusal);
    // Runs after a late refusal too, so the list is read afresh either way.
    q.Open();
}

void TF_Admin::CopyOperator()
{
    TQuery& q = Query();
    if (q.IsEmpty())
        return;
    // The password is carried as it stands in the table. The add dialog stores it through
    // PasswordHash::Make, so pasting must not hash it a second time.
    copied = {QStringLiteral("复制 ") + q.FieldByName(QStringLiteral("a_name")).AsString(),
              q.FieldByName(QStringLiteral("r_sn")).AsString(), q.FieldByName(QStringLiteral("a_pwd")).AsString(),
              q.FieldByName(QStringLiteral("a_zreoje")).AsFloat()};
    hasCopy = true;
    actPaste->setEnabled(true);
}

void TF_Admin::PasteOperator()
{
    if (!hasCopy)
        return;
    {
        TTransaction tx; // the code drawn and the insert are one step for every program on the file
        const QString code = GetNextSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"));
        // The drawn code is appended to the copied name: an operator 李明 pasted under code 100007
        // is stored as 复制 李明100007.
        ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,?,?)"),
                    {code, QString(copied.name + code), copied.roleSn, copied.password, copied.amount});
        tx.Commit();
    }
    Query().Open();
}
