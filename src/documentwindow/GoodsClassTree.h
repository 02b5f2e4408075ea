#pragma once
#include <QTreeWidget>

class QTreeWidget;

// The goods classes below the root (gc_pid<>0, by gc_key) as a tree whose
// items carry the class code gc_sn; the first class without subclasses is
// made current. The pickers' 商品列表 lists that class's goods.
void FillGoodsClassTree(QTreeWidget& tree);
// Makes the class with code gc_sn the tree's current class (none found: unchanged).
void SelectGoodsClass(QTreeWidget& tree, const QString& classSn);
