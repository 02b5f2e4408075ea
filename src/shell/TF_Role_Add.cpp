/*
 * Edits one role: its name and a tree of rights with one top node per entry of RightsGroups.
 * Activation fills the form, from the current row of Q_Role when modifying and with every right
 * ticked when adding. Confirm turns each group's ticks into one text, writes it to that group's
 * column of jxc_role and requeries the list. Tree, column list and value list all follow the order
 * of RightsGroups, so that order must not change between filling and saving.
 */
#include "TF_Role_Add.h"
#include "RightsGroups.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CheckTree.h"
#include "kit/TextGuard.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {
TQuery& RoleQuery() { return F_DataModule->Q(QStringLiteral("Q_Role")); }
} // namespace

TF_Role_Add::TF_Role_Add(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Role_Add"));
    setWindowTitle(QStringLiteral("增加角色"));
    resize(460, 640);
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("角色信息"));
    auto* inner = new QVBoxLayout(group);
    auto* form = new QFormLayout;
    tname = new QLineEdit;
    GuardText(tname);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(16);
    form->addRow(QStringLiteral("角色名称："), tname);
    inner->addLayout(form);
    chkTree = new TCheckTree;
    chkTree->setObjectName(QStringLiteral("chkTree"));
    chkTree->setHeaderHidden(true);
    inner->addWidget(chkTree, 1);
    chkSele = new QCheckBox(QStringLiteral("全选"));
    chkSele->setObjectName(QStringLiteral("chkSele"));
    inner->addWidget(chkSele);
    col->addWidget(group, 1);
    AddConfirmRow(col);
    // The clicked signal comes from the user's own click and not from setChecked, so code that
    // sets the box has to call CheckAll itself.
    connect(chkSele, &QCheckBox::clicked, chkTree, &TCheckTree::CheckAll);
}

void TF_Role_Add::FormActivate()
{
    tname->clear();
    chkSele->setChecked(false);
    setChkTree();
    tname->setFocus();
}

void TF_Role_Add::setChkTree()
{
    chkTree->ClearTree();
    // A null row means adding; the tests below use it in place of the mode.
    TQuery* row = Modifying() ? &RoleQuery() : nullptr;
    if (row)
        tname->setText(row->FieldByName(QStringLiteral("r_name")).AsString());
    for (const TRightsGroup& g : RightsGroups()) {
        QTreeWidgetItem* group = chkTree->AddGroup(g.caption);
        for (const QString& right : g.rights)
            chkTree->AddItem(group, right);
        // The bits go in after the group's items exist, since they tick those items. GroupCount()
        // - 1 is the group just added.
        if (row)
            chkTree->SetGroupBits(chkTree->GroupCount() - 1, row->FieldByName(g.column).AsString());
    }
    chkTree->expandAll();
    if (!row) {
        chkSele->setChecked(true);
        chkTree->CheckAll(true);
    }
}

QTreeWidgetItem* TF_Role_Add::RightNode(int group, int position) const
{
    // Positions count from 1 and children from 0, so position 1 is child(0).
    return chkTree->Group(group)->child(position - 1);
}

QStringList TF_Role_Add::RightsTexts() const
{
    QStringList texts;
    for (int g = 0; g < chkTree->GroupCount(); ++g)
        texts << chkTree->GroupBits(g);
    return texts;
}

bool TF_Role_Add::Modifying() const { return Comm::EditMode == QLatin1String("modi"); }

QString TF_Role_Add::Name() const { return SafeNameText(tname->text().trimmed()); }

qint64 TF_Role_Add::EditedId() const
{
    // A new role has no id yet, and 0 stands in for it in the name test of Validate.
    return Modifying() ? RoleQuery().FieldByName(QStringLiteral("id")).AsInteger() : 0;
}

bool TF_Role_Add::Validate()
{
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, QStringLiteral("角色名称必须填写！"));
    // Name() is compared, not the raw text, because Confirm stores Name(). The id test keeps a
    // role being modified from clashing with itself.
    if (!GetSqlValue(QStringLiteral("select r_name from jxc_role where r_name=? and id<>?"), {Name(), EditedId()}).isEmpty())
        return Refuse(tname, QStringLiteral("角色名称已经存在，请重新输入！"));
    return true;
}

void TF_Role_Add::Confirm()
{
    const QStringList texts = RightsTexts();
    QStringList columns;
    QVariantList values{Name()};
    // Column and text are added in step, so value g belongs to column g, after the name.
    for (size_t g = 0; g < RightsGroups().size(); ++g) {
        columns << RightsGroups()[g].column;
        values << texts[int(g)];
    }
    if (Modifying()) {
        values << EditedId();
        // With two groups a and b the text becomes "r_name=?,a=?,b=? where id=?", which is why the
        // id is the last value.
        ExecSqlText(QStringLiteral("update jxc_role set r_name=?,") + columns.join(QStringLiteral("=?,"))
                        + QStringLiteral("=? where id=?"),
                    values);
    } else {
        // The number goes in front of the name because r_sn is the first column. Two groups then
        // give four marks: the fixed "?,?" and one ",?" for each group.
        values.prepend(GetNextSn(QStringLiteral("jxc_role"), QStringLiteral("r_sn")));
        ExecSqlText(QStringLiteral("insert into jxc_role (r_sn,r_name,") + columns.join(QLatin1Char(','))
                        + QStringLiteral(") values (?,?") + QStringLiteral(",?").repeated(int(columns.size()))
                        + QLatin1Char(')'),
                    values);
    }
    RoleQuery().Requery();
}
