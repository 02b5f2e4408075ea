#pragma once
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

// A tree of check boxes in groups (the rights tree): ticking a group ticks all
// its items, a group shows partly ticked when some are. The state of a group
// reads and writes as one "0"/"1" character per item, in tree order.
class TCheckTree : public QTreeWidget {
public:
    explicit TCheckTree(QWidget* parent = nullptr);

    void ClearTree();
    QTreeWidgetItem* AddGroup(const QString& caption);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* group, const QString& caption);
    int GroupCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* Group(int index) const { return topLevelItem(index); }

    void CheckAll(bool checked);
    static bool IsChecked(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }
    static void SetChecked(QTreeWidgetItem* item, bool checked);
    // "1" for each ticked item of the group, "0" for the others.
    QString GroupBits(int group) const;
    // Ticks the items of a group from such a text; items past its end are unticked.
    void SetGroupBits(int group, const QString& bits);
};
