#pragma once
#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>
#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The goods class filter: a panel with the class tree of the shared class
// query Q_GClass5 (key gc_key, parent gc_pid, text gc_name). "确定" or a double
// click takes the selected class; the window's filter then holds its code (the
// root "所有类别" has the empty code: every class).
class TClassPanel : public QFrame {
public:
    using TPicked = std::function<void(const QString& name)>;
    explicit TClassPanel(QWidget* parent);

    // Reopens the class query, rebuilds the tree and goes back to the root.
    void Reset();
    void SetPicked(TPicked handler) { picked = std::move(handler); }
    void Pick();
    // Selects the class of that code in the tree (not yet taken).
    bool Select(const QString& classCode);

    QString ClassCode() const { return code; }
    QString ClassName() const { return name; }

    QTreeWidget* DBTreeView;
    QPushButton* btnOk2;
    QPushButton* btnExit2;

private:
    void MarkSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QString code;
    QString name;
    TPicked picked;
};
