#pragma once
#include "kit/DialogForm.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

class QCheckBox;
class QLineEdit;
class QTreeWidgetItem;
class TCheckTree;

// The add and modify dialogs of warehouses, with the tree of operators bound
// to the warehouse. The modify dialog edits the warehouse focused in the list
// and ticks the operators by the codes it stores.
class TWarehouseDialog : public TDialogForm {
public:
    TWarehouseDialog(bool modify, QWidget* parent = nullptr);
    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tfzr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QLineEdit* tnote;
    QCheckBox* chkDefault;
    QCheckBox* chkPos;
    TCheckTree* chkTree;

    // The operator node of a login name; nullptr when none.
    QTreeWidgetItem* OperatorNode(const QString& name) const;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    void BuildTree(const QStringList& ticked);
    QStringList TickedCodes() const;

    const bool modify;
    QString editedCode;
};
