#include "TF_Role.h"
#include "TF_Role_Add.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TQuery& RoleQuery() { return F_DataModule->Q(QStringLiteral("Q_Role")); }
const QString kAdminRole = QStringLiteral("100001");
} // namespace

TF_Role::TF_Role(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Role"));
    setWindowTitle(QStringLiteral("角色管理"));
    resize(520, 420);
    auto* col = new QVBoxLayout(this);
    grid = new TDataGrid(RoleQuery());
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->SetColumns({
        {.field = QStringLiteral("r_sn"), .caption = QStringLiteral("角色编号"), .width = 120,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("记录数：")},
        {.field = QStringLiteral("r_name"), .caption = QStringLiteral("角色名称"), .width = 260},
    });
    col->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Add = AddButton(buttons, "btn_Add", QStringLiteral("增加"));
    btn_Modi = AddButton(buttons, "btn_Modi", QStringLiteral("修改"));
    btn_Dele = AddButton(buttons, "btn_Dele", QStringLiteral("删除"));
    btn_Exit = AddButton(buttons, "btn_Exit", QStringLiteral("退出"));
    col->addLayout(buttons);
    connect(btn_Add, &QPushButton::clicked, this, [this] { btn_AddClick(); });
    connect(btn_Modi, &QPushButton::clicked, this, [this] { btn_ModiClick(); });
    connect(btn_Dele, &QPushButton::clicked, this, [this] { btn_DeleClick(); });
    connect(btn_Exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btn_ModiClick(); });
    Keys().AddButton(Qt::Key_Escape, btn_Exit);
}

void TF_Role::FormActivate() { RoleQuery().Open(); }

bool TF_Role::FormCloseQuery()
{
    RoleQuery().Close();
    return true;
}

void TF_Role::OpenEditor(const QString& mode)
{
    Comm::EditMode = mode;
    ShowFormModal(FormInstance(F_Role_Add));
    Comm::EditMode.clear();
}

void TF_Role::btn_AddClick() { OpenEditor(QStringLiteral("add")); }

void TF_Role::btn_ModiClick()
{
    if (RoleQuery().IsEmpty())
        return;
    if (RoleQuery().FieldByName(QStringLiteral("r_sn")).AsString() == kAdminRole) {
        ShowMsg(QStringLiteral("系统管理员不能修改！"));
        return;
    }
    OpenEditor(QStringLiteral("modi"));
}

void TF_Role::btn_DeleClick()
{
    TQuery& q = RoleQuery();
    if (q.IsEmpty())
        return;
    const QString code = q.FieldByName(QStringLiteral("r_sn")).AsString();
    const QString inUse = QStringLiteral("select r_sn from jxc_admin where r_sn=?");
    const QString refusal = QStringLiteral("该角色已在使用，不能删除！");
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
