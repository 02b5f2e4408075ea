/*
 * Builds a two-level tree of check boxes and turns each group into a text of ones and zeros. Qt's
 * auto-tristate carries ticks between a group and its items, so the code sets one side only.
 */
#include "CheckTree.h"
#include <QHeaderView>
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QWidget>

TCheckTree::TCheckTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

void TCheckTree::ClearTree() { clear(); }

QTreeWidgetItem* TCheckTree::AddGroup(const QString& caption)
{
    auto* group = new QTreeWidgetItem(this, QStringList{caption});
    group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    // An item shows a check box only once it has a check state.
    group->setCheckState(0, Qt::Unchecked);
    group->setExpanded(true);
    return group;
}

QTreeWidgetItem* TCheckTree::AddItem(QTreeWidgetItem* group, const QString& caption)
{
    auto* item = new QTreeWidgetItem(group, QStringList{caption});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void TCheckTree::SetChecked(QTreeWidgetItem* item, bool checked) { item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); }

// Touches the groups alone; auto-tristate passes the state down to their items.
void TCheckTree::CheckAll(bool checked)
{
    for (int g = 0; g < topLevelItemCount(); ++g)
        SetChecked(topLevelItem(g), checked);
}

QString TCheckTree::GroupBits(int group) const
{
    QString bits;
    const QTreeWidgetItem* g = topLevelItem(group);
    // An index without a group yields an empty text.
    for (int i = 0; g && i < g->childCount(); ++i)
        bits += IsChecked(g->child(i)) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

void TCheckTree::SetGroupBits(int group, const QString& bits)
{
    QTreeWidgetItem* g = topLevelItem(group);
    // With four items, "101" ticks the first and third and unticks the others; surplus characters
    // are ignored.
    for (int i = 0; g && i < g->childCount(); ++i)
        SetChecked(g->child(i), i < bits.size() && bits[i] == QLatin1Char('1'));
}
