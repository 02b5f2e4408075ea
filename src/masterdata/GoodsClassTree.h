#pragma once
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>
#include <functional>

struct TGoodsClassRef;

// The goods class tree of every goods window: the rows of jxc_goodsclass by
// gc_key, children under the node whose gc_key is their gc_pid, the root
// "所有类别" on top. The selected class is drawn bold in red; a class with
// subclasses shows a folder. Names are edited in place and stored when the
// edit ends.
//
// The tree is what was read; its commands name a class by its row id and the
// data layer tests inside the write that it is still there. A class another
// clerk or window deleted meanwhile is refused saying so, and the tree is
// read again standing on the nearest class that still exists.
class TGoodsClassTree : public QTreeWidget {
public:
    explicit TGoodsClassTree(QWidget* parent = nullptr);

    // Reads the classes again, keeping the selected class when it still
    // exists (else the root is selected). False when the table holds no class.
    bool Reload();
    // Selects the class with this code; false when there is none.
    bool SelectSn(const QString& classSn);
    // The tree, as last read, shows a class with this code.
    bool HoldsSn(const QString& classSn) const;
    // The tree, as last read, shows this class (the same row, with that code).
    bool Holds(const TGoodsClassRef& goodsClass) const;
    // The node after the root in tree order (the first class), else the root.
    void SelectSecond();
    void ExpandRoot();

    bool HasCurrent() const { return currentItem() != nullptr; }
    bool IsRoot() const;
    qint64 CurrentId() const;
    int CurrentCid() const;
    QString CurrentSn() const;
    QString CurrentName() const;

    // The class commands with their messages: a child "新类别" under the
    // selected class, renamed in place; in-place rename; delete after asking.
    void CreateClass();
    void RenameCurrent();
    // True when something was deleted.
    bool DeleteCurrent();
    // A class the tree shows is gone: says so and reads the tree again,
    // standing on the nearest class that still exists.
    void RefuseGoneClass(const QString& message);
    // Refuses so when the selected class is gone, before the clerk types or
    // chooses for it (the write tests it again); true when refused.
    bool RefusedAsGone();
    // Selects and expands the first class whose name or search code begins with text; false when none does.
    bool FindClass(const QString& text);

    std::function<void()> onClassClicked;
    // After a command wrote the tree (created, renamed, deleted) or found its class gone and read the tree again.
    std::function<void()> onClassesChanged;

private:
    void MarkSelected();
    void StoreName(QTreeWidgetItem* item);
    void ClassesChanged();
    // Reads the classes again, standing on the first of these that exists, else on the root.
    bool ReloadStandingOn(const QList<qint64>& ids);
    void SelectId(qint64 id);
    QTreeWidgetItem* ItemOfId(qint64 id) const;
    QTreeWidgetItem* ItemOfSn(const QString& classSn) const;
    bool loading = false;
};
