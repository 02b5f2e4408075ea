#include "TF_Admin.h"
#include "TF_Admin_Add.h"
#include "TF_Admin_Modi.h"
#include "datalayer/DataModule.h"
#include "datalayer/Numbering.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "kit/Buttons.h"
#include "kit/TextGuard.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TQuery& AdminQuery() { return F_DataModule->Q(QStringLiteral("Q_Admin")); }
} // namespace

TF_Admin::TF_Admin(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Admin"));
    setWindowTitle(QStringLiteral("操作员设置"));
    resize(640, 460);
    auto* col = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入操作员的相关信息进行查询：")));
    tkey = new QLineEdit;
    GuardText(tkey);
    tkey->setObjectName(QStringLiteral("tkey"));
    search->addWidget(tkey, 1);
    btnSearch2 = AddButton(search, "btnSearch2", QStringLiteral("查询(F2)"));
    col->addLayout(search);

    grid = new TDataGrid(AdminQuery());
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->SetColumns({
        {.field = QStringLiteral("a_sn"), .caption = QStringLiteral("编号"), .width = 100,
         .footer = TFooterKind::Count, .footerText = QStringLiteral("数量：")},
        {.field = QStringLiteral("a_name"), .caption = QStringLiteral("用户名称"), .width = 200},
        {.field = QStringLiteral("r_name"), .caption = QStringLiteral("所属角色"), .width = 200},
    });
    col->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Add = AddButton(buttons, "btn_Add", QStringLiteral("增加"));
    btn_Modi = AddButton(buttons, "btn_Modi", QStringLiteral("修改"));
    btn_Dele = AddButton(buttons, "btn_Dele", QStringLiteral("删除"));
    btn_Exit = AddButton(buttons, "btn_Exit", QStringLiteral("退出"));
    col->addLayout(buttons);

    popup = new QMenu(this);
    popup->addAction(QStringLiteral("增加(&V)"), this, [this] { btn_AddClick(); });
    popup->addAction(QStringLiteral("修改(&W)"), this, [this] { btn_ModiClick(); });
    popup->addAction(QStringLiteral("删除(&X)"), this, [this] { btn_DeleClick(); });
    popup->addAction(QStringLiteral("复制操作员(&Y)"), this, [this] { CopyOperator(); });
    actPaste = popup->addAction(QStringLiteral("粘贴操作员(&Z)"), this, [this] { PasteOperator(); });

    connect(btnSearch2, &QPushButton::clicked, this, [this] { btnSearch2Click(); });
    connect(btn_Add, &QPushButton::clicked, this, [this] { btn_AddClick(); });
    connect(btn_Modi, &QPushButton::clicked, this, [this] { btn_ModiClick(); });
    connect(btn_Dele, &QPushButton::clicked, this, [this] { btn_DeleClick(); });
    connect(btn_Exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { btn_ModiClick(); });
    connect(grid, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) {
        actPaste->setEnabled(hasCopy);
        popup->popup(at);
    });
    Keys().AddButton(Qt::Key_F2, btnSearch2);
    Keys().AddButton(Qt::Key_Escape, btn_Exit);
    Keys().SetEnterAction(tkey, [this] { btnSearch2Click(); });
}

void TF_Admin::FormActivate()
{
    AdminQuery().Open();
    hasCopy = false;
    actPaste->setEnabled(false);
}

bool TF_Admin::FormCloseQuery()
{
    AdminQuery().Close();
    return true;
}

void TF_Admin::btnSearch2Click()
{
    grid->SetQuickFilter(SafeSqlText(tkey->text().trimmed()), {QStringLiteral("a_name"), QStringLiteral("a_sn")});
}

void TF_Admin::btn_AddClick() { ShowFormModal(FormInstance(F_Admin_Add)); }

void TF_Admin::btn_ModiClick()
{
    if (AdminQuery().IsEmpty())
        return;
    ShowFormModal(FormInstance(F_Admin_Modi));
}

void TF_Admin::btn_DeleClick()
{
    TQuery& q = AdminQuery();
    if (q.IsEmpty())
        return;
    const QString name = q.FieldByName(QStringLiteral("a_name")).AsString();
    const QString code = q.FieldByName(QStringLiteral("a_sn")).AsString();
    const QString inUse =
        QStringLiteral("select a_name from jxc_jhd where a_name=? union select a_name from jxc_lsxsd where a_name=?");
    const QString refusal = QStringLiteral("该操作员已发生过业务，不能删除！");
    if (!GetSqlValue(inUse, {name, name}).isEmpty()) {
        ShowMsg(refusal);
        return;
    }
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
    q.Open();
}

void TF_Admin::CopyOperator()
{
    TQuery& q = AdminQuery();
    if (q.IsEmpty())
        return;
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
    const QString code = GetNextSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"));
    ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,?,?)"),
                {code, QString(copied.name + code), copied.roleSn, copied.password, copied.amount});
    AdminQuery().Open();
}
