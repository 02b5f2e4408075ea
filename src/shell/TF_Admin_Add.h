#pragma once
#include "kit/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TCurrencyEdit;

// Adds an operator to jxc_admin; TF_Admin_Modi edits one with the same fields.
class TF_Admin_Add : public TForm {
public:
    explicit TF_Admin_Add(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();

    QLineEdit* tname;
    QLineEdit* tpwd;
    QLineEdit* tpwd1;
    TCurrencyEdit* tzreoje;
    QComboBox* comRole;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void FillRoles();
    // The row id the name must differ from; 0 for a new operator.
    virtual qint64 EditedId() const { return 0; }
    virtual void Save(const QString& name);
    QString RoleSn() const;
};

inline TF_Admin_Add* F_Admin_Add = nullptr;
