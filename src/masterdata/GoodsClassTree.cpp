/*
 * Reads jxc_goodsclass into tree items, keeps the selected class marked, and carries out create,
 * rename and delete through the data layer. Commands pass the selected row's id down; after a
 * success or a refusal the owner is told through onClassesChanged. The flag loading separates the
 * code's own changes to items from an edit by the user, since both arrive as itemChanged and
 * StoreName() writes to the database.
 */
#include "GoodsClassTree.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <map>

namespace {

// Row values kept on column 0 of an item. PidRole holds the parent's gc_key, not its row id, while
// the commands work with IdRole.
enum TRole { KeyRole = Qt::UserRole, PidRole, SnRole, CidRole, IdRole };

// Reads by position, so the column order here must match the select in ReloadStandingOn().
QTreeWidgetItem* MakeItem(const TStatement& st)
{
    auto* item = new QTreeWidgetItem(QStringList{st.Text(0)});
    item->setData(0, KeyRole, st.Value(1).toInt());
    item->setData(0, PidRole, st.Value(2).toInt());
    item->setData(0, SnRole, st.Text(3));
    item->setData(0, CidRole, st.Value(4).toInt());
    item->setData(0, IdRole, st.Value(5).toLongLong());
    return item;
}

// Needs the finished tree, because the icon depends on childCount(). Setting an icon raises
// itemChanged, so call it while loading is set.
void MarkIcons(QTreeWidgetItem* item)
{
    const QStyle* style = QApplication::style();
    item->setIcon(0, style->standardIcon(item->childCount() > 0 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    for (int i = 0; i < item->childCount(); ++i)
        MarkIcons(item->child(i));
}

} // namespace

TGoodsClassTree::TGoodsClassTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DBTreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected class shows in bold red, not behind the selection colour.
    setStyleSheet(QStringLiteral("QTreeView::item:selected { background: #e8eef7; color: red; }"));
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { MarkSelected(); });
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (onClassClicked)
            onClassClicked();
    });
    // itemChanged also reports new fonts, icons and flags, so code that sets these on items in the
    // tree must hold loading.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { StoreName(item); });
}

bool TGoodsClassTree::Reload() { return ReloadStandingOn({CurrentId()}); }

bool TGoodsClassTree::ReloadStandingOn(const QList<qint64>& ids)
{
    loading = true;
    clear();
    std::map<int, QTreeWidgetItem*> byKey;
    std::vector<QTreeWidgetItem*> items;
    TStatement st(F_DataModule->ADOConn, QStringLiteral("select gc_name,gc_key,gc_pid,coalesce(gc_sn,''),gc_cid,id "
                                                        "from jxc_goodsclass order by gc_key"));
    while (st.Step()) {
        QTreeWidgetItem* item = MakeItem(st);
        byKey[item->data(0, KeyRole).toInt()] = item;
        items.push_back(item);
    }
    // A second pass, because a child may be read before its parent. A row with parent 0, with an
    // unknown parent or with itself as parent goes to the top level; a row with gc_pid 3 goes
    // under the item whose gc_key is 3.
    for (QTreeWidgetItem* item : items) {
        const auto parent = byKey.find(item->data(0, PidRole).toInt());
        if (item->data(0, PidRole).toInt() != 0 && parent != byKey.end() && parent->second != item)
            parent->second->addChild(item);
        else
            addTopLevelItem(item);
    }
    for (int i = 0; i < topLevelItemCount(); ++i)
        MarkIcons(topLevelItem(i));
    loading = false;
    if (items.empty())
        return false;
    ExpandRoot();
    // The first id in the list that is still shown wins, so callers pass them in order of
    // preference.
    QTreeWidgetItem* standOn = nullptr;
    for (qint64 id : ids)
        if (!standOn)
            standOn = ItemOfId(id);
    setCurrentItem(standOn ? standOn : topLevelItem(0));
    return true;
}

QTreeWidgetItem* TGoodsClassTree::ItemOfId(qint64 id) const
{
    for (QTreeWidgetItemIterator it(const_cast<TGoodsClassTree*>(this)); *it; ++it)
        if ((*it)->data(0, IdRole).toLongLong() == id)
            return *it;
    return nullptr;
}

void TGoodsClassTree::SelectId(qint64 id)
{
    if (QTreeWidgetItem* item = ItemOfId(id))
        setCurrentItem(item);
}

QTreeWidgetItem* TGoodsClassTree::ItemOfSn(const QString& classSn) const
{
    for (QTreeWidgetItemIterator it(const_cast<TGoodsClassTree*>(this)); *it; ++it)
        if ((*it)->data(0, SnRole).toString() == classSn)
            return *it;
    return nullptr;
}

bool TGoodsClassTree::SelectSn(const QString& classSn)
{
    QTreeWidgetItem* item = ItemOfSn(classSn);
    if (item)
        setCurrentItem(item);
    return item != nullptr;
}

bool TGoodsClassTree::HoldsSn(const QString& classSn) const { return ItemOfSn(classSn) != nullptr; }

// The id alone is not enough: a row whose code differs from the one remembered counts as not held.
bool TGoodsClassTree::Holds(const TGoodsClassRef& goodsClass) const
{
    const QTreeWidgetItem* item = ItemOfId(goodsClass.id);
    return item && item->data(0, SnRole).toString() == goodsClass.sn;
}

