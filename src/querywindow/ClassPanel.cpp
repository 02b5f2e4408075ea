/*
 * Shows the goods classes as a tree and keeps the one the user takes. Reset builds the tree from
 * the class query, and Select only moves the highlight. The stored code and name change in Reset
 * and Pick alone, so browsing the tree leaves the window's filter as it was.
 */
#include "ClassPanel.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWidget>
#include <map>

namespace {

// The item data role that holds gc_sn, the code a filter uses; gc_key serves only to link the
// tree.
constexpr int kCodeRole = Qt::UserRole;

} // namespace

TClassPanel::TClassPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RzPanel_GClass"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    DBTreeView = new QTreeWidget;
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    column->addWidget(DBTreeView, 1);
    auto* row = new QHBoxLayout;
    btnOk2 = AddButton(row, "btnOk2", QStringLiteral("确定"));
    btnExit2 = AddButton(row, "btnExit2", QStringLiteral("退出"));
    column->addLayout(row);
    connect(btnOk2, &QPushButton::clicked, this, [this] { Pick(); });
    connect(btnExit2, &QPushButton::clicked, this, &QWidget::hide);
    connect(DBTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { Pick(); });
    // Connected before the tree is first filled, so the root chosen by Reset is marked as well.
    connect(DBTreeView, &QTreeWidget::currentItemChanged, this, &TClassPanel::MarkSelected);
    hide();
}

void TClassPanel::Reset()
{
    TQuery& q = F_DataModule->Q(QStringLiteral("Q_GClass5"));
    OpenQuery(q, QStringLiteral("select * from jxc_goodsclass order by gc_key"));
    DBTreeView->clear();
    // Items are created first and linked afterwards, because a child may come before its parent in
    // gc_key order.
    std::map<qint64, QTreeWidgetItem*> byKey;
    std::vector<std::pair<qint64, QTreeWidgetItem*>> pending;
    for (q.First(); !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(QStringList{q.FieldByName(QStringLiteral("gc_name")).AsString()});
        item->setData(0, kCodeRole, q.FieldByName(QStringLiteral("gc_sn")).AsString());
        byKey[q.FieldByName(QStringLiteral("gc_key")).AsInteger()] = item;
        pending.emplace_back(q.FieldByName(QStringLiteral("gc_pid")).AsInteger(), item);
    }
    for (const auto& [parentKey, item] : pending) {
        const auto parentIt = byKey.find(parentKey);
        // A class with an unknown parent, or one that names itself as parent, becomes a top-level
        // item. With keys 1 and 2 and parents 0 and 1, class 1 is top-level and class 2 hangs
        // below it.
        if (parentIt != byKey.end() && parentIt->second != item)
            parentIt->second->addChild(item);
        else
            DBTreeView->addTopLevelItem(item);
    }
    DBTreeView->expandToDepth(0);
    DBTreeView->setCurrentItem(DBTreeView->topLevelItem(0));
    // The code is emptied whatever the first item carries, so a reset filter means every class; on
    // an empty tree the name is empty too.
    code.clear();
    name = DBTreeView->topLevelItemCount() ? DBTreeView->topLevelItem(0)->text(0) : QString();
}

bool TClassPanel::Select(const QString& classCode)
{
    for (QTreeWidgetItemIterator it(DBTreeView); *it; ++it)
        if ((*it)->data(0, kCodeRole).toString() == classCode) {
            DBTreeView->setCurrentItem(*it);
            return true;
        }
    // An unknown code leaves the current item unchanged.
    return false;
}

void TClassPanel::Pick()
{
    const QTreeWidgetItem* item = DBTreeView->currentItem();
    if (!item)
        return;
    code = item->data(0, kCodeRole).toString();
    name = item->text(0);
    // Code and name are stored before the handler runs, so it can already read the new ClassCode.
    hide();
    if (picked)
        picked(name);
}

void TClassPanel::MarkSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The previous item goes back to the normal font and colour before the current one turns bold
    // and red; either may be null.
    for (QTreeWidgetItem* item : {previous, current}) {
        if (!item)
            continue;
        QFont font = item->font(0);
        font.setBold(item == current);
        item->setFont(0, font);
        item->setForeground(0, item == current ? QBrush(Qt::red) : QBrush());
    }
}
