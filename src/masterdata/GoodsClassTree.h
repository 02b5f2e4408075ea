#pragma once
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>
#include <functional>

// The goods class tree of every goods window: the rows of jxc_goodsclass by
// gc_key, children under the node whose gc_key is their gc_pid, the root
// "所有类别" on top. The selected class is drawn bold in red; a class with
// subclasses shows a folder. Names are edited in place and stored when the
// edit ends.
class TGoodsClassTree : public QTreeWidget {
public:
    explicit TGoodsClassTree(QWidget* parent = nullptr);

    // Reads the classes again, keeping the selected key when it still exists
    // (else the root is selected). False when the table holds no class.
    bool Reload();
    void SelectKey(int key);
    // Selects the class with this code; false when there is none.
    bool SelectSn(const QString& classSn);
    // The tree, as last read, shows a class with this code.
    bool HoldsSn(const QString& classSn) const;
    // The node after the root in tree order (the first class), else the root.
    void SelectSecond();
    void ExpandRoot();

    bool HasCurrent() const { return currentItem() != nullptr; }
    bool IsRoot() const;
    int CurrentKey() const;
    int CurrentCid() const;
    QString CurrentSn() const;
    QString CurrentName() const;

    // The class commands with their messages: a child "新类别" under the
    // selected class, renamed in place; in-place rename; delete after asking.
    void CreateClass();
    void RenameCurrent();
    // True when something was deleted.
    bool DeleteCurrent();
    // Selects and expands the first class whose name or search code begins with text; false when none does.
    bool FindClass(const QString& text);

    std::function<void()> onClassClicked;
    std::function<void()> onRenamed;

private:
    void MarkSelected();
    void StoreName(QTreeWidgetItem* item);
    QTreeWidgetItem* ItemOfKey(int key) const;
    QTreeWidgetItem* ItemOfSn(const QString& classSn) const;
    bool loading = false;
};
