/*
 * Adds or modifies a warehouse together with the operators bound to it. The modify flag, fixed at
 * construction, selects the title, what FormActivate loads and which function Confirm calls. The
 * operators' codes travel through the tree: BuildTree stores and ticks them, TickedCodes collects
 * them again for Validate and Confirm. The warehouse to be changed is remembered in editedCode on
 * activation.
 */
#include "WarehouseDialog.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/masterdata/Warehouses.h"
#include "kit/CheckTree.h"
#include "DialogFields.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The current row of this query decides which warehouse the modify dialog opens.
TQuery& Warehouses() { return F_DataModule->Q(QStringLiteral("Q_Ckxx")); }

} // namespace

TWarehouseDialog::TWarehouseDialog(bool m, QWidget* parent) : TDialogForm(parent), modify(m)
{
    setWindowTitle(modify ? QStringLiteral("修改仓库") : QStringLiteral("增加仓库"));
    auto* column = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* form = new QFormLayout;
    tname = NamedEdit(QStringLiteral("tname"), 32);
    tfzr = NamedEdit(QStringLiteral("tfzr"), 16);
    ttele = NamedEdit(QStringLiteral("ttele"), 32);
    taddress = NamedEdit(QStringLiteral("taddress"), 32);
    tnote = NamedEdit(QStringLiteral("tnote"), 64);
    chkDefault = new QCheckBox(QStringLiteral("默认仓库"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    chkPos = new QCheckBox(QStringLiteral("默认POS仓库"));
    chkPos->setObjectName(QStringLiteral("chkPos"));
    // The box is hidden and has no row in the form, but FormActivate loads it and Confirm passes
    // it on, so a stored ck_pos goes back unchanged when a warehouse is modified.
    chkPos->hide();
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负  责  人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    form->addRow(QStringLiteral("备注："), tnote);
    form->addRow(QString(), chkDefault);
    tname->setMinimumWidth(220);
    body->addLayout(form, 1);
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(QStringLiteral("操作员：")));
    chkTree = new TCheckTree;
    chkTree->setObjectName(QStringLiteral("chkTree"));
    chkTree->setMinimumWidth(200);
    treeColumn->addWidget(chkTree, 1);
    body->addLayout(treeColumn);
    column->addLayout(body);
    AddConfirmRow(column, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
    resize(560, 320);
}

// Builds the tree anew, so a second activation does not add a second group. With the operators 01,
// 02 and 03 and ticked holding 02, only the second node is checked.
void TWarehouseDialog::BuildTree(const QStringList& ticked)
{
    chkTree->ClearTree();
    QTreeWidgetItem* root = chkTree->AddGroup(modify ? QStringLiteral("选择负责人") : QStringLiteral("选择操作员"));
    for (const TBindableOperator& op : BindableOperators()) {
        QTreeWidgetItem* node = chkTree->AddItem(root, op.name);
        // The code is kept beside the visible name because TickedCodes reads it back from this
        // role.
        node->setData(0, Qt::UserRole, op.sn);
        TCheckTree::SetChecked(node, ticked.contains(op.sn));
    }
    chkTree->expandAll();
}

QTreeWidgetItem* TWarehouseDialog::OperatorNode(const QString& name) const
{
    QTreeWidgetItem* root = chkTree->Group(0);
    // The loop condition tests root as well, so a tree without a group ends in nullptr.
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name)
            return root->child(i);
    return nullptr;
}

// Collects the codes in the order of the tree, whatever the order in which they were ticked;
// without a group the list is empty.
QStringList TWarehouseDialog::TickedCodes() const
{
    QStringList codes;
    QTreeWidgetItem* root = chkTree->Group(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (TCheckTree::IsChecked(root->child(i)))
            codes << root->child(i)->data(0, Qt::UserRole).toString();
    return codes;
}

void TWarehouseDialog::FormActivate()
{
    if (!modify) {
        for (QLineEdit* e : {tname, tfzr, ttele, taddress, tnote})
            e->clear();
        chkDefault->setChecked(false);
        chkPos->setChecked(false);
        // Nothing is ticked for a new warehouse, so Validate makes the user choose at least one
        // operator.
        BuildTree({});
        tname->setFocus();
        return;
    }
    // Kept for Confirm, so the save goes to the warehouse loaded here even if the list's current
    // row changes meanwhile.
    editedCode = Warehouses().FieldByName(QStringLiteral("ck_sn")).AsString();
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_ckxx where ck_sn=?"), {editedCode});
    // The function reads from q by reference, so it may be used only until q.Close() below; the
    // bound codes are therefore taken out before that.
    const auto text = [&q](const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); };
    tname->setText(text("ck_name"));
    tfzr->setText(text("ck_fzr"));
    ttele->setText(text("ck_tele"));
    taddress->setText(text("ck_address"));
    tnote->setText(text("ck_note"));
    chkDefault->setChecked(q.FieldByName(QStringLiteral("ck_default")).AsBoolean());
    chkPos->setChecked(q.FieldByName(QStringLiteral("ck_pos")).AsBoolean());
    const QStringList bound = BoundOperatorCodes(text("ck_asn"));
    q.Close();
    BuildTree(bound);
    tname->setFocus();
}

bool TWarehouseDialog::Validate()
{
    // A name made only of blanks counts as missing.
    if (tname->text().trimmed().isEmpty())
        return Refuse(tname, QStringLiteral("仓库名称必须填写！"));
    if (TickedCodes().isEmpty())
        return Refuse(chkTree, QStringLiteral("必须选择操作员！"));
    return true;
}

void TWarehouseDialog::Confirm()
{
    // The values are matched to the record's fields by position. Five texts stand side by side, so
    // a swapped pair would still compile and end up in the wrong fields.
    const TWarehouseRecord record{tname->text(),         tfzr->text(),          ttele->text(),
                                  taddress->text(),      tnote->text(),         chkDefault->isChecked(),
                                  chkPos->isChecked(),   TickedCodes()};
    if (modify)
        ModifyWarehouse(editedCode, record);
    else
        AddWarehouse(record);
    // Rerun so that the list shows the saved warehouse.
    Warehouses().Requery();
}
