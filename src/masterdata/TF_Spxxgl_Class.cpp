/*
 * Lets the user pick one class in a tree and hands its code back through Comm::DialogValue.
 * Activation shows the incoming value as the goods count and clears it, a click fills the picked
 * class, and confirming writes its code to the same global.
 */
#include "TF_Spxxgl_Class.h"
#include "GoodsClassTree.h"
#include "datalayer/sql/Comm.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TF_Spxxgl_Class* F_Spxxgl_Class = nullptr;

TF_Spxxgl_Class::TF_Spxxgl_Class(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Class"));
    setWindowTitle(QStringLiteral("修改商品类别"));
    resize(420, 520);
    auto* col = new QVBoxLayout(this);
    auto* treeGroup = new QGroupBox(QStringLiteral("选择商品类别"));
    auto* treeBox = new QVBoxLayout(treeGroup);
    tree = new TGoodsClassTree;
    treeBox->addWidget(tree);
    col->addWidget(treeGroup, 1);
    auto* info = new QGroupBox(QStringLiteral("确认信息"));
    auto* form = new QFormLayout(info);
    lNum = new QLabel;
    lNum->setObjectName(QStringLiteral("lNum"));
    lClass = new QLabel;
    lClass->setObjectName(QStringLiteral("lClass"));
    form->addRow(QStringLiteral("选择商品个数："), lNum);
    form->addRow(QStringLiteral("选择商品类别："), lClass);
    col->addWidget(info);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
    // Id, code and label are taken in the same click, so the class shown is the one Validate
    // checks and Confirm returns.
    tree->onClassClicked = [this] {
        lClass->setText(tree->CurrentName());
        picked = {tree->CurrentId(), tree->CurrentSn()};
    };
    connect(btnCancel, &QPushButton::clicked, this, [] { Comm::DialogValue.clear(); });
}

// One global serves both directions, so the count is read before DialogValue is cleared. Resetting
// picked keeps a class from an earlier use from passing Validate.
void TF_Spxxgl_Class::FormActivate()
{
    lNum->setText(Comm::DialogValue);
    lClass->clear();
    picked = {};
    Comm::DialogValue.clear();
    tree->Reload();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

bool TF_Spxxgl_Class::Validate()
{
    return !picked.sn.isEmpty() || Refuse(tree, QStringLiteral("请选择商品类别！"));
}

void TF_Spxxgl_Class::Confirm() { Comm::DialogValue = picked.sn; }
