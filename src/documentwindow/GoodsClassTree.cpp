/*
 * Loads the goods classes into a tree widget and finds a class again by the code each item keeps
 * in its Qt::UserRole data. Filling takes two passes over the rows: one makes the items, the other
 * links them.
 */
#include "GoodsClassTree.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <map>
#include <utility>
#include <vector>

void FillGoodsClassTree(QTreeWidget& tree)
{
    tree.clear();
    TQuery& classes = F_DataModule->Q(QStringLiteral("ADOQueryGoodsClass2"));
    OpenQuery(classes, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by gc_key"));
    std::map<qint64, QTreeWidgetItem*> byKey;
    std::vector<std::pair<qint64, QTreeWidgetItem*>> children;
    for (classes.First(); !classes.Eof(); classes.Next()) {
        auto* item = new QTreeWidgetItem({classes.FieldByName(QStringLiteral("gc_name")).AsString()});
        item->setData(0, Qt::UserRole, classes.FieldByName(QStringLiteral("gc_sn")).AsString());
        byKey[classes.FieldByName(QStringLiteral("gc_key")).AsInteger()] = item;
        children.emplace_back(classes.FieldByName(QStringLiteral("gc_pid")).AsInteger(), item);
    }
    // Linking waits until every item exists, because in gc_key order a child may come before its
    // parent. A class whose gc_pid matches no loaded gc_key goes to the top level, such as one
    // directly under a root row the query left out.
    for (const auto& [parentKey, item] : children) {
        const auto parent = byKey.find(parentKey);
        if (parent != byKey.end())
            parent->second->addChild(item);
        else
            tree.addTopLevelItem(item);
    }
    tree.expandAll();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            // The iterator walks top down, parents before children, so this is the first leaf as
            // displayed.
            tree.setCurrentItem(*it);
            break;
        }
}

void SelectGoodsClass(QTreeWidget& tree, const QString& classSn)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == classSn) {
            tree.setCurrentItem(*it);
            return;
        }
}
