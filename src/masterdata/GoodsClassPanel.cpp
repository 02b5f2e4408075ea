/*
 * Lays out the class tree with a command menu and three buttons in a framed box. The menu runs the
 * tree's own create, rename and delete, while the owner learns of a choice through onChosen.
 */
#include "GoodsClassPanel.h"
#include "GoodsClassTree.h"
#include "kit/Buttons.h"
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>

TGoodsClassPanel::TGoodsClassPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RzPanel_Class"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    tree = new TGoodsClassTree;
    col->addWidget(tree, 1);
    auto* row = new QHBoxLayout;
    QPushButton* ops = AddButton(row, "btnClassOp", QStringLiteral("操作"));
    QPushButton* ok = AddButton(row, "btnClassOK", QStringLiteral("确认"));
    QPushButton* exit = AddButton(row, "btnClassExit", QStringLiteral("退出"));
    col->addLayout(row);
    auto* menu = new QMenu(this);
    QAction* create = menu->addAction(QStringLiteral("创建类别(&X)"), this, [this] { tree->CreateClass(); });
    QAction* rename = menu->addAction(QStringLiteral("重命名(&Y)"), this, [this] { tree->RenameCurrent(); });
    QAction* remove = menu->addAction(QStringLiteral("删除类别(&Z)"), this, [this] { tree->DeleteCurrent(); });
    // Which commands apply depends on the selected node, so the states are worked out each time
    // the menu opens. IsRoot() is false without a selection; the tree's commands then return by
    // themselves.
    connect(menu, &QMenu::aboutToShow, this, [this, create, rename, remove] {
        create->setEnabled(true);
        rename->setEnabled(!tree->IsRoot());
        remove->setEnabled(!tree->IsRoot() && tree->CurrentCid() != 2);
    });
    connect(ops, &QPushButton::clicked, this, [menu, ops] { menu->popup(ops->mapToGlobal(QPoint(0, ops->height()))); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position is in viewport coordinates, hence the viewport's
    // mapToGlobal().
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(tree->viewport()->mapToGlobal(p)); });
    // onChosen is read at the click, so the owner may set it after construction.
    auto chosen = [this] {
        if (onChosen)
            onChosen();
    };
    connect(ok, &QPushButton::clicked, this, chosen);
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, chosen);
}

void TGoodsClassPanel::Open()
{
    show();
    raise();
    tree->setFocus();
}
