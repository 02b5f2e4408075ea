#include "TF_Spxxgl_Class.h"
#include "GoodsClassTree.h"
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "kit/Buttons.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TF_Spxxgl_Class* F_Spxxgl_Class = nullptr;

TF_Spxxgl_Class::TF_Spxxgl_Class(QWidget* parent) : TForm(parent)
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
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    tree->onClassClicked = [this] {
        lClass->setText(tree->CurrentName());
        picked = tree->CurrentSn();
    };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        Comm::DialogValue.clear();
        reject();
    });
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnExit);
}

void TF_Spxxgl_Class::FormActivate()
{
    lNum->setText(Comm::DialogValue);
    lClass->clear();
    picked.clear();
    Comm::DialogValue.clear();
    tree->Reload();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

void TF_Spxxgl_Class::btnOKClick()
{
    if (picked.isEmpty()) {
        ShowMsg(QStringLiteral("请选择商品类别！"));
        return;
    }
    Comm::DialogValue = picked;
    accept();
}