void TGoodsClassTree::SelectSecond()
{
    QTreeWidgetItemIterator it(this);
    if (*it && *(++it))
        setCurrentItem(*it);
    else if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

void TGoodsClassTree::ExpandRoot()
{
    if (topLevelItemCount() > 0)
        expandRecursively(indexFromItem(topLevelItem(0)));
}

// Without a selection this is false, so callers that need a class test HasCurrent() as well.
bool TGoodsClassTree::IsRoot() const { return HasCurrent() && currentItem()->data(0, PidRole).toInt() == 0; }
qint64 TGoodsClassTree::CurrentId() const { return HasCurrent() ? currentItem()->data(0, IdRole).toLongLong() : 0; }
int TGoodsClassTree::CurrentCid() const { return HasCurrent() ? currentItem()->data(0, CidRole).toInt() : -1; }
QString TGoodsClassTree::CurrentSn() const { return HasCurrent() ? currentItem()->data(0, SnRole).toString() : QString(); }
QString TGoodsClassTree::CurrentName() const { return HasCurrent() ? currentItem()->text(0) : QString(); }

// Fonts and colours are item changes too, so loading is held meanwhile. It is put back to its
// former value, not to false, so that a call during a reload does not end the reload's own guard.
void TGoodsClassTree::MarkSelected()
{
    const bool wasLoading = loading;
    loading = true;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const bool on = *it == currentItem();
        QFont f = font();
        f.setBold(on);
        (*it)->setFont(0, f);
        (*it)->setForeground(0, on ? QBrush(Qt::red) : QBrush(Qt::black));
    }
    loading = wasLoading;
}

void TGoodsClassTree::ClassesChanged()
{
    if (onClassesChanged)
        onClassesChanged();
}

void TGoodsClassTree::RefuseGoneClass(const QString& message)
{
    ShowMsg(message);
    // Gathered before the reload, which deletes these items. With class 7 under 4 under 1
    // selected, the list is 7, 4, 1.
    QList<qint64> nearest; // the selected class, then its parents
    for (const QTreeWidgetItem* item = currentItem(); item; item = item->parent())
        nearest << item->data(0, IdRole).toLongLong();
    ReloadStandingOn(nearest);
    ClassesChanged();
}

bool TGoodsClassTree::RefusedAsGone()
{
    if (!HasCurrent() || GoodsClassIdExists(CurrentId()))
        return false;
    RefuseGoneClass(kCurrentClassGone);
    return true;
}

void TGoodsClassTree::CreateClass()
{
    if (!HasCurrent())
        return;
    try {
        const qint64 id = AddGoodsClass(CurrentId());
        if (id == 0) {
            RefuseGoneClass(kCurrentClassGone);
            return;
        }
        // The new row has an item to select only after the reload. The owner is told before the
        // editor opens, and again from StoreName() if the name is changed.
        Reload();
        SelectId(id);
        ClassesChanged();
        RenameCurrent();
    } catch (const EDbError& e) {
        ShowMsg(e.Message());
    }
}

void TGoodsClassTree::RenameCurrent()
{
    if (!HasCurrent() || IsRoot())
        return;
    if (RefusedAsGone())
        return;
    QTreeWidgetItem* item = currentItem();
    // Changing the flags raises itemChanged; without the guard StoreName() would run before
    // anything was typed and take the editable flag away again.
    loading = true;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    loading = false;
    editItem(item);
}

void TGoodsClassTree::StoreName(QTreeWidgetItem* item)
{
    if (loading)
        return;
    // The name is trimmed and cut to 32 characters. An empty one is not stored; the reload brings
    // the old name back.
    const QString name = item->text(0).trimmed().left(32);
    if (name.isEmpty()) {
        Reload();
        return;
    }
    if (!RenameGoodsClass(item->data(0, IdRole).toLongLong(), name)) {
        RefuseGoneClass(kCurrentClassGone);
        return;
    }
    loading = true;
    item->setText(0, name);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    loading = false;
    ClassesChanged();
}

bool TGoodsClassTree::DeleteCurrent()
{
    if (!HasCurrent())
        return false;
    const qint64 id = CurrentId();
    auto refused = [this](TClassDelete outcome) {
        if (outcome == TClassDelete::Gone)
            RefuseGoneClass(kCurrentClassGone);
        else if (outcome == TClassDelete::InUse)
            ShowMsg(QStringLiteral("该类别下有商品信息，不能删除！"));
        else if (outcome == TClassDelete::HoldsDefault)
            ShowMsg(QStringLiteral("该类别下有“默认类别”，不能删除！"));
        return outcome != TClassDelete::Deleted;
    };
    // The order matters: a class that cannot be deleted is refused before the question is asked,
    // and the delete reports its own outcome because things may change while the question is open.
    if (refused(GoodsClassDeleteTest(id)) || !AskYesNo(QStringLiteral("您确定要删除当前类别吗?"))
        || refused(DeleteGoodsClass(id)))
        return false;
    // The deleted id is no longer found, so the selection falls to the first top-level class.
    Reload();
    ClassesChanged();
    return true;
}

bool TGoodsClassTree::FindClass(const QString& text)
{
    // The search runs on the table and the match on the tree as last read, so a class added
    // elsewhere since then gives false. Among equal names the first in tree order is selected.
    const QString name = GetSqlValue(QStringLiteral("select gc_name from jxc_goodsclass where (gc_jm like ? or "
                                                    "gc_name like ?) and gc_pid<>0 order by gc_key limit 1"),
                                     {QString(text + u'%'), QString(text + u'%')});
    if (!name.isEmpty())
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if ((*it)->text(0) == name) {
                setCurrentItem(*it);
                expandRecursively(indexFromItem(*it));
                return true;
            }
    return false;
}
