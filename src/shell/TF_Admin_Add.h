#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLineEdit>
#include <QString>

class QComboBox;
class QLineEdit;
class TCurrencyEdit;

// Adds an operator to jxc_admin; TF_Admin_Modi edits one with the same fields.
class TF_Admin_Add : public TDialogForm {
public:
    explicit TF_Admin_Add(QWidget* parent = nullptr);

    void FormActivate() override;

    QLineEdit* tname;
    QLineEdit* tpwd;
    QLineEdit* tpwd1;
    TCurrencyEdit* tzreoje;
    QComboBox* comRole;

protected:
    bool Validate() override;
    void Confirm() override;
    virtual void Save();
    void FillRoles();
    // The row id the name must differ from; 0 for a new operator.
    virtual qint64 EditedId() const { return 0; }
    QString Name() const;
    QString RoleSn() const;
};

inline TF_Admin_Add* F_Admin_Add = nullptr;
