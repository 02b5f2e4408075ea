#pragma once
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

class QCheckBox;
class QLineEdit;
class TCheckTree;
class QTreeWidgetItem;

// Adds a role (EditMode "add", every right ticked to start with) or modifies
// the current role of Q_Role (EditMode "modi") through the tree of rights.
class TF_Role_Add : public TDialogForm {
public:
    explicit TF_Role_Add(QWidget* parent = nullptr);

    void FormActivate() override;
    void setChkTree();
    // The right node of a group (0-based group, 1-based position).
    QTreeWidgetItem* RightNode(int group, int position) const;
    // The rights texts of the ticked nodes, one per group in tree order.
    QStringList RightsTexts() const;

    QLineEdit* tname;
    TCheckTree* chkTree;
    QCheckBox* chkSele;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    bool Modifying() const;
    QString Name() const;
    qint64 EditedId() const;
};

inline TF_Role_Add* F_Role_Add = nullptr;
